// Pointer gestures made from keys: a queue of pointer steps (press, move, release at a screen
// point) played one a frame into the world's input, before the interface and the pieces read it,
// so that a key taps, drags or turns a piece exactly as a finger would. One per world, made on
// first use; a scene's player clears what is left when its scene ends.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/math.h"

namespace engine {
class World;
}

namespace game {

class PointerGestures {
public:
    enum class Kind { Press, Move, Release, Hold };
    struct Step {
        Kind kind;
        engine::Vec2 screen;  // pixels, y up; unused by Hold (a frame that changes nothing)
    };

    // The world's queue; the first call installs the frame hook that plays it.
    static PointerGestures& Of(engine::World& world);

    void Play(const std::vector<Step>& steps) {
        queue_.insert(queue_.end(), steps.begin(), steps.end());
    }
    // Steps still to come: a gesture under way.
    bool Busy() const { return !queue_.empty(); }
    // Whether a step was played into the input in the frame `frame` (a press of ours, not the
    // player's).
    bool Drove(int64_t frame) const { return lastFrame_ == frame; }
    // Drops the steps still to come; a press already made is let go where the pointer is, so no
    // piece of the next scene finds the pointer held.
    void Clear(engine::World& world);

private:
    void StepFrame(engine::World& world);
    std::deque<Step> queue_;
    bool holding_ = false;  // a press was played and its release has not been
    int64_t lastFrame_ = -1;
};

// The steps of a tap (down in one frame, up in the next) at a screen point.
std::vector<PointerGestures::Step> TapSteps(engine::Vec2 screen);

// The steps of a drag round `pivot` (screen pixels) starting at `grip`, by `degrees` (clockwise
// positive, as on a clock face), at most 10 degrees a frame; `press` and `release` say whether
// the drag begins with a press and ends with a release (a held turn only moves).
std::vector<PointerGestures::Step> TurnSteps(engine::Vec2 pivot, engine::Vec2 grip, float degrees,
                                             bool press, bool release);

}  // namespace game
