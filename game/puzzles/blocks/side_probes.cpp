/*
 * Measures a block's surroundings with four probe points and moves the block one step when the
 * chosen side is open. Placing, marking and jumping all work from initialPosition, which must
 * match the object's position before they run. Flags only accumulate while neighbours are marked,
 * so they have to be cleared before a fresh measurement.
 */
#include "game/puzzles/blocks/side_probes.h"

#include "engine/object.h"

namespace game {

bool Coincide(engine::Vec2 a, engine::Vec2 b) { return (a - b).SqrLength() < 9.99999944e-11f; }

void SideProbeBlock::PlaceProbes() {
    leftSide = initialPosition + leftSideOffset;
    rightSide = initialPosition + rightSideOffset;
    upSide = initialPosition + upSideOffset;
    downSide = initialPosition + downSideOffset;
}

// Changes the vectors only; the probes stay where they are until PlaceProbes runs.
void SideProbeBlock::SetOffsetVectors() {
    leftSideOffset = {-offset, 0};
    rightSideOffset = {offset, 0};
    upSideOffset = {0, offset};
    downSideOffset = {0, -offset};
}

bool SideProbeBlock::Reaches(engine::Vec2 probe, const engine::Object& object) const {
    return (probe - object.Position().xy()).Length() < calibreOffset;
}

void SideProbeBlock::MarkSidesReaching(const engine::Object& object) {
    if (Reaches(leftSide, object)) isLeftFull = true;
    if (Reaches(rightSide, object)) isRightFull = true;
    if (Reaches(upSide, object)) isUpFull = true;
    if (Reaches(downSide, object)) isDownFull = true;
}

// With offset 1 and neighbours at 1 and 2 to the right, the list order 1, 2 takes the right probe
// from 1 to 3; the order 2, 1 leaves it at 2, on the farther neighbour.
void SideProbeBlock::AdvanceProbesPast(const engine::Object& object) {
    bool left = Reaches(leftSide, object), right = Reaches(rightSide, object);
    bool up = Reaches(upSide, object), down = Reaches(downSide, object);
    if (left) leftSide = leftSide + leftSideOffset;
    if (right) rightSide = rightSide + rightSideOffset;
    if (up) upSide = upSide + upSideOffset;
    if (down) downSide = downSide + downSideOffset;
}

void SideProbeBlock::ClearFlags() { isLeftFull = isRightFull = isUpFull = isDownFull = false; }

bool& SideProbeBlock::Flag(Side side) {
    switch (side) {
        case Side::Left:
            return isLeftFull;
        case Side::Right:
            return isRightFull;
        case Side::Up:
            return isUpFull;
        case Side::Down:
            break;
    }
    return isDownFull;
}

bool SideProbeBlock::Jump(Side side) {
    if (Flag(side)) return false;
    engine::Vec3 p = gameObject()->Position();
    // The bound is tested before the move, so a block just inside it may end beyond it.
    bool inBounds = side == Side::Left    ? p.x > -clampRange
                    : side == Side::Right ? p.x < clampRange
                    : side == Side::Up    ? p.y < clampRange
                                          : p.y > -clampRange;
    // With clampRange 1.5 and step 1, a block at x 0.5 may jump right to 1.5; there 1.5 < 1.5
    // fails and it stays.
    if (!inBounds) return false;
    targetPosition = side == Side::Left    ? engine::Vec2{-step, 0}
                     : side == Side::Right ? engine::Vec2{step, 0}
                     : side == Side::Up    ? engine::Vec2{0, step}
                                           : engine::Vec2{0, -step};
    // Counted from initialPosition, not from the position just read, so a stale value would send
    // the block off from its old cell.
    engine::Vec2 to = initialPosition + targetPosition;
    gameObject()->SetPosition({to.x, to.y, 0});
    initialPosition = to;
    ClearFlags();
    PlaceProbes();
    return true;
}

void SideProbeBlock::ForgetNeighbours() {
    // Read back first, because PlaceProbes works from it; the caller must already have moved the
    // object.
    initialPosition = gameObject()->Position().xy();
    ClearFlags();
    PlaceProbes();
}

}  // namespace game
