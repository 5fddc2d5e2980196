// Loop dots: the dots must be switched on along one hidden chain, each dot naming the next. The
// first tap of a chain is free; then only the named dot may be tapped, and each correct tap shows
// a clue about the next one. Any other tap switches every dot off.
#pragma once

#include <string>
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
class LoopDots;

class LoopDot : public engine::Component {
public:
    // The clue a correct tap shows about the next dot.
    enum class dotFunctions {
        openNext = 0,          // the next dot's background slides to the on point and stays
        openCloseNext = 1,     // ... and back to the off point 0.4 s later
        allCloseOpenNext = 2,  // every background to the off point, then lit ones and the next
        allOpenOpenNext = 3,   // every background to the on point, then back but lit and next
    };

    std::string nextDotName;     // object name of the dot that must follow this one
    std::string currentDotName;  // own object name, taken at scene start
    dotFunctions DotFunctions = dotFunctions::openNext;
    bool isActive = false;
    engine::Object* nextDotImage = nullptr;  // the object named nextDotName
    engine::Object* blueBackground = nullptr;
    engine::Vec2 upPos;    // the background's local point while off
    engine::Vec2 downPos;  // ... and while on
    // Where the background heads; other dots' clues write it too, so it may show a dot that is off
    // as on, or a lit one as off, for a moment.
    engine::Vec2 targetPos;
    LoopDots* loopDots = nullptr;
    std::vector<LoopDot*> dots;  // every loop dot of the scene

    void Start() override;
    void Update() override;

    bool Clickable() const;
    void RunFunction();
    void GettingPos();
    // An undo put the board back: the glide aims at the end the background stands at.
    void OnStateRestored() override { targetPos = NearerEnd(blueBackground, upPos, downPos); }
    void GetPos(engine::Vec2 target) { targetPos = target; }

private:
    static constexpr float kSlideSpeed = 8;  // per second

    // The clue sequences read the board again after their wait: a reset or a tap during it shows
    // in their second step, and nothing stops them.
    engine::Routine OpenCloseNextDot(LoopDot* next);
    engine::Routine AllCloseOpenNextDot();
    engine::Routine AllOpenOpenNextDot();
    LoopDot* NextDot() const;

    engine::Shape2D* col2D = nullptr;
    AudioManager* audioManager = nullptr;
};

class LoopDots : public engine::Component {
public:
    std::vector<LoopDot*> allChildren;  // the loop dots on this object and below
    // The dot that must be tapped next; empty: any dot. Starts with its scene value.
    std::string nextDotName;
    bool isCompleted = false;

    void Start() override;
    void Update() override;

    bool CheckDots() const;
    // A wrong tap: every dot off, the chain forgotten, "Wrong" and "Dot" started once per dot.
    void CloseDots();
    // Bound to the level's restart control; does nothing once the level is solved.
    void Restart();

private:
    AudioManager* audioManager = nullptr;
};

}  // namespace game
