#include "game/puzzles/dots/rank_dots.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/shapes.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "game/core/feedback.h"
#include "game/core/shapes.h"

namespace game {

namespace {

// Pressed down on the shape while the board is still open. Unlike the other dots no popup refuses
// it: only a solved board does.
bool PressCounts(const engine::Shape2D* shape, RankDots* board) {
    return PointerHits(shape) && board && !board->Completed();
}

void Show(engine::Object* background, bool shown) {
    if (background) background->SetActive(shown);
}

// Every press leaves the same ring, counted or not, so the trace says "pressed" and nothing of
// the count the board keeps hidden.
void TracePress(engine::Object* dot) {
    auto* body = dot->GetComponent<engine::SpriteRenderer>();
    Trace(dot, body ? body->DrawSize().x * dot->LossyScale().x : 8.0f);
}

}  // namespace

void RankDot::Start() {
    col2D = GetComponent<engine::Shape2D>();
    rankDots = gameObject()->GetComponentInParent<RankDots>();
}

void RankDot::Update() {
    // 1. A press: shown held, links cleared, then counted if its rank allows, else the board
    //    starts over.
    if (PressCounts(col2D, rankDots)) {
        Show(background, false);
        TracePress(gameObject());
        CheckOthers();
        if (rank == 0 || rankDots->Rank(rank))
            PlusNum();
        else
            rankDots->Restart();
    }
    // 2. A release on the dot shows its background again; one elsewhere leaves it hidden.
    if (ReleasedInside(col2D)) Show(background, true);
}

void RankDot::PlusNum() {
    if (currentNumber < maxNumber)
        ++currentNumber;
    else if (currentNumber == maxNumber)
        currentNumber = 0;
}

void RankDot::CheckOthers() {
    for (RankDot* o : otherDots) {
        if (!o || o->IsOk()) continue;
        o->currentNumber = 0;
        engine::GetLog().Info("Func " + o->gameObject()->Name());
    }
}

void RankDots::Update() { CompletionWatch(isComplete, Completed()); }

bool RankDots::Rank(int rank) {
    if (rank < 1) return true;
    // A rank past the end of the order is a scene error; the walk stops at the end.
    int n = std::min(rank, static_cast<int>(dots.size()));
    for (int i = 0; i < n; ++i) {
        if (!dots[i]->IsOk()) {
            isComplete = false;
            return false;
        }
    }
    return true;
}

bool RankDots::Completed() {
    for (const RankDot* d : dots) {
        if (!d->IsOk()) {
            isComplete = false;
            return false;
        }
    }
    return true;
}

void RankDots::Restart() {
    for (RankDot* d : dots) d->currentNumber = 0;
}

void RankPoint::Start() {
    col2D = GetComponent<engine::Shape2D>();
    rankDots = world().FindObjectOfType<RankDots>();
}

void RankPoint::Update() {
    if (PressCounts(col2D, rankDots)) {
        Show(background, false);
        TracePress(gameObject());
    }
    if (ReleasedInside(col2D)) Show(background, true);
}

}  // namespace game
