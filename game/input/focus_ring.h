// Keyboard play on a level: a ring that stands on one of the board's stops (board_stops.h) and
// moves between them with the arrow keys, to the nearest stop that way; Space or Enter plays the
// stop by the pointer gesture its mechanism takes; Tab walks the stops in reading order and then
// the chrome's buttons, where Space or Enter presses the button. The ring stays hidden until the
// first of its keys, and hides again when the player takes the pointer. Block boards keep the
// arrows (and, where blocks are picked, Tab) for themselves.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "game/input/board_stops.h"

namespace engine {
class Button;
class Object;
class SpriteRenderer;
class UIRect;
}  // namespace engine

namespace game {

class ControlsCard;

class FocusRing : public engine::Component {
public:
    engine::SpriteRenderer* ring = nullptr;  // drawn round a board stop, in the world
    engine::UIRect* buttonRing = nullptr;    // drawn round a chrome button, on the canvas
    ControlsCard* card = nullptr;
    float margin = 1.2f;  // world units between a stop's reach and the ring

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // For the key-only check of the solutions: the stops and the focus as the ring sees them now.
    const std::vector<BoardStop>& Stops();
    int Focus() const { return focus_; }  // a stop, or Stops().size() + a chrome button's index
    bool Shown() const { return shown_; }
    // The pointer is held by a path or a grabbed dial.
    bool Holding() const { return holding_; }
    // The stop the arrow would move the ring to, or -1.
    int Neighbour(int from, engine::Vec2 direction);
    // Whether a gesture played from a key is still under way.
    bool Busy() const;
    BoardKeys Keys() const { return keys_; }

private:
    // 1. The keys of this frame, in the order a player means them.
    bool TakeAny(std::initializer_list<const char*> names);
    void Act(const std::string& key);
    bool Reveal();
    void MoveFocus(engine::Vec2 direction);
    void TabFocus(int step);
    void Play();
    void Turn(float sign);
    void LetGo();
    // 2. The ring drawn where the focus is.
    void Draw();
    void Refresh();
    // Once the level is solved: the keys go to the completion panel.
    void Solved();
    std::vector<engine::Button*> ChromeButtons() const;
    engine::Vec2 ToScreen(engine::Vec2 world) const;
    bool PopupShown() const;

    BoardKeys keys_ = BoardKeys::None;
    std::vector<BoardStop> stops_;
    std::vector<engine::Button*> buttons_;
    int focus_ = 0;
    int lastBoardFocus_ = 0;
    bool shown_ = false;
    bool holding_ = false;             // a path drawn or a dial grabbed: the pointer is down
    bool grabbed_ = false;             // the hold is a dial's
    engine::Vec2 held_;                // screen point the held pointer is at
    std::deque<std::string> waiting_;  // keys taken while a gesture plays, in order
    bool cardPending_ = false;
    bool keyboardSeen_ = false;  // a key of keyboard play was pressed on this level
    bool wasCompleted_ = false;
};

}  // namespace game
