// The player pusher: a player piece moved one step per stroke of the raw axes (arrow keys, WASD)
// or per swipe of the pointer or a finger.
// Walls stop it; a row of blocks in its way is pushed along from its far end as long as that end
// is free. A block at rest on a cross turns red. No completion, no sound.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Object;
}

namespace game {

class Player;
class SwipeBlock;

class PusherControl : public engine::Component {
public:
    Player* m_Player = nullptr;
    float stepValue = 0;  // one step, world units; above 1, or a full stroke cannot move
    engine::Vec2 step;    // the last input: axes × stepValue
    bool m_ReadyForInput = false;

    void Start() override;
    void Update() override;

private:
    // One step of the player, answered by a shake when it cannot be made.
    void Walk(engine::Vec2 direction);
    // The per-frame diagnostic lines ("Step...", "True") are written only when they differ from
    // the last one of their kind, so a held or resting stroke does not flood the log.
    void Trace(std::string& last, const std::string& line);
    std::string lastStepLine, lastReadyLine;
    SwipeBlock* swipeBlock = nullptr;  // the scene's swipe input, when it has one
};

class Player : public engine::Component {
public:
    std::vector<engine::Object*> walls;  // every object tagged "Barrier"
    std::vector<engine::Object*> boxes;  // every object tagged "Block"

    void Start() override;

    // Moves by `direction` reduced to one axis (a diagonal moves horizontally); true when it moved.
    bool Move(engine::Vec2 direction);

private:
    bool Blocked(engine::Vec3 position, engine::Vec2 direction);
};

class PushSlideBlock : public engine::Component {
public:
    bool onCrox = false;  // resting exactly on a cross; nothing reads it

    bool Move(engine::Vec2 direction);

private:
    bool BoxBlocked(engine::Vec3 position, engine::Vec2 direction);
    void CrossTest();
};

// The text form of a vector in the diagnostic lines: "(1.00, 0.00)".
std::string VectorText(engine::Vec2 v);

}  // namespace game
