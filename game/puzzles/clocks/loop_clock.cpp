#include "game/puzzles/clocks/loop_clock.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/feedback.h"
#include "game/core/game_manager.h"
#include "game/core/shapes.h"
#include "game/puzzles/clocks/dial.h"
#include "game/puzzles/clocks/rotate_object.h"

namespace game {

void LoopClock::Start() {
    audioManager = world().FindObjectOfType<AudioManager>();
    steps = world().FindObjectsOfType<LoopClockStep>();
    rotateObject = GetComponent<RotateObject>();
    if (background) background->SetLocalPosition({upPos.x, upPos.y, 0});
    // The dial lives on this object, so the listener cannot outlive this component.
    if (rotateObject) rotateObject->onButtonUp.Add([this] { Content(); });
    targetPos = upPos;
    startAngle = gameObject()->LocalEulerAngles();
    startString = currentString;
}

void LoopClock::Update() {
    GettingPos();
    if (rotateObject) currentAngle = rotateObject->targetAngle;
    if (Completed() && !isComplete) {
        if (audioManager) audioManager->Play("Curtain");
        isComplete = true;
        targetPos = downPos;
        if (GameManager* manager = GameManager::instance) manager->LevelIsCompleted();
    }
}

bool LoopClock::Completed() const {
    for (const LoopClockStep* s : steps)
        if (!s->isActive) return false;
    return true;
}

void LoopClock::Content() { checks.Start(*this, CheckNum()); }

engine::Routine LoopClock::CheckNum() {
    co_await engine::Seconds(0.1f);
    // An angle without a letter keeps the letter of the last check, which is judged again.
    if (std::string letter = PositionLetter(currentAngle); !letter.empty()) currentString = letter;
    engine::GetLog().Info("CurrentString" + currentString);
    CheckStep();
}

void LoopClock::CheckStep() {
    for (LoopClockStep* s : steps) {
        if (s->currentStep != currentString) continue;
        if (TargetString == s->currentStep || TargetString.empty()) {
            s->isActive = true;
            TargetString = s->nextStep;
        } else {
            // Out of order: the chain starts afresh after this step, which stays unvisited until
            // the chain comes back to it.
            Restart();
            TargetString = s->nextStep;
            engine::GetLog().Info("Restart!!!");
            Refuse(gameObject());  // the dial that broke the chain shakes
        }
    }
}

void LoopClock::Restart() {
    TargetString.clear();
    for (LoopClockStep* s : steps) s->isActive = false;
}

void LoopClock::ResetLevel() {
    if (isComplete) return;
    if (audioManager) audioManager->Play("ClockTick");
    gameObject()->SetLocalEulerAngles(startAngle);
    if (rotateObject) rotateObject->Restarted();
    checks.StopAll(*this);
    currentString = startString;
    Restart();
}

void LoopClock::GettingPos() { SlideBackground(background, targetPos, 3); }

void LoopClock::GetPos(engine::Vec2 target) { targetPos = target; }

void LoopClockStepImages::Start() {
    audioManager = world().FindObjectOfType<AudioManager>();
    loopClock = world().FindObjectOfType<LoopClock>();
    rotateObject = world().FindObjectOfType<RotateObject>();
    // The panel and the dial end with their scene; the listener never outlives the panel.
    if (rotateObject) rotateObject->onButtonUp.Add([this] { Calculate(); });
    targetPos = downPos;  // the background is not placed: it slides from where the scene put it
}

void LoopClockStepImages::Update() { GettingPos(); }

void LoopClockStepImages::Calculate() { changes.Start(*this, IChangeImage()); }

bool LoopClockStepImages::LevelComplete() const { return loopClock && loopClock->isComplete; }

engine::Routine LoopClockStepImages::IChangeImage() {
    co_await engine::Seconds(0.2f);
    if (LevelComplete()) co_return;
    targetPos = upPos;
    if (audioManager) audioManager->Play("Dot");
    co_await engine::Seconds(0.5f);
    if (audioManager) audioManager->Play("Dot");
    ChangeImage();
    targetPos = downPos;
}

void LoopClockStepImages::ChangeImage() {
    const std::string letter = loopClock ? loopClock->currentString : std::string();
    // The six positions of a six-position dial, clockwise from twelve.
    ShowOnly(letter == "A"   ? step1
             : letter == "C" ? step3
             : letter == "E" ? step4
             : letter == "G" ? step5
             : letter == "I" ? step6
             : letter == "K" ? step2
                             : nullptr);
}

void LoopClockStepImages::ShowOnly(engine::Object* picture) {
    for (engine::Object* p : {step1, step2, step3, step4, step5, step6})
        if (p) p->SetActive(false);
    if (picture) picture->SetActive(true);
}

void LoopClockStepImages::Reseted() {
    if (LevelComplete()) return;  // the level's restart does nothing then either
    changes.StopAll(*this);
    changes.Start(*this, IReseted());
}

engine::Routine LoopClockStepImages::IReseted() {
    co_await engine::Seconds(0.2f);
    if (LevelComplete()) co_return;
    targetPos = upPos;
    if (audioManager) audioManager->Play("Dot");
    co_await engine::Seconds(0.5f);
    if (audioManager) audioManager->Play("Dot");
    ShowOnly(step3);
    targetPos = downPos;
}

void LoopClockStepImages::GettingPos() { SlideBackground(stepBackground, targetPos, 6); }

void LoopClockStepImages::GetPos(engine::Vec2 target) { targetPos = target; }

}  // namespace game
