// Helpers for the clock tests: a drag of the pointer around a piece's centre, the way a player
// turns a dial, and a count of log lines by their start.
#pragma once

#include <cmath>
#include <string>

#include "engine/camera.h"
#include "engine/log.h"
#include "tests/game/game_world.h"

namespace game::testing {

// Drags the pointer around a piece's centre at `radius` world units: Press() at a clockwise
// angle from twelve, MoveBy() in steps of at most 10° a frame (positive: clockwise as the player
// sees it), Release() in a frame of its own.
class Drag {
public:
    Drag(GameWorld& g, engine::Object* piece, float radius = 2)
        : g_(g), piece_(piece), r_(radius) {}
    void Press(float clockwise = 0) {
        at_ = clockwise;
        g_.world.input().PressPointer(Screen(at_));
        g_.Frame();
    }
    void MoveBy(float degrees) {
        int steps = static_cast<int>(std::ceil(std::fabs(degrees) / 10 - 1e-6));
        float from = at_;
        for (int i = 1; i <= steps; ++i) {
            at_ = from + degrees * static_cast<float>(i) / static_cast<float>(steps);
            g_.world.input().MovePointer(Screen(at_));
            g_.Frame();
        }
    }
    void Release() {
        g_.world.input().ReleasePointer(g_.world.input().PointerPosition());
        g_.Frame();
    }

private:
    engine::Vec2 Screen(float clockwise) const {
        engine::Vec2 c = piece_->Position().xy();
        float a = (90 - clockwise) * engine::kDegToRad;
        return g_.world.MainCamera()->WorldToScreenPoint(
            {c.x + r_ * std::cos(a), c.y + r_ * std::sin(a)});
    }
    GameWorld& g_;
    engine::Object* piece_;
    float r_;
    float at_ = 0;
};

// One whole turn gesture: press above the centre, move by `degrees`, release (unless told not).
inline void TurnAround(GameWorld& g, engine::Object* piece, float degrees, float radius = 2,
                       bool release = true) {
    Drag d(g, piece, radius);
    d.Press();
    d.MoveBy(degrees);
    if (release) d.Release();
}

inline void Release(GameWorld& g) {
    g.world.input().ReleasePointer(g.world.input().PointerPosition());
    g.Frame();
}

inline int LogStarting(const std::string& start) {
    int n = 0;
    for (auto& l : engine::GetLog().Lines()) n += l.text.rfind(start, 0) == 0;
    return n;
}

}  // namespace game::testing
