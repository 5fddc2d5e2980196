// The day clock: one hour hand dragged around its centre and snapped to the twelve hours on
// release. A release solves the level when its drag passed the window before twelve, then the
// one around six, then the one before twelve again, and it snaps to the hour of the release
// before it: from any hour but twelve, two full turns.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Camera;
class Object;
class Shape2D;
}  // namespace engine

namespace game {

class AudioManager;

class DayClock : public engine::Component {
public:
    engine::Object* background = nullptr;
    engine::Vec2 upPos;    // the background's local point while the puzzle is played
    engine::Vec2 downPos;  // ... and once the level is solved
    // The hour of the last release, clockwise, a multiple of 30; the scene's value is the first
    // reference hour.
    float targetAngle = 0;
    float angleZ = 0;        // the clockwise reading in this frame
    float startAngle = 0;    // the local rotation z at scene start, the restart target
    float targetA = 0;       // the reference hour the next release must match
    bool firstLab = false;   // passed the window before twelve in this drag count
    bool halfLab = false;    // after that, passed the window around six
    bool secondLab = false;  // after that, passed the window before twelve again
    bool isCompleted = false;
    float counter = 0;        // degrees turned since the last tick
    float limitCounter = 30;  // degrees per tick
    float lastEuler = 0;      // world z in the previous frame
    bool isOverlap = false;   // from an accepted press until the release

    void Start() override;
    void Update() override;

    void SetAngle();
    void SetArrowPos();
    void CalculateTarget();
    void ClickSound();
    // Bound to the level's restart control; does nothing once the level is solved. Ends a drag
    // under way.
    void Restart();
    void GettingPos();
    void GetPos(engine::Vec2 target);

private:
    void LapFlags();

    AudioManager* audioManager = nullptr;
    engine::Vec2 targetPos;
    engine::Camera* myCam = nullptr;
    engine::Shape2D* col2D = nullptr;
    engine::Vec3 screenPos;  // the hand's centre on screen, taken at the press
    float angleOffset = 0;   // the hand's orientation minus the pointer's direction at the press
    float z = 0;             // the local rotation z in this frame
    engine::Vec3 v3;         // the pointer's screen offset from `screenPos`
    float angle = 0;         // the pointer's direction around the centre
    engine::Vec3 mouseInWorld;
};

}  // namespace game
