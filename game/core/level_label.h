// The level heading: writes "Level N" into its text from the scene's place in the build; with
// `showSeason`, also where the level stands in its season ("Level 3 · Spring 3/25"), as the
// completion panel says it.
#pragma once

#include "engine/component.h"

namespace game {

class LevelLabel : public engine::Component {
public:
    bool showSeason = false;

    void Start() override;
};

}  // namespace game
