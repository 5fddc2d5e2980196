// The level heading: writes "Level N" into its text from the scene's place in the build.
#pragma once

#include "engine/component.h"

namespace game {

class LevelLabel : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
