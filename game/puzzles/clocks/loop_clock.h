// The loop clock: a chain of dial positions, each naming the one that must follow it. A release
// at the expected position visits its step; a release at another chain position throws the
// visited steps away and starts afresh from there. An image panel beside the dial slides out and
// back after each release and shows a picture of the new position.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "game/puzzles/pending_routines.h"

namespace engine {
class Object;
}  // namespace engine

namespace game {

class AudioManager;
class LoopClockStep;
class RotateObject;

class LoopClock : public engine::Component {
public:
    engine::Object* background = nullptr;
    RotateObject* rotateObject = nullptr;  // the dial on this object, taken at scene start
    engine::Vec2 upPos;                    // the background's local point while played
    engine::Vec2 downPos;                  // ... and once the level is solved
    engine::Vec3 startAngle;  // the dial's local rotation at scene start, the restart target
    float currentAngle = 0;   // the dial's snapped position, copied every frame
    bool isComplete = false;
    std::string currentString;          // the letter found at the last check
    std::string TargetString;           // the letter that must come next; empty: any step may start
    std::vector<LoopClockStep*> steps;  // every step of the scene, in the engine's order

    void Start() override;
    void Update() override;

    void Content();
    engine::Routine CheckNum();
    void CheckStep();
    bool Completed() const;
    // Clears the chain; no sound, the dial stays.
    void Restart();
    // Bound to the level's restart control; does nothing once the level is solved. The dial
    // turns back, a drag under way ends, and a release's check still waiting is dropped: run
    // after the restart, it would visit a step the board does not show.
    void ResetLevel();
    void GettingPos();
    void GetPos(engine::Vec2 target);

private:
    AudioManager* audioManager = nullptr;
    engine::Vec2 targetPos;
    std::string startString;  // `currentString` as the scene set it
    PendingRoutines checks;
};

class LoopClockStep : public engine::Component {
public:
    std::string currentStep;  // this step's position letter
    std::string nextStep;     // the letter of the step that must follow it
    bool isActive = false;    // visited in the current chain
};

class LoopClockStepImages : public engine::Component {
public:
    engine::Vec2 upPos;    // the panel background's away point while the picture changes
    engine::Vec2 downPos;  // ... and its resting point
    engine::Object* step1 = nullptr;
    engine::Object* step2 = nullptr;
    engine::Object* step3 = nullptr;
    engine::Object* step4 = nullptr;
    engine::Object* step5 = nullptr;
    engine::Object* step6 = nullptr;
    engine::Object* stepBackground = nullptr;  // the panel background that slides

    void Start() override;
    void Update() override;

    void Calculate();
    engine::Routine IChangeImage();
    void ChangeImage();
    // Bound to the level's restart control beside LoopClock.ResetLevel; a picture change of a
    // release before the restart is dropped, so the start's picture is the last one shown.
    void Reseted();
    engine::Routine IReseted();
    void GettingPos();
    void GetPos(engine::Vec2 target);

private:
    bool LevelComplete() const;
    void ShowOnly(engine::Object* picture);

    AudioManager* audioManager = nullptr;
    engine::Vec2 targetPos;
    LoopClock* loopClock = nullptr;
    RotateObject* rotateObject = nullptr;
    PendingRoutines changes;
};

}  // namespace game
