/*
 * Builds lists of pointer steps for taps and turns and feeds them to the world's input one step at
 * a time. TapSteps and TurnSteps only compute; their result goes to Play, which appends it to the
 * queue, and the hook that Of installs takes the front step on each run. The holding flag follows
 * the presses and releases played, so Clear knows whether a press still has to be ended.
 */
#include "game/input/pointer_gestures.h"

#include <cmath>
#include <limits>
#include <memory>

#include "engine/input.h"
#include "engine/world.h"

namespace game {

namespace {
constexpr float kMostDegreesAFrame = 10;
}

PointerGestures& PointerGestures::Of(engine::World& world) {
    if (PointerGestures* g = world.FindAsset<PointerGestures>()) return *g;
    PointerGestures* g = world.AddAsset(std::make_unique<PointerGestures>());
    // The asset ends with the world, after its hooks have stopped running.
    world.AddServiceHook(
        {[g](engine::World& w) { g->StepFrame(w); },
         [g]() { return g->Busy() ? 0.0 : std::numeric_limits<double>::infinity(); }});
    return *g;
}

void PointerGestures::Clear(engine::World& world) {
    queue_.clear();
    if (!holding_) return;
    holding_ = false;
    world.input().ReleasePointer(world.input().PointerPosition());
}

void PointerGestures::StepFrame(engine::World& world) {
    if (queue_.empty()) return;
    Step s = queue_.front();
    queue_.pop_front();
    // Stamped only when a step is taken, Hold included, so Drove stays false for a frame in which
    // the queue was empty.
    lastFrame_ = world.time().frameCount;
    engine::Input& input = world.input();
    switch (s.kind) {
        case Kind::Press:
            input.PressPointer(s.screen);
            holding_ = true;
            break;
        case Kind::Move:
            input.MovePointer(s.screen);
            break;
        case Kind::Release:
            input.ReleasePointer(s.screen);
            holding_ = false;
            break;
        case Kind::Hold:
            break;
    }
}

std::vector<PointerGestures::Step> TapSteps(engine::Vec2 screen) {
    using K = PointerGestures::Kind;
    return {{K::Press, screen}, {K::Release, screen}};
}

std::vector<PointerGestures::Step> TurnSteps(engine::Vec2 pivot, engine::Vec2 grip, float degrees,
                                             bool press, bool release) {
    using K = PointerGestures::Kind;
    std::vector<PointerGestures::Step> out;
    engine::Vec2 arm = grip - pivot;
    if (press) out.push_back({K::Press, grip});
    // The small subtraction keeps rounding from adding a move: 30 degrees gives 3 moves of 10, 25
    // gives 3 of about 8.3, and 0 gives none, so the loop never divides by zero.
    int steps = static_cast<int>(std::ceil(std::fabs(degrees) / kMostDegreesAFrame - 1e-4f));
    for (int i = 1; i <= steps; ++i) {
        // Clockwise on screen is a negative turn with y up.
        float a = -degrees * static_cast<float>(i) / static_cast<float>(steps) * engine::kDegToRad;
        // The original arm is rotated by the whole angle so far, so rounding does not build up
        // from move to move.
        engine::Vec2 p{arm.x * std::cos(a) - arm.y * std::sin(a),
                       arm.x * std::sin(a) + arm.y * std::cos(a)};
        out.push_back({K::Move, pivot + p});
    }
    // Without moves the list may be empty (no press either), so back() is read only when steps is
    // above zero.
    if (release) out.push_back({K::Release, steps > 0 ? out.back().screen : grip});
    return out;
}

}  // namespace game
