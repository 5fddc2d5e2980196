// None dots: every dot looks off at the start, but some already count as on. A tap flips the
// tapped dot's look and its state together, so those dots look on while they count as off. Once
// every dot counts as on the board lights up and the level is reported complete.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "game/core/restored.h"

namespace engine {
class Object;
class Shape2D;
}  // namespace engine

namespace game {

class AudioManager;
class NoneDots;

class NoneDot : public engine::Component {
public:
    bool isActive = false;     // counts as on; the scene value is the starting state
    bool startActive = false;  // the scene value, kept for the restart
    engine::Object* background = nullptr;
    engine::Vec2 upPos;    // the background's local point while it looks off
    engine::Vec2 downPos;  // ... and while it looks on

    void Start() override;
    void Update() override;

    void GettingPos();
    // An undo put the board back: the glide aims at the end the background stands at.
    void OnStateRestored() override { targetPos = NearerEnd(background, upPos, downPos); }
    // Flips the look as a tap does, leaving the state and playing nothing.
    void ChangeCurtain();
    void GetPos(engine::Vec2 target) { targetPos = target; }

private:
    static constexpr float kSlideSpeed = 6;  // per second

    bool LooksOff() const;

    engine::Vec2 targetPos;  // the look: upPos or downPos
    NoneDots* loops = nullptr;
    engine::Shape2D* col2D = nullptr;
    AudioManager* audioManager = nullptr;
};

class NoneDots : public engine::Component {
public:
    std::vector<NoneDot*> loops;  // the none dots on this object and below
    // Set the moment every dot counts as on: from then the restart is refused and the solving
    // show runs to its end, whatever is tapped meanwhile.
    bool isComplete = false;

    void Start() override;
    void Update() override;

    bool Completed() const;
    // Bound to the level's restart control: the scene's states back, every look off.
    void Restart();

private:
    // 0.8 s after the solve every dot lights with a "Dot"; 0.4 s later the level is complete.
    engine::Routine IComplete();

    AudioManager* audioManager = nullptr;
};

}  // namespace game
