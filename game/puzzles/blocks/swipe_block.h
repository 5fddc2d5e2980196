// Swipe input for the block puzzles: a drag of the primary pointer (mouse or first finger), or a
// stroke of the arrow keys / WASD, becomes one swipe in one of four directions.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class World;
}

namespace game {

class SwipeBlock : public engine::Component {
public:
    // Drags longer than this many screen pixels (strictly) are swipes.
    static constexpr float kSwipeThreshold = 20;

    void Update() override;

    // A flag raised in one per-frame step stays up until the next one, so a reader that runs once
    // a frame sees each swipe exactly once, before or after this component.
    bool SwipeLeft() const { return swipeLeft; }
    bool SwipeRight() const { return swipeRight; }
    bool SwipUp() const { return swipeUp; }
    bool SwipeDown() const { return swipeDown; }
    engine::Vec2 SwipeDelta() const { return swipeDelta; }
    // The keys of a stroke that swiped came back to rest in this step: for the blocks, the end of
    // a stroke is what the release of the pointer is to a drag (visible for one step, like a flag).
    bool KeyStrokeEnded() const { return keyStrokeEnded; }
    // This step's flag came from the keys, not from a drag.
    bool FromKeys() const { return fromKeys; }
    // The level restarted: the drag under way belongs to the old board and swipes nothing more,
    // and a swipe it already raised is taken back; the next press starts a new one.
    void EndDrag();

private:
    void Reset();
    // A stroke of the raw axes (arrow keys, WASD) swipes once; the keys must come back to rest
    // before the next. Read only when the pointer made no swipe in this frame.
    void KeyStroke();

    bool swipeLeft = false, swipeRight = false, swipeUp = false, swipeDown = false;
    bool isDraging = false;
    engine::Vec2 startTouch;  // screen pixels, y up
    engine::Vec2 swipeDelta;  // screen pixels
    // False until the keys have been seen at rest, so a key still held from the scene before
    // does not swipe.
    bool keysAtRest = false;
    bool keyStroke = false;  // a stroke swiped and its keys are still down
    bool keyStrokeEnded = false;
    bool fromKeys = false;
};

// A block level's restart: the scene's swipe input lets go of the drag under way.
void EndDrags(const engine::World& world);

}  // namespace game
