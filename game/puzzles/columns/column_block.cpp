/*
 * Records where a block stands at scene start, so that ColumnCheckPoints::Restart can put it back.
 */
#include "game/puzzles/columns/column_block.h"

#include "engine/object.h"

namespace game {

void ColumnBlock::Start() { startPosition = gameObject()->Position(); }

}  // namespace game
