/*
 * Turns the dial's releases into a string of letters and reports the level once the target appears
 * in it. A release calls Content, which starts CheckNum, and that appends the letter for the angle
 * Update last copied from the dial. Update also does the search, and isComplete lets the solving
 * steps run once.
 */
#include "game/puzzles/clocks/rotate_clock.h"

#include "engine/object.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/core/shapes.h"
#include "game/puzzles/clocks/dial.h"
#include "game/puzzles/clocks/rotate_object.h"

namespace game {

void RotateClock::Start() {
    audioManager = world().FindObjectOfType<AudioManager>();
    rotateObject = GetComponent<RotateObject>();
    if (background) background->SetLocalPosition({upPos.x, upPos.y, 0});
    // The dial lives on this object, so the listener cannot outlive this component.
    if (rotateObject) rotateObject->onButtonUp.Add([this] { Content(); });
    targetPos = upPos;
    startAngle = gameObject()->LocalEulerAngles();
}

void RotateClock::Update() {
    GettingPos();
    if (rotateObject) currentAngle = rotateObject->targetAngle;
    // An ordinal, case-sensitive substring test.
    if (currentString.find(TargetString) != std::string::npos && !isComplete) {
        if (audioManager) audioManager->PlayOneShoted("Curtain");
        isComplete = true;
        targetPos = downPos;
        if (GameManager* manager = GameManager::instance) manager->LevelIsCompleted();
    }
}

void RotateClock::Content() { checks.Start(*this, CheckNum()); }

engine::Routine RotateClock::CheckNum() {
    // The wait gives Update time to copy the newly snapped angle, whichever component is updated
    // first. A second release within it can make both letters read the later angle.
    co_await engine::Seconds(0.1f);
    currentString += PositionLetter(currentAngle);  // an angle without a letter adds nothing
}

void RotateClock::Restart() {
    if (isComplete) return;
    gameObject()->SetLocalEulerAngles(startAngle);
    // Turning the object back is not enough: Update copies the dial's targetAngle, which has to
    // return as well.
    if (rotateObject) rotateObject->Restarted();
    checks.StopAll(*this);
    currentString.clear();
    if (audioManager) audioManager->Play("ClockTick");
}

void RotateClock::GettingPos() { SlideBackground(background, targetPos, 3); }

void RotateClock::GetPos(engine::Vec2 target) { targetPos = target; }

}  // namespace game
