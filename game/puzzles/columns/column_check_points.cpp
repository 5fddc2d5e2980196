#include "game/puzzles/columns/column_check_points.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/puzzles/columns/column_block.h"
#include "game/puzzles/columns/column_control.h"

namespace game {

void ShowSolved(engine::Object* tab) {
    auto* sprite = tab ? tab->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (sprite) sprite->sprite = "columns/solved";
}

void ColumnCheckPoint::Start() { FindClosestEnemy(); }

void ColumnCheckPoint::Update() { FindClosestEnemy(); }

engine::Object* ColumnCheckPoint::FindClosestEnemy() {
    block = nullptr;
    float best = 0.5f;  // squared world units
    engine::Vec3 here = gameObject()->Position();
    for (engine::Object* candidate : world().FindGameObjectsWithTag("Block")) {
        engine::Vec3 d = candidate->Position() - here;
        float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        if (distance < best) {
            block = candidate;
            best = distance;
        }
    }
    blockValue = 10;
    blockName = "X";
    // A tagged object without a block component stands on the point but carries nothing.
    if (ColumnBlock* b = block ? block->GetComponent<ColumnBlock>() : nullptr) {
        blockValue = b->blockValue;
        blockName = b->blockName;
    }
    return block;
}

void ColumnCheckPoints::Start() {
    audioManager = world().FindObjectOfType<AudioManager>();
    blockCheckPoints = gameObject()->GetComponentsInChildren<ColumnCheckPoint>();
    columnBlocks = world().FindObjectsOfType<ColumnBlock>();
    columns = world().FindObjectsOfType<ColumnControl>();
    controllers = world().FindObjectsOfType<ColumnController>();
    CheckNames();
    isCompleted = false;
}

void ColumnCheckPoints::CheckNames() {
    engine::GetLog().Info("Checked Names");
    completeString = "";
    StartRoutine(CheckBlockNames());
}

engine::Routine ColumnCheckPoints::CheckBlockNames() {
    co_await engine::Seconds(0.1f);
    completeString = "";
    for (ColumnCheckPoint* point : blockCheckPoints) completeString += point->blockName;
    // Several checks may be in flight; each that matches repeats these steps, and the level
    // controller acts on the first only.
    if (targetString == completeString) {
        for (ColumnControl* column : columns) column->GetPos(column->downPos);
        if (audioManager) audioManager->Play("Curtain");
        isCompleted = true;
        if (GameManager* manager = GameManager::instance) manager->LevelIsCompleted();
    }
}

void ColumnCheckPoints::Restart() {
    if (isCompleted) return;
    if (audioManager) audioManager->Play("Swipe");
    // A block still held when the board is put back would otherwise be dropped from wherever its
    // start slot is, even from under another block, leaving a gap in that column. The controller
    // lets go of it too: its own step may come after the next tap's column in the frame.
    for (ColumnControl* column : columns) column->DisactiveColon();
    for (ColumnController* controller : controllers) controller->DropNothing();
    for (ColumnBlock* b : columnBlocks) b->gameObject()->SetPosition(b->startPosition);
    CheckNames();
}

}  // namespace game
