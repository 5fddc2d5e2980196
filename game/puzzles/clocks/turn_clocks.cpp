/*
 * Runs a puzzle in which tapping one hand turns several. TurnClock rotates the hands in its list,
 * and after any press each hand waits briefly and sets its own isActive. TurnClocks polls those
 * flags every frame and, when all are set, moves the backgrounds and reports the level. The hands
 * never call the group; isActive is the link between them.
 */
#include "game/puzzles/clocks/turn_clocks.h"

#include <cmath>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/shapes.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/core/shapes.h"

namespace game {

void TurnClock::Start() {
    audioManager = world().FindObjectOfType<AudioManager>();
    col2D = GetComponent<engine::Shape2D>();
    clocks = gameObject()->GetComponentInParent<TurnClocks>();
    allClocks = world().FindObjectsOfType<TurnClock>();
    if (background) background->SetLocalPosition({upPos.x, upPos.y, 0});
    targetPos = upPos;
    startAngle = gameObject()->LocalEulerAngles();
}

void TurnClock::Update() {
    GettingPos();
    if (world().input().PointerDown()) {
        if (AcceptsTap(col2D)) {
            for (TurnClock* t : turns) {
                if (!t) continue;
                t->gameObject()->Rotate(angle, engine::Space::Self);
                if (audioManager) audioManager->Play("ClockTick");  // once per entry of `turns`
            }
        }
        // Every press anywhere, accepted or not, makes this hand judge itself.
        StartRoutine(Check());
    }
    // Read after the tap is handled. A hand turned by another hand's tap may already have had its
    // update, and then sees the turn in the next frame.
    z = gameObject()->LocalRotation();
    currentAngle = ClockwiseReading(z);
}

engine::Routine TurnClock::Check() {
    // The wait lets every hand refresh z after the tap, since judgements compare the stored z and
    // not the live rotation.
    co_await engine::Seconds(0.1f);
    CheckComplete();
}

void TurnClock::CheckComplete() {
    engine::GetLog().Info("Checked");
    switch (GameType) {
        case gameType::Some:
            CheckAngle();
            break;
        case gameType::All:
            CheckAllAngle();
            break;
        default:
            break;
    }
}

// Both judgements compare the counter-clockwise z and never wrap: 359 and 0.5 do not agree.
void TurnClock::CheckAngle() { isActive = std::fabs(z - targetAngle.z) < 2; }

void TurnClock::CheckAllAngle() {
    // The guard is needed because back() on an empty vector is undefined. The last hand compares
    // with itself and so passes; with it at 90, another passes at 91.5 but not at 92.
    if (allClocks.empty()) return;
    isActive = std::fabs(allClocks.back()->z - z) < 2;
}

void TurnClock::GettingPos() { SlideBackground(background, targetPos, 2); }

void TurnClock::GetPos(engine::Vec2 target) { targetPos = target; }

void TurnClocks::Start() {
    clocks = gameObject()->GetComponentsInChildren<TurnClock>();
    audioManager = world().FindObjectOfType<AudioManager>();
}

void TurnClocks::Update() {
    if (!Completed() || isComplete) return;
    if (audioManager) audioManager->Play("Curtain");
    isComplete = true;
    // Each hand has its own downPos, and its own Update does the sliding.
    for (TurnClock* c : clocks) c->targetPos = c->downPos;
    if (GameManager* manager = GameManager::instance) manager->LevelIsCompleted();
}

// With no hands there is nothing to fail the test, and the result is true.
bool TurnClocks::Completed() const {
    for (const TurnClock* c : clocks)
        if (!c->isActive) return false;
    return true;
}

void TurnClocks::Restart() {
    if (isComplete) return;
    if (audioManager) audioManager->Play("ClockTick");
    // Only the rotations go back here: z follows in each hand's next update, and isActive at its
    // next judgement.
    for (TurnClock* c : clocks) c->gameObject()->SetLocalEulerAngles(c->startAngle);
}

}  // namespace game
