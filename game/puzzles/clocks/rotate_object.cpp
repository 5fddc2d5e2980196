/*
 * Runs a dial that follows the pointer, ticks as it turns and snaps on release. Update handles
 * press, drag and release in that order, then counts the turning for the tick sound. A release
 * goes through SetAngle, which picks the position, and SetArrowPos, which shows it, before the
 * listeners are called. isOverlap ties these stages together: drags and releases count only after
 * a press accepted on this dial.
 */
#include "game/puzzles/clocks/rotate_object.h"

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/shapes.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/shapes.h"
#include "game/puzzles/clocks/dial.h"
#include "game/puzzles/clocks/rotate_clock.h"

namespace game {

// Each angle is 360 divided by the number of positions, so Eight gives 360 / 8 = 45. SetAngle uses
// it as the tick distance.
float StepAngle(RotateObject::step system) {
    switch (system) {
        case RotateObject::step::Four:
            return 90;
        case RotateObject::step::Five:
            return 72;
        case RotateObject::step::Six:
            return 60;
        case RotateObject::step::Eight:
            return 45;
        case RotateObject::step::Nine:
            return 40;
        case RotateObject::step::Twelve:
            return 30;
    }
    return 0;
}

void RotateObject::Start() {
    myCam = world().MainCamera();
    audioManager = world().FindObjectOfType<AudioManager>();
    col2D = GetComponent<engine::Shape2D>();
    rotateClock = GetComponent<RotateClock>();
    startTargetAngle = targetAngle;
    // Shows the starting position at once, with the same tick sound as a release.
    SetArrowPos();
}

void RotateObject::Restarted() {
    isOverlap = false;
    targetAngle = startTargetAngle;
}

void RotateObject::Update() {
    mouseInWorld = PointerInWorld(*gameObject(), myCam);
    engine::Vec2 pointer = world().input().PointerPosition();
    if (AcceptsTap(col2D) && myCam) {
        isOverlap = true;
        // Must run before the drag below, which reads the centre and offset taken here and may
        // follow in the same frame.
        DialPress(*gameObject(), *myCam, pointer, screenPos, v3, angleOffset);
    }
    if (world().input().PointerHeld() && isOverlap)
        DialDrag(*gameObject(), pointer, screenPos, v3, angle, angleOffset);
    // Read after the drag, so that a release in this frame snaps from where the dial now stands.
    z = gameObject()->LocalRotation();
    angleZ = ClockwiseReading(z);
    if (world().input().PointerUp() && isOverlap) {  // wherever the pointer is
        // Listeners read targetAngle, so the snap has to be finished before they are called.
        SetAngle();
        SetArrowPos();
        onButtonUp.Invoke(world());
        isOverlap = false;
    }
    ClickSound();
}

void RotateObject::SetAngle() {
    switch (Step) {
        case step::Four:
            FourSystem();
            break;
        case step::Five:
            FiveSystem();
            break;
        case step::Six:
            SixSystem();
            break;
        case step::Eight:
            EightSystem();
            break;
        case step::Nine:
            NineSystem();
            break;
        case step::Twelve:
            TwelveSystem();
            break;
        default:
            return;  // no such system: nothing changes
    }
    limitCounter = StepAngle(Step);
}

void RotateObject::FourSystem() { targetAngle = SnapAngle(angleZ, 4); }
void RotateObject::FiveSystem() { targetAngle = SnapAngle(angleZ, 5); }
void RotateObject::SixSystem() { targetAngle = SnapAngle(angleZ, 6); }
void RotateObject::EightSystem() { targetAngle = SnapAngle(angleZ, 8); }
void RotateObject::NineSystem() { targetAngle = SnapAngle(angleZ, 9); }
void RotateObject::TwelveSystem() { targetAngle = SnapAngle(angleZ, 12); }

void RotateObject::SetArrowPos() {
    // targetAngle runs clockwise and Euler z counter-clockwise, hence the subtraction: 90 becomes
    // 270.
    gameObject()->SetEulerAngles({0, 0, 360 - targetAngle});
    if (audioManager) audioManager->Play("ClockTick");
    engine::GetLog().Info("setted");
    StartRoutine(ResetCounter());
}

// The snap itself turns the dial, and ClickSound counts that as movement. Clearing the counter
// shortly afterwards keeps the leftover degrees from bringing the next drag's first tick forward.
engine::Routine RotateObject::ResetCounter() {
    co_await engine::Seconds(0.1f);
    counter = 0;
}

// Called last in Update, so it measures the rotation after both drag and snap.
void RotateObject::ClickSound() {
    TickCounter(*gameObject(), counter, lastEuler, limitCounter, audioManager);
}

}  // namespace game
