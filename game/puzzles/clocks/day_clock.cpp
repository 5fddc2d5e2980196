#include "game/puzzles/clocks/day_clock.h"

#include <cmath>
#include <string>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/shapes.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/core/shapes.h"
#include "game/puzzles/clocks/dial.h"

namespace game {

namespace {

// Near-top: readings above 340 and below 360, the 20° just before twelve o'clock; a hand exactly
// at twelve reads 0 and is not near it.
bool NearTop(float reading) { return std::fabs(reading - 360) < 20; }
bool NearBottom(float reading) { return std::fabs(reading - 180) < 20; }

}  // namespace

void DayClock::Start() {
    audioManager = world().FindObjectOfType<AudioManager>();
    if (background) background->SetLocalPosition({upPos.x, upPos.y, 0});
    targetPos = upPos;
    myCam = world().MainCamera();
    col2D = GetComponent<engine::Shape2D>();
    startAngle = gameObject()->LocalRotation();
    firstLab = false;
    secondLab = false;
    isCompleted = false;
    CalculateTarget();  // secondLab is false: the scene's hour becomes the reference
}

void DayClock::Update() {
    GettingPos();
    mouseInWorld = PointerInWorld(*gameObject(), myCam);
    engine::Vec2 pointer = world().input().PointerPosition();
    if (AcceptsTap(col2D) && myCam) {
        isOverlap = true;
        DialPress(*gameObject(), *myCam, pointer, screenPos, v3, angleOffset);
    }
    if (world().input().PointerHeld() && isOverlap)
        DialDrag(*gameObject(), pointer, screenPos, v3, angle, angleOffset);
    if (world().input().PointerUp() && isOverlap) {
        isOverlap = false;
        SetAngle();
        SetArrowPos();
        CalculateTarget();
    }
    z = gameObject()->LocalRotation();
    angleZ = ClockwiseReading(z);
    LapFlags();
    ClickSound();
}

void DayClock::LapFlags() {
    bool nearTop = NearTop(angleZ);
    firstLab = firstLab || nearTop;
    halfLab = halfLab || (firstLab && NearBottom(angleZ));
    secondLab = secondLab || (nearTop && halfLab);
}

void DayClock::SetAngle() {
    targetAngle = SnapAngle(angleZ, 12);
    engine::GetLog().Info("Set " + std::to_string(static_cast<int>(targetAngle / 30)));
}

void DayClock::SetArrowPos() { gameObject()->SetEulerAngles({0, 0, 360 - targetAngle}); }

void DayClock::CalculateTarget() {
    // Both are multiples of 30, so below 20 means the same hour; 0 and 330 never match.
    if (secondLab && std::fabs(targetAngle - targetA) < 20) {
        isCompleted = true;
        if (audioManager) audioManager->Play("Curtain");
        targetPos = downPos;
        if (GameManager* manager = GameManager::instance) manager->LevelIsCompleted();
        return;
    }
    targetA = targetAngle;
    firstLab = false;
    halfLab = false;
    secondLab = false;
}

void DayClock::ClickSound() {
    TickCounter(*gameObject(), counter, lastEuler, limitCounter, audioManager);
}

void DayClock::Restart() {
    if (isCompleted) return;
    gameObject()->SetEulerAngles({0, 0, startAngle});
    // A drag under way ends here: held on, it would turn the hand away from where the restart put
    // it, and its release would make the hour it left a new reference.
    isOverlap = false;
    firstLab = false;
    halfLab = false;
    secondLab = false;
    CalculateTarget();  // the reference stays the hour of the last release
}

void DayClock::GettingPos() { SlideBackground(background, targetPos, 4); }

void DayClock::GetPos(engine::Vec2 target) { targetPos = target; }

}  // namespace game
