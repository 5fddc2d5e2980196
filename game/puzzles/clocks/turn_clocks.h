// Turn clocks: a tap on a hand turns a fixed set of hands by the tapped hand's step. A tenth of a
// second after every press, anywhere on the screen, each hand judges itself by its type; the level
// is solved when every hand counts as set.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {
class Object;
class Shape2D;
}  // namespace engine

namespace game {

class AudioManager;
class TurnClocks;

class TurnClock : public engine::Component {
public:
    enum class gameType { All = 0, Some = 1 };

    engine::Object* background = nullptr;
    engine::Vec2 upPos;        // the background's local point while the puzzle is played
    engine::Vec3 angle;        // the turn a tap gives every hand of `turns`, each in its own frame
    engine::Vec3 targetAngle;  // only z is read, counter-clockwise: a `Some` hand's target
    engine::Vec3 startAngle;   // the local rotation at scene start, the restart target
    float currentAngle = 0;    // the clockwise reading, refreshed every frame
    engine::Vec2 downPos;      // the background's local point once the level is solved
    float z = 0;               // the local rotation z, refreshed every frame
    // Turned by a tap on this hand, in order; may hold this hand, and a hand twice.
    std::vector<TurnClock*> turns;
    bool isActive = false;  // set at the last judgement; only judgements change it
    gameType GameType = gameType::All;

    void Start() override;
    void Update() override;

    engine::Routine Check();
    void CheckComplete();
    void CheckAngle();
    void CheckAllAngle();
    void GettingPos();
    void GetPos(engine::Vec2 target);

private:
    friend class TurnClocks;
    AudioManager* audioManager = nullptr;
    engine::Shape2D* col2D = nullptr;
    TurnClocks* clocks = nullptr;
    // Every hand of the scene in the engine's order, the same list for every hand: its last one
    // is the reference of the `All` hands.
    std::vector<TurnClock*> allClocks;
    engine::Vec2 targetPos;
};

class TurnClocks : public engine::Component {
public:
    std::vector<TurnClock*> clocks;  // every hand on this object and below, at scene start
    bool isComplete = false;

    void Start() override;
    void Update() override;

    bool Completed() const;
    // Bound to the level's restart control; does nothing once the level is solved.
    void Restart();

private:
    AudioManager* audioManager = nullptr;
};

}  // namespace game
