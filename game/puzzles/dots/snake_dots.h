// Snake dots: dots on a square grid 8.5 world units apart, one of them on from the start. With the
// pointer held the player draws a path: a dot switches on when the pointer is over it and it is a
// grid neighbour of the dot switched on last. The path never enters a lit dot again; the level is
// solved when it has visited every dot.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "game/core/restored.h"

namespace engine {
class Object;
class Shape2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class AudioManager;

class SnakeDot : public engine::Component {
public:
    // The grid's spacing, and how far off a neighbour point a dot may stand and still count.
    static constexpr float kSpacing = 8.5f;
    static constexpr float kReach = 0.3f;

    bool isFirstDot = false;   // on at the start and after a restart
    bool isActive = false;     // on: part of the path
    bool isTouchable = false;  // a neighbour of the path's head
    // World points of the four grid neighbours, taken at scene start.
    engine::Vec2 leftSide, rightSide, upSide, downSide;
    engine::Object* blueBackground = nullptr;
    engine::Vec2 upPos;    // the background's local point while off
    engine::Vec2 downPos;  // ... and while on
    engine::Vec2 targetPos;
    std::vector<SnakeDot*> dots;  // every snake dot of the scene

    void Start() override;
    void Update() override;

    void MarkUntouchable();
    // Makes the dots standing on one of this dot's neighbour points touchable; never the reverse.
    void MarkTouchable();
    void GettingPos();
    // An undo put the board back: the glide aims at the end the background stands at.
    void OnStateRestored() override { targetPos = NearerEnd(blueBackground, upPos, downPos); }
    void CheckFirstDot();
    void BackgroundUncheck() { targetPos = upPos; }
    void GetPos(engine::Vec2 target) { targetPos = target; }
    // The dot the path came from into this one (none for a first dot or a dot off the path),
    // checked against isActive wherever it is read, so a board put back by a restart never shows
    // a stale track.
    const SnakeDot* CameFrom() const { return isActive ? cameFrom : nullptr; }

    // The path's order: where it came from into this dot, and how far along it this dot is. The
    // tracks show it and the next dot entered reads it, so both are held by an undo's snapshot
    // with isActive and isTouchable (the order is not the set of lit dots: two paths through the
    // same dots light different tracks).
    SnakeDot* cameFrom = nullptr;
    int pathStep = 0;

private:
    static constexpr float kSlideSpeed = 4;  // per second

    void Entered();
    bool Neighbours(const SnakeDot& other) const;

    // The accepted tap's held form: the pointer is down over the dot, the dot may be entered, and
    // play is open (asked last).
    bool AcceptsTouch() const;

    engine::Vec2 initialPosition;
    engine::Shape2D* col2D = nullptr;
    AudioManager* audioManager = nullptr;
    // The pointer was held when the level restarted: that drag belongs to the old path and enters
    // no dot, whichever runs first in the frame, the restart or the dot; a new press starts afresh.
    bool heldThroughRestart = false;
    friend class SnakeDots;
};

class SnakeDots : public engine::Component {
public:
    std::vector<SnakeDot*> allChildren;  // the snake dots on this object and below
    bool isCompleted = false;

    void Start() override;
    void Update() override;

    bool CheckDots() const;
    // Bound to the level's restart control: the path back to the first dot (or dots).
    void RestartGame();
    // The path is stuck: the board is not full and no dot may be entered. Only a restart helps.
    bool DeadEnd() const;

private:
    // The dead end's look: the path dims, and the path shakes when it gets stuck and at every
    // press while it stays stuck (a drag from the ringed dot again starts nothing).
    void ShowDeadEnd();

    AudioManager* audioManager = nullptr;
    bool wasStuck = false;                   // looks only, recomputed from the dots every frame
    std::vector<engine::Color> bodyColours;  // the dots' own colours, for the dimmed look
};

// A track between two neighbouring snake dots: it lights, wider and in the path's colour, while
// the path runs along it, and dims with the path at a dead end. Looks only.
class SnakeTrack : public engine::Component {
public:
    SnakeDot* from = nullptr;
    SnakeDot* to = nullptr;

    void Start() override;
    void Update() override;

private:
    engine::SpriteRenderer* sprite = nullptr;
    SnakeDots* snakeDots = nullptr;
    engine::Color offColour;
    engine::Vec2 offSize;
};

}  // namespace game
