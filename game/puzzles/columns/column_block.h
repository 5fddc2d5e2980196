// Column blocks: the block that sits in a column's slot, and the marker some scenes carry.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace game {

class ColumnBlock : public engine::Component {
public:
    // Below 10: a check point with no block reads 10, so a larger value would refuse every drop
    // onto an empty column.
    int blockValue = 0;
    // The letter this block adds to the spelled string; "X" would read like an empty slot.
    std::string blockName;
    engine::Vec3 startPosition;  // world position at scene start; the restart puts it back here

    void Start() override;
};

// A marker with no data and no behaviour; scenes may place it on column parts.
class ColumnPoint : public engine::Component {};

}  // namespace game
