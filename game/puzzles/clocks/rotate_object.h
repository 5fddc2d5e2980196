// The dial of the dial puzzles: dragged around its centre, it ticks while it turns and, let go,
// snaps to the nearest of its system's positions, ticks once more and notifies its listeners.
#pragma once

#include "engine/action.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {
class Camera;
class Shape2D;
}  // namespace engine

namespace game {

class AudioManager;
class RotateClock;

class RotateObject : public engine::Component {
public:
    // The snap systems, by their number of positions.
    enum class step { Four = 0, Five = 1, Six = 2, Eight = 3, Nine = 4, Twelve = 5 };

    // The snapped position, clockwise; the scene's value is the starting position.
    float targetAngle = 0;
    float angleZ = 0;         // the clockwise reading in this frame
    float counter = 0;        // degrees turned since the last tick
    float limitCounter = 30;  // degrees per tick; each release sets the system's step angle
    float lastEuler = 0;      // world z in the previous frame
    bool isOverlap = false;   // from an accepted press until the release
    // Called after every release snap, in order of registration; listeners add themselves at
    // scene start.
    engine::ActionList onButtonUp;
    step Step = step::Four;

    void Start() override;
    void Update() override;

    void SetAngle();
    void FourSystem();
    void FiveSystem();
    void SixSystem();
    void EightSystem();
    void NineSystem();
    void TwelveSystem();
    void SetArrowPos();
    engine::Routine ResetCounter();
    void ClickSound();
    // The level's restart turned the dial back: a drag under way ends there, so its release snaps
    // nothing and notifies no one, and the snapped position is the starting one again. The tick
    // counter is left alone: it hears the jump back in its next step.
    void Restarted();

private:
    engine::Camera* myCam = nullptr;
    AudioManager* audioManager = nullptr;
    RotateClock* rotateClock = nullptr;
    engine::Shape2D* col2D = nullptr;
    engine::Vec3 screenPos;  // the dial's centre on screen, taken at the press
    float angleOffset = 0;   // the dial's orientation minus the pointer's direction at the press
    float z = 0;             // the local rotation z in this frame
    engine::Vec3 v3;         // the pointer's screen offset from `screenPos`
    float angle = 0;         // the pointer's direction around the centre
    engine::Vec3 mouseInWorld;
    float startTargetAngle = 0;  // `targetAngle` as the scene set it
};

// The step angle of a system: 90, 72, 60, 45, 40, 30; 0 for a value outside the enumeration.
float StepAngle(RotateObject::step system);

}  // namespace game
