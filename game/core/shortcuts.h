// Keys that the game reads. The front end names them ("back" for Escape and a phone's back button,
// "R" for the R key); what they do is scene data, so each scene binds them to its own controls: a
// level's "back" presses its menu button and "R" its restart button, the main menu's "back" asks
// before the game quits.
#pragma once

#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/component.h"

namespace game {

// When the named key goes down, runs `onKey` (typically its own button's press,
// {"target": ".", "call": "Button.Press"}). A shown popup takes the keys as it takes the taps:
// while popups are shown, only shortcuts inside the one on top act (the video interlude over the
// help panel, a panel inside another). A press acts once, on the first shortcut that
// takes it.
class KeyShortcut : public engine::Component {
public:
    std::string key;
    engine::ActionList onKey;
    // Keys that, down in the same frame, keep this one from acting: the front end presses "U" and
    // "Shift+U" together, and a plain U's shortcut yields to the one for Shift+U.
    std::vector<std::string> unless;

    void Update() override;

private:
    bool BlockedByPopup() const;
};

// The panel that asks before the game quits; authored hidden and tagged "Popup", so that nothing
// under it takes taps or keys while it is shown.
class QuitConfirm : public engine::Component {
public:
    void Show();
    void Hide();
    // Ends the application (the window closes after this frame).
    void Quit();
};

}  // namespace game
