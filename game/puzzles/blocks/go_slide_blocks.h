// Go-slide blocks: every swipe moves every block one cell, wherever the swipe starts. Barriers stop
// blocks, and a block looks past the blocks in front of it, so a row pressed against a barrier
// keeps its shape. Judged by the check points of the slide blocks.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "game/puzzles/blocks/side_probes.h"

namespace engine {
class Object;
}

namespace game {

class AudioManager;
class SlideGameControl;
class SwipeBlock;

class GoSlideBlock : public SideProbeBlock {
public:
    SwipeBlock* swipeBlock = nullptr;
    SlideGameControl* blocksGame = nullptr;
    std::vector<engine::Object*> blocks;    // every object tagged `blockTag`, itself included
    std::vector<engine::Object*> barriers;  // every object tagged "Barrier"
    engine::Vec2 startPosition;             // the restart target
    // clampRange, offset, calibreOffset, step: SideProbeBlock.
    std::string blockTag = "Block";
    // The side flags (closed by a barrier), probes and offset vectors: SideProbeBlock.

    void Awake() override;
    void Start() override;
    void Update() override;

    // Places the probes, then lets each one pass the blocks it meets, one pass over `blocks` in
    // list order: a probe passes a run of blocks whole only when the run is listed nearest first.
    void SetInitialPositions();
    void CheckToBarriers();
    void MoveLeft() { Move(Side::Left); }
    void MoveRight() { Move(Side::Right); }
    void MoveUp() { Move(Side::Up); }
    void MoveDown() { Move(Side::Down); }

private:
    void Move(Side side);
    AudioManager* audioManager = nullptr;
};

class GoSlideBlocks : public engine::Component {
public:
    std::vector<GoSlideBlock*> gos;

    void Start() override;
    // The level's restart: every block back, no side closed by where it stood before, no check of
    // the old board pending; nothing once the level is solved. No new check is run.
    void Restart();

private:
    AudioManager* audioManager = nullptr;
};

}  // namespace game
