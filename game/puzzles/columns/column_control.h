// Column blocks: a column of slots whose top block is picked up by a tap and dropped on another
// column, and the controller that knows whether a block is held.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Object;
class Shape2D;
}  // namespace engine

namespace game {

class AudioManager;
class ColumnCheckPoint;
class ColumnCheckPoints;
class ColumnController;

class ColumnControl : public engine::Component {
public:
    std::vector<ColumnCheckPoint*> points;  // this object and below; index 0 is the top slot
    engine::Object* background = nullptr;
    engine::Vec2 upPos;    // the background's local point while not selected
    engine::Vec2 downPos;  // ... while selected, and on every column once solved
    bool isActive = false;
    bool isEmpty = false;                    // the top slot is free: the column has room
    int firstEmptyBlockValue = 10;           // value of the topmost block; 10 with none
    ColumnCheckPoint* emptyPoint = nullptr;  // the lowest free slot, where a drop lands
    engine::Object* activeBlock = nullptr;   // the block this column has picked up

    void Start() override;
    void Update() override;

    void GettingPos();
    void GetPos(engine::Vec2 target) { targetPos = target; }
    void SetActiveColon();
    void IsEmpty();
    void FindEmptyPoint();
    void FindEmptyPointValue();
    void FindFirstBlock();
    void DisactiveColon();

private:
    void TapColumn();

    engine::Vec2 targetPos;
    ColumnController* colonsController = nullptr;
    ColumnCheckPoints* checkPoints = nullptr;
    engine::Shape2D* col2D = nullptr;
    AudioManager* audioManager = nullptr;
};

class ColumnController : public engine::Component {
public:
    bool anyActiveColon = false;
    engine::Object* activeBlock = nullptr;  // the block being moved
    int activeBlockValue = 0;               // its value; 0 with none

    void Start() override;
    void Update() override { IsAllColumnActive(); }

    void IsAllColumnActive();
    void DisactiveColumns();
    // Every column deselected and nothing held, at once: what the restart needs, so that a tap in
    // the next frame, before or after this component's own step, finds nothing to drop.
    void DropNothing();

private:
    std::vector<ColumnControl*> colonControls;
};

}  // namespace game
