#include "game/core/undo_history.h"

#include <limits>
#include <memory>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/scene/registry.h"
#include "engine/shapes.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/core/game_manager.h"

namespace game {

namespace {

// The world's one service hook for the history, made by the first level that runs; it reaches
// the history of the scene being played, if any.
struct UndoHook {
    UndoHistory* current = nullptr;
};

UndoHook& Hook(engine::World& world) {
    if (UndoHook* hook = world.FindAsset<UndoHook>()) return *hook;
    UndoHook* hook = world.AddAsset(std::make_unique<UndoHook>());
    world.AddServiceHook({[hook](engine::World&) {
                              if (hook->current) hook->current->BeforeFrame();
                          },
                          [hook] {
                              return hook->current ? hook->current->Due()
                                                   : std::numeric_limits<double>::infinity();
                          }});
    return *hook;
}

// A piece is what the player touches: its transform is the puzzle's state (a block's cell, a
// hand's turn), where a background's only follows it.
bool IsPiece(const engine::Object& o) { return o.GetComponent<engine::Shape2D>() != nullptr; }

constexpr float kDimmedAlpha = 0.4f;

}  // namespace

void UndoHistory::Awake() {
    button_ = GetComponent<engine::Button>();
    Hook(world()).current = this;
}

void UndoHistory::Start() {
    if (!board) board = world().FindPath("/Board");
}

void UndoHistory::OnDestroy() {
    UndoHook& hook = Hook(world());
    if (hook.current == this) hook.current = nullptr;
}

void UndoHistory::Update() {
    bool can = CanUndo();
    if (button_) button_->interactable = can;
    if (icon) icon->color.a = can ? 1.0f : kDimmedAlpha;
}

void UndoHistory::Undo() {
    if (!Solved()) asks_.push_back(Ask::Undo);
}

void UndoHistory::Redo() {
    if (!Solved()) asks_.push_back(Ask::Redo);
}

bool UndoHistory::Solved() const {
    return GameManager::instance && GameManager::instance->isLevelCompleted;
}

engine::Snapshot UndoHistory::Take() const {
    // The last step's snapshot shares what this move has not changed.
    const engine::Snapshot* last = undo_.empty() ? nullptr : &undo_.back();
    return engine::Snapshot::Take(*board, world().registry(), IsPiece, last);
}

bool UndoHistory::Quiet() const {
    const engine::Input& in = world().input();
    // A press made this frame is a new move's; one held from before is the move under way's.
    if ((in.PointerHeld() && !in.PointerDown()) || in.PointerUp()) return false;
    if (in.GetAxisRaw("Horizontal") != 0 || in.GetAxisRaw("Vertical") != 0) return false;
    return !world().RoutinesRunUnder(*board);
}

bool UndoHistory::MoveBegins() const {
    const engine::Input& in = world().input();
    return in.PointerDown() || in.PointerHeld() || in.AnyKeyDown() || in.TouchCount() > 0 ||
           in.GetAxisRaw("Horizontal") != 0 || in.GetAxisRaw("Vertical") != 0;
}

void UndoHistory::BeforeFrame() {
    if (!board) return;
    // 1. The solve is final.
    if (Solved()) {
        undo_.clear();
        redo_.clear();
        asks_.clear();
        before_.reset();
        return;
    }
    bool quiet = Quiet();
    // 2. The move under way has ended once the board is quiet: a step if it changed the board.
    if (before_ && quiet) {
        if (!before_->Matches(*board, world().registry())) {
            undo_.push_back(std::move(*before_));
            redo_.clear();
        }
        before_.reset();
    }
    // 3. A move begins: the board as it stands before any piece sees this frame.
    if (MoveBegins()) {
        if (!before_) before_ = Take();
        return;
    }
    // 4. At rest: one ask a frame.
    if (quiet && !asks_.empty()) {
        Ask ask = asks_.front();
        asks_.pop_front();
        Apply(ask);
    }
}

double UndoHistory::Due() const {
    // The end of a move, and an ask, come in the first quiet frame; while the board's sequences
    // run, they wake the front end themselves, and a held pointer's release does.
    bool waiting = before_ || !asks_.empty();
    bool quietNext = board && !world().input().PointerHeld() && !world().RoutinesRunUnder(*board);
    return waiting && quietNext ? 0 : std::numeric_limits<double>::infinity();
}

void UndoHistory::Apply(Ask ask) {
    std::vector<engine::Snapshot>& from = ask == Ask::Undo ? undo_ : redo_;
    std::vector<engine::Snapshot>& to = ask == Ask::Undo ? redo_ : undo_;
    if (from.empty()) return;
    to.push_back(Take());
    from.back().Restore(*board, world().registry());
    from.pop_back();
}

}  // namespace game
