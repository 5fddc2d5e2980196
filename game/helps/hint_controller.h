// The help panel of a level: opened by the help button, it holds the hint, solution and skip
// buttons (help_buttons.h), each bought with a rewarded video, and the two picture pages.
#pragma once

#include "engine/component.h"

namespace engine {
class Object;
}

namespace game {

class AudioManager;

class HintController : public engine::Component {
public:
    engine::Object* selectHintPanel = nullptr;
    AudioManager* audioManager = nullptr;

    void Start() override;
    // Bound to the help button.
    void OpenHintPanel();
};

}  // namespace game
