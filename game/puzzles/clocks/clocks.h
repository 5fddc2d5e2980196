// Clocks: every tap on a hand turns it by its own step; the level is solved when every hand shows
// its own target reading at once. Shadows copy a hand's rotation.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Object;
class Shape2D;
}  // namespace engine

namespace game {

class AudioManager;
class Clocks;

class Clock : public engine::Component {
public:
    engine::Object* background = nullptr;
    engine::Vec2 upPos;  // the background's local point while the puzzle is played
    engine::Vec3 angle;  // one tap's turn in the hand's own frame; clockwise 30° is (0, 0, -30)
    engine::Vec3 targetAngle;  // only z is read: the target as a clockwise reading
    engine::Vec3 startAngle;   // the local rotation at scene start, the restart target
    float currentAngle = 0;    // the clockwise reading, refreshed every frame
    engine::Vec2 downPos;      // the background's local point once the level is solved
    bool isActive = false;     // the hand shows its target (within 1°, never wrapped)

    void Start() override;
    void Update() override;

    void GettingPos();
    void GetPos(engine::Vec2 target);

private:
    friend class Clocks;
    engine::Shape2D* col2D = nullptr;
    AudioManager* audioManager = nullptr;
    Clocks* clocks = nullptr;
    engine::Vec2 targetPos;
};

class Clocks : public engine::Component {
public:
    std::vector<Clock*> clocks;  // every hand on this object and below, gathered at scene start
    bool isComplete = false;

    void Start() override;
    void Update() override;

    bool Completed() const;
    // Bound to the level's restart control; does nothing once the level is solved.
    void Restart();

private:
    AudioManager* audioManager = nullptr;
};

class ClockShadow : public engine::Component {
public:
    engine::Object* pointer = nullptr;  // the hand whose rotation the shadow copies

    void Update() override;
};

}  // namespace game
