#include "game/puzzles/blocks/swipe_block.h"

#include <cmath>

#include "engine/input.h"
#include "engine/world.h"

namespace game {

void SwipeBlock::Update() {
    engine::Input& input = world().input();
    // 1. Last frame's swipe is gone.
    swipeLeft = swipeRight = swipeUp = swipeDown = false;
    keyStrokeEnded = false;
    fromKeys = false;
    // 2. Mouse.
    if (input.PointerDown()) {
        isDraging = true;
        startTouch = input.PointerPosition();
    } else if (input.PointerUp()) {
        Reset();
    }
    // 3. Touch: only the first finger counts.
    if (input.TouchCount() > 0) {
        const engine::Touch& touch = input.Touches().front();
        if (touch.phase == engine::TouchPhase::Began) {
            isDraging = true;
            startTouch = touch.position;
        } else if (touch.phase == engine::TouchPhase::Ended ||
                   touch.phase == engine::TouchPhase::Canceled) {
            Reset();
        }
    }
    // 4. The drag so far; a finger wins over the mouse state it also drives.
    swipeDelta = {0, 0};
    if (isDraging) {
        if (input.TouchCount() > 0)
            swipeDelta = input.Touches().front().position - startTouch;
        else if (input.PointerHeld())
            swipeDelta = input.PointerPosition() - startTouch;
    }
    // 5. Long enough: one swipe, and the rest of this press yields no other. An exact diagonal
    //    counts as vertical.
    if (swipeDelta.Length() > kSwipeThreshold) {
        if (std::fabs(swipeDelta.x) > std::fabs(swipeDelta.y)) {
            (swipeDelta.x < 0 ? swipeLeft : swipeRight) = true;
        } else {
            (swipeDelta.y < 0 ? swipeDown : swipeUp) = true;
        }
        Reset();
    }
    // 6. Keys.
    KeyStroke();
}

void EndDrags(const engine::World& world) {
    for (SwipeBlock* swipe : world.FindObjectsOfType<SwipeBlock>()) swipe->EndDrag();
}

void SwipeBlock::EndDrag() {
    Reset();
    swipeLeft = swipeRight = swipeUp = swipeDown = false;
}

void SwipeBlock::Reset() {
    swipeDelta = {0, 0};
    startTouch = {0, 0};
    isDraging = false;
}

void SwipeBlock::KeyStroke() {
    float h = world().input().GetAxisRaw("Horizontal");
    float v = world().input().GetAxisRaw("Vertical");
    if (h == 0 && v == 0) {
        keyStrokeEnded = keyStroke;
        keyStroke = false;
        keysAtRest = true;
        return;
    }
    if (!keysAtRest) return;
    keysAtRest = false;
    if (swipeLeft || swipeRight || swipeUp || swipeDown) return;  // at most one flag
    if (std::fabs(h) > std::fabs(v)) {
        (h < 0 ? swipeLeft : swipeRight) = true;
    } else {
        (v < 0 ? swipeDown : swipeUp) = true;
    }
    keyStroke = true;
    fromKeys = true;
}

}  // namespace game
