// The rotate clock: every release of the dial on the same object adds the position letter of its
// snapped position to a record; the level is solved once the record holds the target letters
// consecutively, anywhere in it.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "game/puzzles/pending_routines.h"

namespace engine {
class Object;
}  // namespace engine

namespace game {

class AudioManager;
class RotateObject;

class RotateClock : public engine::Component {
public:
    engine::Object* background = nullptr;
    RotateObject* rotateObject = nullptr;  // the dial on this object, taken at scene start
    engine::Vec2 upPos;                    // the background's local point while played
    engine::Vec2 downPos;                  // ... and once the level is solved
    engine::Vec3 startAngle;  // the dial's local rotation at scene start, the restart target
    float currentAngle = 0;   // the dial's snapped position, copied every frame
    bool isComplete = false;
    std::string TargetString;   // the letters to find, in order (non-empty)
    std::string currentString;  // the letters of every release since start or restart

    void Start() override;
    void Update() override;

    void Content();
    engine::Routine CheckNum();
    // Bound to the level's restart control; does nothing once the level is solved. The dial
    // turns back, a drag under way ends, and a release's letter still waiting is dropped: it
    // would be written into the emptied record.
    void Restart();
    void GettingPos();
    void GetPos(engine::Vec2 target);

private:
    AudioManager* audioManager = nullptr;
    engine::Vec2 targetPos;
    PendingRoutines checks;
};

}  // namespace game
