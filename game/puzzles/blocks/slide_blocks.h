// Slide blocks: a block pressed and swiped in the same press jumps one cell, unless a block stands
// in that cell or it already stands on the board's edge. The check points read the names of the
// blocks on them; the level is solved when they spell the target string. The check points and their
// controller serve the go-slide and pusher blocks too.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "game/puzzles/blocks/side_probes.h"
#include "game/puzzles/pending_routines.h"

namespace engine {
class Object;
class Shape2D;
}  // namespace engine

namespace game {

class AudioManager;
class SlideBlocks;
class SlideGameControl;
class SwipeBlock;

class SlideBlock : public SideProbeBlock {
public:
    SwipeBlock* swipeBlock = nullptr;
    SlideGameControl* blocksGame = nullptr;
    std::vector<engine::Object*> blocks;  // every object tagged `blockTag`, itself included
    engine::Vec2 startPosition;           // the restart target
    engine::Shape2D* col2D = nullptr;
    bool isTap = false;  // the current press began on this block while the level was playable
    // clampRange, offset, calibreOffset, step: SideProbeBlock.
    std::string blockTag = "Block";
    // The side flags, probes and offset vectors: SideProbeBlock.
    // For play by keys: the block the arrow keys move (picked by Tab or by a press on it), and
    // the mark shown on it while it is picked.
    bool keySelected = false;
    engine::Object* selectedMark = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetInitialPositions();
    // Raises the flag of each side whose probe reaches an object tagged "Block" (the literal, not
    // `blockTag`). Only a release of the pointer lowers them.
    void CheckToPoints();
    void MoveLeft() { Move(Side::Left); }
    void MoveRight() { Move(Side::Right); }
    void MoveUp() { Move(Side::Up); }
    void MoveDown() { Move(Side::Down); }
    // The restart put the block back: disarmed, and its neighbours unknown as at the start.
    void Restarted();

private:
    void Move(Side side);
    // A key swipe moves the picked block while the level is playable.
    bool ArmedByKeys() const;
    AudioManager* audioManager = nullptr;
    SlideBlocks* slideBlocks = nullptr;
};

class SlideBlocks : public engine::Component {
public:
    std::vector<SlideBlock*> allChildren;

    void Start() override;
    // Tab picks the next block for the arrow keys.
    void Update() override;
    // The level's restart: every block back to where it started, disarmed, with no side closed by
    // where it stood before, and no check of the old board still pending. Nothing once the level
    // is solved.
    void ResetPosition();
    // Makes `block` the one the arrow keys move, and shows its mark.
    void Select(SlideBlock* block);

private:
    AudioManager* audioManager = nullptr;
};

class SlideCheckPoint : public engine::Component {
public:
    std::string currentName = "-X";     // the name of the block on the point, or "-X"
    engine::Object* closest = nullptr;  // that block
    std::vector<engine::Object*> gos;   // every object tagged "Block"

    void Start() override;
    // The block whose centre lies closest within √0.5 world units (ties: the earlier in `gos`).
    engine::Object* FindClosestEnemy();

private:
    float curDistance = 0;
    engine::Vec3 diff;
};

class SlideGameControl : public engine::Component {
public:
    // In hierarchy order: the reading order of the name string.
    std::vector<SlideCheckPoint*> blockCheckPoints;
    std::string completeString;
    std::string targetString;

    void Awake() override;
    // Refreshes the check points and, 0.1 s later, compares their names with the target; the
    // level is reported 0.1 s after a match. Every block calls it after each move and release.
    void CheckNames();
    void CheckBlocksName();
    // A restart: the checks started for the old board end unfinished.
    void StopChecks() { checks.StopAll(*this); }

private:
    engine::Routine CheckBlockNames();
    engine::Routine LevelCompleted();
    PendingRoutines checks;
};

// What the restart of a slide, go-slide or pusher level does once its blocks stand where they
// started: the drag under way swipes nothing more, and no check of the old board goes on.
void BlocksRestarted(const engine::World& world);

// The `SlideGameControl` on the object tagged "CheckPointController", or none.
SlideGameControl* FindCheckPointController(const engine::World& world);

}  // namespace game
