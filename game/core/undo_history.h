// The level's undo history: the board's state before each move, put back by undo and forward
// again by redo. It knows no mechanism: a state is a snapshot of the board (engine/scene/snapshot.h).
//
// Where a move begins and ends. A move begins in a frame where the pointer goes down or a key is
// pressed, and ends at the first frame after it that is quiet: the pointer up and its release
// handled, no axis held, and no timed sequence of the board under way (a pour's recount, a check of
// the blocks' names, a dial's settling). The board as it stood when the move began is kept; if the
// board at the rest differs from it (a registered field, a shown flag, or a piece's transform; the
// backgrounds that only glide after a move are not compared), it becomes an undo step and the redo
// steps are dropped. So a move whose timed sequence still runs counts once it has finished, and two
// taps inside one sequence make one step. A tap that changes nothing (a wall, the help button) makes
// none. Restart is a move like any other, so it is undone too.
//
// Undo and redo asked while a move is under way wait for its rest. Once the level is solved the
// history is gone: the solve is final. The history lives in memory only; nothing is stored.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/scene/snapshot.h"

namespace engine {
class Button;
class Image;
class Object;
}  // namespace engine

namespace game {

class UndoHistory : public engine::Component {
public:
    engine::Object* board = nullptr;  // the puzzle's root
    engine::Image* icon = nullptr;    // dimmed with the button while there is nothing to undo

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Bound to the undo button and the keys; done at the next rest.
    void Undo();
    void Redo();

    bool CanUndo() const { return !undo_.empty() && !Solved(); }
    bool CanRedo() const { return !redo_.empty() && !Solved(); }
    size_t UndoSteps() const { return undo_.size(); }
    size_t RedoSteps() const { return redo_.size(); }
    // No move under way and nothing asked: what the board shows is a step of the history.
    bool Settled() const { return !before_ && asks_.empty(); }

    // Runs every frame before the interface and the per-frame steps (a world service hook), so
    // that a move's first frame is seen before any piece reacts to it.
    void BeforeFrame();
    // Unscaled seconds until it needs a frame: now while an ask or a move's end is due.
    double Due() const;

    // The board's state as the history compares and restores it.
    engine::Snapshot Take() const;

private:
    enum class Ask { Undo, Redo };
    bool Solved() const;
    // Nothing of the move under way goes on: no pointer held from an earlier frame or let go in
    // this one, no axis held, no timed sequence of the board under way.
    bool Quiet() const;
    bool MoveBegins() const;
    void Apply(Ask ask);

    engine::Button* button_ = nullptr;
    std::vector<engine::Snapshot> undo_, redo_;
    std::optional<engine::Snapshot> before_;  // the board when the move under way began
    std::deque<Ask> asks_;
};

}  // namespace game
