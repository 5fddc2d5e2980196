/*
 * Stateless helpers for dials turned by dragging: the caller owns the centre, offset and counters
 * and passes them back in. DialPress must run before DialDrag, since it fills in the centre and
 * offset that each drag step relies on. SnapAngle and PositionLetter then turn a reading into a
 * position and its letter, while TickCounter watches the rotation between calls.
 */
#include "game/puzzles/clocks/dial.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"

namespace game {

namespace {

constexpr float kRadToDeg = 57.29578f;

struct LetterRow {
    float angle;
    const char* letter;
};

// In this order: the first row within 1° wins.
constexpr LetterRow kLetters[] = {
    {0, "A"},   {30, "B"},  {40, "M"},  {45, "T"},  {60, "C"},  {72, "1"},  {80, "N"},
    {90, "D"},  {120, "E"}, {135, "U"}, {144, "2"}, {150, "F"}, {160, "O"}, {180, "G"},
    {200, "P"}, {210, "H"}, {216, "3"}, {225, "V"}, {240, "I"}, {270, "J"}, {280, "R"},
    {288, "4"}, {300, "K"}, {315, "Y"}, {320, "S"}, {330, "L"},
};

}  // namespace

float SnapAngle(float reading, int positions) {
    if (positions <= 0) return 0;
    float s = 360.0f / static_cast<float>(positions);
    // Position 0 is left to the fallthrough, as its range straddles the zero direction. With 12
    // positions, 44 falls in 15 to 45 and gives 30, while 350 lies past the last range, 315 to
    // 345, and gives 0.
    for (int k = 1; k < positions; ++k) {
        float at = static_cast<float>(k) * s;
        if (at - s / 2 <= reading && reading < at + s / 2) return at;
    }
    return 0;
}

std::string PositionLetter(float angle) {
    for (const LetterRow& row : kLetters)
        if (std::fabs(angle - row.angle) < 1) return row.letter;
    return "";
}

void DialPress(const engine::Object& dial, const engine::Camera& camera, engine::Vec2 pointerScreen,
               engine::Vec3& screenPos, engine::Vec3& v3, float& angleOffset) {
    screenPos = camera.WorldToScreenPoint(dial.Position().xy());
    v3 = engine::Vec3(pointerScreen) - screenPos;
    engine::Vec3 r = dial.Right();
    // Keeps the dial from jumping to the pointer: with the dial at 30 and the pointer at 50 the
    // offset is -20, so dragging to 80 sets 60.
    angleOffset = (std::atan2(r.y, r.x) - std::atan2(v3.y, v3.x)) * kRadToDeg;
}

void DialDrag(engine::Object& dial, engine::Vec2 pointerScreen, engine::Vec3 screenPos,
              engine::Vec3& v3, float& angle, float angleOffset) {
    v3 = engine::Vec3(pointerScreen) - screenPos;
    angle = std::atan2(v3.y, v3.x) * kRadToDeg;
    dial.SetEulerAngles({0, 0, angle + angleOffset});
}

void TickCounter(const engine::Object& dial, float& counter, float& lastEuler, float limitCounter,
                 AudioManager* audioManager) {
    float w = dial.Rotation();
    // The sum is signed, so turning back cancels degrees already gathered.
    counter += w - lastEuler;
    lastEuler = w;
    if (std::fabs(counter) > limitCounter) {
        // The excess is dropped, not carried over: with a limit of 30, a sum of 34 ticks once and
        // restarts from 0.
        counter = 0;
        if (audioManager) audioManager->PlayOneShoted("ClockTick");
    }
}

engine::Vec3 PointerInWorld(const engine::Object& anyObject, const engine::Camera* camera) {
    engine::Vec2 screen = anyObject.world().input().PointerPosition();
    engine::Vec2 w = camera ? camera->ScreenToWorldPoint(screen) : screen;
    return {w.x, w.y, 0};
}

}  // namespace game
