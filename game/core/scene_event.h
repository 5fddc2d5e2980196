// Sends one named analytics event when its scene starts.
#pragma once

#include <string>

#include "engine/component.h"

namespace game {

class SceneEvent : public engine::Component {
public:
    std::string eventName;

    void Start() override;
};

}  // namespace game
