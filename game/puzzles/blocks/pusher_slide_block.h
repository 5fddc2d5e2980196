// Pusher blocks: every swipe moves every block one cell unless a barrier stands beside it on that
// side or it stands on the board's edge. Blocks do not stop one another: driven against the same
// barrier they come to share a cell and move as one from then on. Judged by the check points of
// the slide blocks; no sound, no restart of its own.
#pragma once

#include <vector>

#include "engine/math.h"
#include "game/puzzles/blocks/side_probes.h"

namespace engine {
class Object;
}

namespace game {

class SlideGameControl;
class SwipeBlock;

class PusherSlideBlock : public SideProbeBlock {
public:
    SwipeBlock* swipeBlock = nullptr;
    SlideGameControl* blocksGame = nullptr;
    std::vector<engine::Object*> barriers;  // every object tagged "Barrier"
    // clampRange, offset, calibreOffset, step, the side flags, probes and offset vectors:
    // SideProbeBlock.

    void Awake() override;
    void Start() override;
    void Update() override;

    // Here only places the four probes.
    void CheckToPoints();
    // Raises the flag of each side whose probe reaches a barrier.
    void CheckToBarriers();
    void MoveLeft() { Move(Side::Left); }
    void MoveRight() { Move(Side::Right); }
    void MoveUp() { Move(Side::Up); }
    void MoveDown() { Move(Side::Down); }

private:
    void Move(Side side);
};

// The restart of a pusher-block level, on the blocks' parent: every block back to where it stood
// when the scene started, no side closed by where it stood before, its probes round its cell (the
// next step judges the barriers by them), no check of the old board pending. Nothing once the
// level is solved.
class PusherSlideBlocks : public engine::Component {
public:
    std::vector<PusherSlideBlock*> blocks;

    void Start() override;
    void Restart();

private:
    std::vector<engine::Vec2> startPositions;
    class AudioManager* audioManager = nullptr;
};

}  // namespace game
