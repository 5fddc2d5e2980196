// Tells the player, on screen, when their progress cannot be kept: the settings store's last save
// failed (no space, no permission) or another window of the game holds the data folder. It also
// drives the store's retries of a failed save while the scene runs.
//
// On the main menu it shows whenever progress is not kept; in a level, with `panel` set to the
// completion panel, only while that panel is shown, where the player looks for what was kept.
// The browser build shows the same notice from the same store states (its storage says "full"
// or "blocked" through FileOps::LastFault).
#pragma once

#include "engine/component.h"
#include "engine/settings.h"

namespace engine {
class Object;
}

namespace game {

class SaveNotice : public engine::Component {
public:
    engine::Object* panel = nullptr;  // shown only while this is shown; none: always

    void Update() override;

    // The line the player reads for a store state; empty for Ok.
    static const char* Text(engine::StoreState state);
};

}  // namespace game
