// The controls card: this board's keys and pointer gestures, on a panel over the level. It opens
// on ? or F1, and once by itself on the first level a player plays from the keyboard (the store
// remembers it under kCardSeen); any of Space, Enter, Escape, ? or F1, or a tap, closes it. Tagged
// "Popup" in the scene, so nothing under it takes taps or keys while it is shown.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/component.h"
#include "game/input/board_stops.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace game {

// Set to 1 in the settings store once the card has been shown; it then opens only when asked.
inline constexpr const char* kCardSeen = "ControlsCardSeen";

struct ControlLine {
    std::string keys;  // as the key cap shows them
    std::string does;
};

// The lines of the card for a kind of board: its keys, then those of the level's shortcuts
// (restart, undo, menu) that `shortcuts` names, then the card's own.
std::vector<ControlLine> KeyLines(BoardKeys keys, const std::set<std::string>& shortcuts);
// What a finger or the mouse does on that kind of board.
std::vector<std::string> PointerLines(BoardKeys keys);

class ControlsCard : public engine::Component {
public:
    // Rows of the key table: each holds "Cap/Label" (the key cap's text) and "Does"; rows past
    // the board's lines are hidden.
    std::vector<engine::Object*> rows;
    std::vector<engine::Text*> pointerLines;

    void Update() override;

    void Show();
    // Shows the card unless the store says it has been seen.
    void ShowOnce();
    void Hide();
    bool IsShown() const;

private:
    void Fill();
};

}  // namespace game
