/*
 * Each frame a Clock slides its background, turns its hand by a fixed step if tapped, and judges
 * the resulting reading against its target. Clocks polls those verdicts and, the first time they
 * all hold, plays the curtain sound, redirects each hand's background to its down point and tells
 * the GameManager. ClockShadow runs apart from this and only mirrors a rotation.
 */
#include "game/puzzles/clocks/clocks.h"

#include <cmath>

#include "engine/object.h"
#include "engine/shapes.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/core/shapes.h"

namespace game {

void Clock::Start() {
    audioManager = world().FindObjectOfType<AudioManager>();
    col2D = GetComponent<engine::Shape2D>();
    clocks = gameObject()->GetComponentInParent<Clocks>();
    if (background) background->SetLocalPosition({upPos.x, upPos.y, 0});
    targetPos = upPos;
    startAngle = gameObject()->LocalEulerAngles();
}

void Clock::Update() {
    GettingPos();
    if (AcceptsTap(col2D)) {
        gameObject()->Rotate(angle, engine::Space::Self);
        if (audioManager) audioManager->Play("ClockTick");
    }
    currentAngle = ClockwiseReading(gameObject()->LocalRotation());
    // Read after the turn, so a tap counts in its own frame. The difference is plain: 359.5
    // against a target of 0 is 359.5 apart, no match.
    isActive = std::fabs(currentAngle - targetAngle.z) < 1;
}

void Clock::GettingPos() { SlideBackground(background, targetPos, 2); }

void Clock::GetPos(engine::Vec2 target) { targetPos = target; }

void Clocks::Start() {
    clocks = gameObject()->GetComponentsInChildren<Clock>();
    audioManager = world().FindObjectOfType<AudioManager>();
}

void Clocks::Update() {
    if (!Completed() || isComplete) return;
    if (audioManager) audioManager->Play("Curtain");
    isComplete = true;
    for (Clock* c : clocks) c->targetPos = c->downPos;  // each slides in its own step
    if (GameManager* manager = GameManager::instance) manager->LevelIsCompleted();
}

bool Clocks::Completed() const {
    for (const Clock* c : clocks)
        if (!c->isActive) return false;
    return true;
}

void Clocks::Restart() {
    if (isComplete) return;
    if (AudioManager* audio = world().FindObjectOfType<AudioManager>()) audio->Play("ClockTick");
    // Only the rotation is put back; currentAngle and isActive follow in the hand's next Update.
    for (Clock* c : clocks) c->gameObject()->SetLocalEulerAngles(c->startAngle);
}

void ClockShadow::Update() {
    if (pointer) gameObject()->SetLocalEulerAngles(pointer->LocalEulerAngles());
}

}  // namespace game
