/*
 * Moves blocks between columns with two taps, one to pick up and one to drop. Each ColumnControl
 * works out its free slot and top value from its check points every frame, then handles a tap. The
 * held block and its value are kept in the shared ColumnController, because the column that
 * receives the drop is not the one that picked it up. After a drop, ColumnCheckPoints is asked to
 * read the board again.
 */
#include "game/puzzles/columns/column_control.h"

#include "engine/object.h"
#include "engine/shapes.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/feedback.h"
#include "game/core/shapes.h"
#include "game/puzzles/columns/column_check_points.h"

namespace game {

namespace {
constexpr float kBackgroundSpeed = 8;  // per second
constexpr engine::Vec3 kPickedUpScale{1.1f, 1.1f, 1};
constexpr engine::Vec3 kRestingScale{1, 1, 1};
}  // namespace

void ColumnControl::Start() {
    audioManager = world().FindObjectOfType<AudioManager>();
    col2D = GetComponent<engine::Shape2D>();
    points = gameObject()->GetComponentsInChildren<ColumnCheckPoint>();
    colonsController = gameObject()->GetComponentInParent<ColumnController>();
    checkPoints = world().FindObjectOfType<ColumnCheckPoints>();
    if (background) background->SetLocalPosition({upPos.x, upPos.y, 0});
    targetPos = upPos;
}

void ColumnControl::Update() {
    GettingPos();
    // These three refresh what TapColumn decides on, so they must come before the tap is handled.
    IsEmpty();
    FindEmptyPoint();
    FindEmptyPointValue();
    if (AcceptsTap(col2D)) TapColumn();
}

void ColumnControl::TapColumn() {
    // Deselect.
    if (isActive) {
        DisactiveColon();
        if (audioManager) audioManager->Play("Dot");
        return;
    }
    if (!colonsController) return;
    // Drop: room at the top, and the held block is not larger than this column's top block.
    if (colonsController->anyActiveColon &&
        colonsController->activeBlockValue <= firstEmptyBlockValue && isEmpty) {
        // A held 3 may land on a top block of 3 or 5 but not on a 2; an empty column reads 10 and
        // takes any value below that.
        if (engine::Object* moving = colonsController->activeBlock) {
            if (emptyPoint) moving->SetPosition(emptyPoint->gameObject()->Position());
            moving->SetLocalScale(kRestingScale);
        }
        // This clears the selection in the column the block came from, which this column does not
        // know.
        colonsController->DisactiveColumns();
        colonsController->activeBlock = nullptr;
        colonsController->activeBlockValue = 0;
        if (checkPoints) checkPoints->CheckNames();
        if (audioManager) audioManager->Play("Swipe");
        return;
    }
    // Refused drop: the held block shrinks back where it was; it and the column refusing it shake.
    if (colonsController->anyActiveColon) {
        Refuse({gameObject(), colonsController->activeBlock});
        // The controller keeps its activeBlock and value here. The next pick-up overwrites them.
        colonsController->DisactiveColumns();
        if (audioManager) {
            audioManager->Play("Wrong");
            audioManager->Play("Dot");
        }
        return;
    }
    // Nothing to pick up: no sound, but the empty column shakes.
    if (firstEmptyBlockValue == 10) {
        Refuse(gameObject());
        return;
    }
    // Pick up.
    isActive = true;
    targetPos = downPos;
    // Also hands the block and its value to the controller, where the column tapped next finds
    // them.
    FindFirstBlock();
    if (audioManager) audioManager->Play("Dot");
}

void ColumnControl::GettingPos() {
    // Repeated every frame once the board is solved, which just sets the same sprite again.
    if (checkPoints && checkPoints->isCompleted) ShowSolved(background);
    SlideBackground(background, targetPos, kBackgroundSpeed);
}

// Selects the column without picking up a block, so activeBlock and the controller stay as they
// are.
void ColumnControl::SetActiveColon() {
    isActive = true;
    targetPos = downPos;
}

// Looks at the top slot alone, which relies on blocks being stacked without gaps. A column without
// slots also counts as having room, but a drop there moves nothing, as emptyPoint stays null.
void ColumnControl::IsEmpty() { isEmpty = points.empty() || points.front()->block == nullptr; }

// Searches from the bottom up. In a full column emptyPoint keeps its earlier value, and the
// isEmpty test in TapColumn keeps it from being used.
void ColumnControl::FindEmptyPoint() {
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        if ((*it)->block == nullptr) {
            emptyPoint = *it;
            return;
        }
    }
}

// Despite the name, this takes the value of the topmost occupied slot: with slots reading none, 4,
// 7 from the top, the result is 4.
void ColumnControl::FindEmptyPointValue() {
    for (ColumnCheckPoint* p : points) {
        if (p->block) {
            firstEmptyBlockValue = p->blockValue;
            return;
        }
    }
    firstEmptyBlockValue = 10;
}

// Scans in the same order as FindEmptyPointValue, so the block picked up is the one whose value
// was compared.
void ColumnControl::FindFirstBlock() {
    for (ColumnCheckPoint* p : points) {
        if (!p->block) continue;
        activeBlock = p->block;
        activeBlock->SetLocalScale(kPickedUpScale);
        if (colonsController) {
            colonsController->activeBlock = activeBlock;
            colonsController->activeBlockValue = p->blockValue;
        }
        return;
    }
}

// Can be called on a column that holds nothing: activeBlock is then null and only the tab goes
// back.
void ColumnControl::DisactiveColon() {
    isActive = false;
    if (activeBlock) activeBlock->SetLocalScale(kRestingScale);
    activeBlock = nullptr;
    targetPos = upPos;
}

void ColumnController::Start() {
    colonControls = gameObject()->GetComponentsInChildren<ColumnControl>();
}

// Runs once a frame, so the flag can lag behind a column's isActive. The early return matters: a
// later inactive column would otherwise clear the flag again.
void ColumnController::IsAllColumnActive() {
    for (ColumnControl* column : colonControls) {
        if (column->isActive) {
            anyActiveColon = true;
            return;
        }
        anyActiveColon = false;
    }
}

// Leaves the controller's own record of the held block alone; callers that end the move clear it
// themselves.
void ColumnController::DisactiveColumns() {
    for (ColumnControl* column : colonControls) column->DisactiveColon();
}

void ColumnController::DropNothing() {
    DisactiveColumns();
    anyActiveColon = false;
    activeBlock = nullptr;
    activeBlockValue = 0;
}

}  // namespace game
