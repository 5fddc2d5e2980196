// What the slide, go-slide and pusher blocks share: four side probes one `offset` from the block's
// centre that look for neighbours, the board's bound, and the one-cell jump; and the coincidence
// of two grid positions used by the box push.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Object;
}

namespace game {

enum class Side { Left, Right, Up, Down };

// Two positions are the same cell when their squared 2D distance is below the engine's tolerance
// for equal 2D vectors (about 1e-5 units apart); z is ignored.
bool Coincide(engine::Vec2 a, engine::Vec2 b);

class SideProbeBlock : public engine::Component {
public:
    float clampRange = 1.5f;  // the board's half-extent on both axes, world units
    float offset = 0;         // centre to probe; equal to `step` so a probe guards the next cell
    float calibreOffset = 0;  // a probe's radius; below `offset`, or a block reaches itself
    float step = 0;           // one move, world units
    bool isLeftFull = false, isRightFull = false, isUpFull = false, isDownFull = false;
    engine::Vec2 leftSide, rightSide, upSide, downSide;
    engine::Vec2 leftSideOffset, rightSideOffset, upSideOffset, downSideOffset;

    // After a restart put the block back: no flag of where it stood before, the probes round where
    // it stands now.
    void ForgetNeighbours();
    // An undo put the blocks back: as after a restart, no flag of where they stood before.
    void OnStateRestored() override { ForgetNeighbours(); }

protected:
    // Puts every probe at `initialPosition` plus its offset vector.
    void PlaceProbes();
    // The offset vectors from `offset`: (−offset, 0), (offset, 0), (0, offset), (0, −offset).
    void SetOffsetVectors();
    // A probe reaches an object whose 2D centre lies closer than `calibreOffset` (strictly).
    bool Reaches(engine::Vec2 probe, const engine::Object& object) const;
    // Raises the flag of every side whose probe reaches `object`.
    void MarkSidesReaching(const engine::Object& object);
    // Moves each probe that reaches `object` one offset further out; all four are measured first.
    void AdvanceProbesPast(const engine::Object& object);
    void ClearFlags();
    bool& Flag(Side side);
    // The jump of a move: stops when the side's flag is up or the block already stands on or
    // beyond the bound on that side; otherwise the block jumps `step` (z becomes 0). True if moved.
    // A block that jumped knows none of its new neighbours yet: its flags are lowered and its
    // probes put round the new cell, so that its next move, even in the same press (a key stroke
    // while the pointer is still down), is judged where it now stands.
    bool Jump(Side side);

    engine::Vec2 initialPosition;  // the block's position as last read
    engine::Vec2 targetPosition;   // the displacement of the last move
};

}  // namespace game
