// Box push: the pusher moves one cell per swipe; barriers stop it; a box in its way is pushed one
// cell ahead unless a barrier or another block stands behind it (boxes never push in a chain).
// Solved as soon as every box stands on a check point.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Object;
}

namespace game {

class Box;
class BoxPush;
class SwipeBlock;

class PushController : public engine::Component {
public:
    SwipeBlock* swipeBlock = nullptr;
    BoxPush* boxPush = nullptr;
    float targetValue = 0;  // one step, world units: the pitch of the board's lattice
    engine::Vec2 target;    // the pusher's target of the last swipe
    std::vector<Box*> boxes;

    void Start() override;
    void Update() override;

    // Every box on a check point; a board without boxes counts as solved.
    bool Completed() const;
    // The level's restart: pusher and boxes back; nothing once the level was reported.
    void RestartPos();

private:
    // One swipe's step of the pusher toward `to`, answered when it cannot be made.
    void Push(engine::Vec2 to);

    bool completed = false;
};

class BoxPush : public engine::Component {
public:
    std::vector<engine::Object*> boxes;     // every object tagged "Block"
    std::vector<engine::Object*> barriers;  // every object tagged "Barrier"
    engine::Vec2 startPos;                  // the restart target

    void Start() override;

    // Moves the pusher to `targetPos` unless it is blocked; true when not blocked.
    bool CanMove(engine::Vec2 targetPos);
    // Whether the pusher cannot enter `targetPos`; a box standing there that can move is pushed.
    bool Blocked(engine::Vec2 targetPos);
    // Puts the pusher on `target` with the sound "Swipe", only while the level is playable.
    void Move(engine::Vec2 target);
    void RestartPos();

private:
    class AudioManager* audioManager = nullptr;
};

class Box : public engine::Component {
public:
    std::vector<engine::Object*> boxes;        // every object tagged "Block"
    std::vector<engine::Object*> barriers;     // every object tagged "Barrier"
    std::vector<engine::Object*> checkpoints;  // every object tagged "CheckPoint"
    engine::Vec2 startPos;                     // the restart target

    void Start() override;

    // `targetPos` is the pusher's position minus the pusher's target: the box's own target is its
    // position minus that vector. True when it cannot move; otherwise it has moved.
    bool Blocked(engine::Vec2 targetPos);
    void Move(engine::Vec2 target);
    bool Checked() const;
    void StartPos();
};

}  // namespace game
