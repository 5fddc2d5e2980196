/*
 * Fills and shows the card that lists a board's controls. Show calls Fill, which asks BoardKeysOf
 * for the kind of play, gathers the scene's shortcut keys, and writes the lines from KeyLines and
 * PointerLines into the rows and labels. The text is built anew on each Show, so it fits the board
 * as it is then and does not change while the card stays open.
 */
#include "game/input/controls_card.h"

#include <set>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/settings.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/core/shortcuts.h"
#include "game/input/key_names.h"

namespace game {

std::vector<ControlLine> KeyLines(BoardKeys keys, const std::set<std::string>& shortcuts) {
    std::vector<ControlLine> out;
    // Each case assigns the whole list, so this has to come before the lines appended below.
    switch (keys) {
        case BoardKeys::Tap:
        case BoardKeys::None:
            out = {{"Arrows", "move the ring to the nearest piece that way"},
                   {"Space  Enter", "tap the piece in the ring"}};
            break;
        case BoardKeys::Turn:
            out = {{"E   Q", "turn the dial one step clockwise, or back"},
                   {"Space  Enter", "grab it: the arrows turn it, Space lets go"}};
            break;
        case BoardKeys::Path:
            out = {{"Arrows", "move the ring to the next dot"},
                   {"Space  Enter", "hold the path: the arrows draw it on, Space lets go"}};
            break;
        case BoardKeys::Blocks:
            out = {{"Arrows  WASD", "swipe: every block that can goes that way"}};
            break;
        case BoardKeys::PickedBlocks:
            out = {{"Tab  Shift+Tab", "pick the next block, or back"},
                   {"Arrows  WASD", "slide the picked block"}};
            break;
    }
    // Where blocks are picked, Tab already has its own line above.
    if (keys != BoardKeys::PickedBlocks)
        out.push_back({"Tab  Shift+Tab", "the pieces in turn, then the buttons"});
    // The level's own keys, as its chrome binds them.
    auto has = [&](const char* k) { return shortcuts.count(k) > 0; };
    if (has("R")) out.push_back({"R", "restart the level"});
    // Redo is listed only together with undo; Shift+U without U adds no line.
    if (has("U") && has("Shift+U"))
        out.push_back({"U   Shift+U", "undo the last move, or redo it"});
    else if (has("U"))
        out.push_back({"U", "undo the last move"});
    if (has("back")) out.push_back({"Esc", "back to the menu"});
    out.push_back({"?   F1", "this card"});
    return out;
}

std::vector<std::string> PointerLines(BoardKeys keys) {
    switch (keys) {
        case BoardKeys::Turn:
            return {"Drag a dial round its centre;", "it snaps to a mark when let go."};
        case BoardKeys::Path:
            return {"Drag from the lit dot", "through its neighbours."};
        case BoardKeys::Blocks:
            return {"Swipe anywhere on the board."};
        case BoardKeys::PickedBlocks:
            return {"Swipe a block to slide it."};
        default:
            return {"Tap a piece to play it."};
    }
}

void ControlsCard::Update() {
    // Runs only while the card is shown: the keys that close it are its own.
    engine::Input& input = world().input();
    bool close = false;
    for (const char* k : {keys::kSpace, keys::kEnter, keys::kBack, keys::kHelp, keys::kQuestion})
        close = input.TakeKeyDown(k) || close;
    if (close) Hide();
}

// The rows are filled before the panel appears, so it never opens with old text. Opening it by key
// also marks it as seen, and ShowOnce then stays quiet.
void ControlsCard::Show() {
    Fill();
    gameObject()->SetActive(true);
    world().store().SetInt(kCardSeen, 1);
}

void ControlsCard::ShowOnce() {
    // Only the key's presence counts, not its value.
    if (!world().store().HasKey(kCardSeen)) Show();
}

void ControlsCard::Hide() { gameObject()->SetActive(false); }

bool ControlsCard::IsShown() const { return gameObject()->ActiveInHierarchy(); }

void ControlsCard::Fill() {
    BoardKeys keys = BoardKeysOf(world());
    std::set<std::string> shortcuts;
    // The set folds shortcuts that share a key into one.
    for (KeyShortcut* k : world().FindObjectsOfType<KeyShortcut>()) shortcuts.insert(k->key);
    std::vector<ControlLine> lines = KeyLines(keys, shortcuts);
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::Object* row = rows[i];
        if (!row) continue;
        // Lines beyond the last row are lost, the card's own line first. A tap board with restart,
        // undo and menu keys needs seven rows: two for the board, then Tab, R, U, Esc and the
        // card.
        row->SetActive(i < lines.size());
        if (i >= lines.size()) continue;
        if (engine::Object* cap = row->FindRelative("Cap/Label"))
            if (auto* t = cap->GetComponent<engine::Text>()) t->text = lines[i].keys;
        if (engine::Object* does = row->FindRelative("Does"))
            if (auto* t = does->GetComponent<engine::Text>()) t->text = lines[i].does;
    }
    std::vector<std::string> pointer = PointerLines(keys);
    // Spare labels are blanked, so a one-line board does not keep the second line of an earlier
    // filling.
    for (size_t i = 0; i < pointerLines.size(); ++i)
        if (pointerLines[i]) pointerLines[i]->text = i < pointer.size() ? pointer[i] : "";
}

}  // namespace game
