#include "game/puzzles/dots/snake_dots.h"

#include "engine/input.h"
#include "engine/object.h"
#include "engine/shapes.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/shapes.h"

namespace game {

namespace {

bool Near(engine::Vec2 a, engine::Vec2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < SnakeDot::kReach * SnakeDot::kReach;
}

}  // namespace

void SnakeDot::Start() {
    // 1. Collaborators.
    audioManager = world().FindObjectOfType<AudioManager>();
    col2D = GetComponent<engine::Shape2D>();
    dots = world().FindObjectsOfType<SnakeDot>();
    // 2. The neighbour points, along the world axes.
    engine::Vec2 p = gameObject()->Position().xy();
    initialPosition = p;
    rightSide = {p.x + kSpacing, p.y};
    leftSide = {p.x - kSpacing, p.y};
    upSide = {p.x, p.y + kSpacing};
    downSide = {p.x, p.y - kSpacing};
    // 3. The background starts at the off point.
    if (blueBackground) blueBackground->SetLocalPosition({upPos.x, upPos.y, 0});
    // 4. The first dot is the path's head.
    if (isFirstDot) {
        isActive = true;
        isTouchable = false;
        MarkTouchable();
    }
    // 5. Its knob heads for the on point from its first frame (step 3 of Update).
    targetPos = upPos;
}

void SnakeDot::Update() {
    // 1. The background follows its target.
    GettingPos();
    engine::Input& input = world().input();
    if (heldThroughRestart && (input.PointerDown() || !input.PointerHeld()))
        heldThroughRestart = false;
    // 2. Entered by the drag: the head moves here.
    if (AcceptsTouch()) {
        MarkUntouchable();
        MarkTouchable();
        isActive = true;
        targetPos = downPos;
        if (audioManager) audioManager->Play("Dot");
    }
    // 3. A dot on the path shows on.
    if (isActive) targetPos = downPos;
}

bool SnakeDot::AcceptsTouch() const {
    return !heldThroughRestart && HeldOver(col2D) && isTouchable && !isActive && PlayAllowed();
}

void SnakeDot::MarkUntouchable() {
    for (SnakeDot* d : dots) d->isTouchable = false;
}

void SnakeDot::MarkTouchable() {
    for (SnakeDot* d : dots) {
        engine::Vec2 p = d->gameObject()->Position().xy();
        if (Near(leftSide, p)) d->isTouchable = true;
        if (Near(rightSide, p)) d->isTouchable = true;
        if (Near(upSide, p)) d->isTouchable = true;
        if (Near(downSide, p)) d->isTouchable = true;
    }
}

void SnakeDot::GettingPos() { SlideBackground(blueBackground, targetPos, kSlideSpeed); }

void SnakeDot::CheckFirstDot() {
    if (!isFirstDot) return;
    isActive = true;
    isTouchable = false;
    targetPos = downPos;
    MarkTouchable();
}

void SnakeDots::Start() {
    allChildren = gameObject()->GetComponentsInChildren<SnakeDot>();
    isCompleted = false;
    audioManager = world().FindObjectOfType<AudioManager>();
}

void SnakeDots::Update() { CompletionWatch(isCompleted, CheckDots()); }

bool SnakeDots::CheckDots() const {
    for (const SnakeDot* d : allChildren)
        if (!d->isActive) return false;
    return true;
}

void SnakeDots::RestartGame() {
    if (isCompleted) return;
    if (audioManager) audioManager->Play("Dot");
    for (SnakeDot* d : allChildren) {
        d->isActive = false;
        d->isTouchable = false;
        d->targetPos = d->upPos;
        d->heldThroughRestart = world().input().PointerHeld();
    }
    for (SnakeDot* d : allChildren) d->CheckFirstDot();
}

}  // namespace game
