// A dial board for the dial puzzles' tests: one dial (a RotateObject with a circle shape) at the
// world origin, with whatever the test adds to it.
#pragma once

#include <functional>

#include "engine/shapes.h"
#include "game/puzzles/clocks/rotate_object.h"
#include "tests/game/puzzles/clocks/clock_world.h"

namespace game::testing {

inline RotateObject* AddDial(engine::World& w, RotateObject::step system, float start,
                             engine::Object* parent = nullptr) {
    engine::Object* o = w.NewObject("Dial", parent);
    o->SetLocalRotation(engine::WrapDegrees(360 - start));
    o->AddComponent<engine::CircleShape>()->radius = 3;
    RotateObject* dial = o->AddComponent<RotateObject>();
    dial->Step = system;
    dial->targetAngle = start;
    return dial;
}

}  // namespace game::testing
