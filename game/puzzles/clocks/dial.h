// The dial's shapes, shared by the rotate object, the day clock, the rotate clock and the loop
// clock: the snap rule, the position letter, the dial drag and the tick counter. Angles are
// clockwise readings in degrees unless a name says world z.
#pragma once

#include <string>

#include "engine/math.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

namespace game {

class AudioManager;

// The snap rule of a system of `positions` evenly spaced positions (step s = 360 / positions):
// k·s for the k in 1 .. positions − 1 with k·s − s/2 <= reading < k·s + s/2, else 0. The lower
// bound belongs to the upper position: Four snaps 45 to 90, 44.9 to 0 and 315 to 0.
float SnapAngle(float reading, int positions);

// The position letter of a clockwise angle: the first of the table's angles within 1° (strict),
// in the table's order; empty when none is (360 itself has none).
std::string PositionLetter(float angle);

// The dial drag's press, once the press is accepted: the dial's centre on screen, the pointer's
// offset from it and the dial's orientation minus the pointer's direction, in degrees.
void DialPress(const engine::Object& dial, const engine::Camera& camera, engine::Vec2 pointerScreen,
               engine::Vec3& screenPos, engine::Vec3& v3, float& angleOffset);

// The dial drag while held: the dial's world rotation follows the pointer's direction around the
// press-time centre, keeping the press's offset, however far the pointer wanders.
void DialDrag(engine::Object& dial, engine::Vec2 pointerScreen, engine::Vec3 screenPos,
              engine::Vec3& v3, float& angle, float angleOffset);

// One step of the tick counter: adds the change of the dial's world z since the last step and
// ticks (a one-shot "ClockTick") when more than `limitCounter` degrees have gathered. A turn
// across the zero direction jumps by nearly 360 and so always ticks.
void TickCounter(const engine::Object& dial, float& counter, float& lastEuler, float limitCounter,
                 AudioManager* audioManager);

// The pointer's world position through `camera` (none: the screen point itself), z = 0.
engine::Vec3 PointerInWorld(const engine::Object& anyObject, const engine::Camera* camera);

}  // namespace game
