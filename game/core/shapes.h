// The game's recurring shapes, written once and called by every mechanism: the eased approach, the
// pointer hit test, the accepted tap (and its held and released forms), the sliding background,
// the completion watch and the clockwise reading of an angle.
#pragma once

#include "engine/math.h"

namespace engine {
class Object;
class Shape2D;
}  // namespace engine

namespace game {

// One frame of p ← p + (t − p) · clamp01(dt · speed); speed is per second, so a frame longer than
// 1 / speed lands on the target.
engine::Vec2 EasedApproach(engine::Vec2 p, engine::Vec2 t, float dt, float speed);

// Whether the primary pointer went down this frame, and the press, taken into the shape's space
// (see PointerWorldPoint), falls inside `shape`; on the canvas also inside every mask above it and
// under no button drawn over it. No camera or no shape: no hit.
bool PointerHits(const engine::Shape2D* shape);
// The pointer's position in the space the shape lives in: canvas units for a shape under an
// interface canvas (menu cards and list buttons), else the main camera's world. No camera: the
// origin, with `ok` false.
engine::Vec2 PointerWorldPoint(const engine::Shape2D* shape, bool* ok = nullptr);
bool PressedInside(const engine::Shape2D* shape);

// The accepted tap, tested in this order: the pointer went down this frame, the press lies in the
// piece's own shape, and the level controller allows play. The controller is asked only when the
// first two hold, so its diagnostic lines count real attempts. Each piece tests the same press on
// its own: overlapping pieces both accept it.
bool AcceptsTap(const engine::Shape2D* shape);

// Whether the level controller allows play now; with no controller (a scene outside the levels)
// nothing refuses it. Asked last, after a piece's own tests.
bool PlayAllowed();

// The pointer is held in this frame (pressed now or earlier) and its current point, taken through
// the main camera into the world, lies inside `shape`: a drag entering pieces one after another.
bool HeldOver(const engine::Shape2D* shape);

// The pointer went up in this frame, inside `shape`.
bool ReleasedInside(const engine::Shape2D* shape);

// One eased step of a piece's background toward `target` on its local x and y; local z becomes 0.
void SlideBackground(engine::Object* background, engine::Vec2 target, float speed);

// The completion watch: the first time `passed` holds, sets `completed` and reports the level
// complete to the level controller. The flag is never cleared. True in the frame it reports.
bool CompletionWatch(bool& completed, bool passed);

// The clockwise reading of a rotation z as the engine reports it ([0, 360), counter-clockwise):
// 360 - z for z > 0, else 0 - z. Never wrapped: z = 0.5 reads 359.5, z = 359.5 reads 0.5, and
// every comparison made with it is a plain difference.
float ClockwiseReading(float z);

}  // namespace game
