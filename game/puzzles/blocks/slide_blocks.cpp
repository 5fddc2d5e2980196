/*
 * Runs the swipe-one-block puzzle and the check that decides when a board is solved. A press or
 * the Tab key chooses a block, a swipe makes it measure its neighbours and jump, and the jump asks
 * the controller to check the board. The controller has each check point look up the block on it,
 * then after a short wait joins the names and compares them with the target. A restart puts the
 * blocks back before it drops pending checks.
 */
#include "game/puzzles/blocks/slide_blocks.h"

#include "engine/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/shapes.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/feedback.h"
#include "game/core/game_manager.h"
#include "game/core/shapes.h"
#include "game/puzzles/blocks/swipe_block.h"

namespace game {

// Null when no object has the tag, so callers test the result before use.
SlideGameControl* FindCheckPointController(const engine::World& world) {
    engine::Object* o = world.FindWithTag("CheckPointController");
    return o ? o->GetComponent<SlideGameControl>() : nullptr;
}

void BlocksRestarted(const engine::World& world) {
    EndDrags(world);
    if (SlideGameControl* control = FindCheckPointController(world)) control->StopChecks();
}

void SlideBlock::Awake() {
    slideBlocks = gameObject()->GetComponentInParent<SlideBlocks>();
    col2D = GetComponent<engine::Shape2D>();
    blocksGame = FindCheckPointController(world());
    isTap = false;
}

void SlideBlock::Start() {
    audioManager = world().FindObjectOfType<AudioManager>();
    startPosition = gameObject()->Position().xy();
    // With the values the scene set: `blocks` is gathered only after this check.
    CheckToPoints();
    // initialPosition has not been read from the object yet; the first Update reads it and places
    // these probes again.
    SetInitialPositions();
    blocks = world().FindGameObjectsWithTag(blockTag);
    SetOffsetVectors();
}

// The order matters: swipes come before the press, so a press arms its block only for later
// frames, and before the release, so a swipe reported in the release frame still finds the block
// armed.
void SlideBlock::Update() {
    engine::Input& input = world().input();
    // 1. Probes around where the block stands now.
    initialPosition = gameObject()->Position().xy();
    SetInitialPositions();
    // 2. This frame's swipe.
    if (swipeBlock) {
        if (swipeBlock->SwipeLeft()) MoveLeft();
        if (swipeBlock->SwipeRight()) MoveRight();
        if (swipeBlock->SwipUp()) MoveUp();
        if (swipeBlock->SwipeDown()) MoveDown();
    }
    // 3. A press arms the block it lands on; the level is asked only on a hit.
    if (input.PointerDown()) {
        SetInitialPositions();
        if (AcceptsTap(col2D)) {
            isTap = true;
            if (slideBlocks) slideBlocks->Select(this);
        }
    }
    // 4. A release disarms it and measures the neighbours afresh.
    //    The end of a key stroke measures afresh too, but keeps a block held under the pointer
    //    armed, so it can be moved again by the keys.
    bool strokeEnded = swipeBlock && swipeBlock->KeyStrokeEnded();
    if (input.PointerUp() || strokeEnded) {
        if (input.PointerUp()) isTap = false;
        // Lowered first because CheckToPoints only raises flags; without this a side once closed
        // would stay closed after the neighbour left.
        ClearFlags();
        if (blocksGame) blocksGame->CheckNames();
        CheckToPoints();
        SetInitialPositions();
    }
}

void SlideBlock::SetInitialPositions() { PlaceProbes(); }

void SlideBlock::Restarted() {
    isTap = false;
    ForgetNeighbours();
}

void SlideBlock::CheckToPoints() {
    for (engine::Object* o : blocks)
        if (o && o->CompareTag("Block")) MarkSidesReaching(*o);
}

bool SlideBlock::ArmedByKeys() const {
    if (!keySelected || !swipeBlock || !swipeBlock->FromKeys()) return false;
    // A scene without a game manager counts as playable.
    return !GameManager::instance || GameManager::instance->Interactable();
}

void SlideBlock::Move(Side side) {
    // Jump trusts the flags, and an earlier jump lowered them all, so the neighbours are measured
    // again before each attempt.
    CheckToPoints();
    if (!isTap && !ArmedByKeys()) return;
    if (!Jump(side)) {
        // Against a neighbour or the board's edge: the block shakes where it stands.
        if (PlayAllowed()) Refuse(gameObject());
        // A refused move leaves the board as it was, so it starts no check and plays no sound.
        return;
    }
    if (blocksGame) blocksGame->CheckNames();
    if (audioManager) audioManager->Play("Swipe");
}

void SlideBlocks::Start() {
    allChildren = gameObject()->GetComponentsInChildren<SlideBlock>();
    audioManager = world().FindObjectOfType<AudioManager>();
}

void SlideBlocks::Update() {
    // Tab picks the next block, Shift+Tab (which comes with a plain Tab) the one before.
    engine::Input& input = world().input();
    const bool back = input.TakeKeyDown("Shift+Tab");
    // Tab is asked before `back` is tested, so the plain Tab that accompanies Shift+Tab is taken
    // in the same frame.
    if (allChildren.empty() || !(input.TakeKeyDown("Tab") || back)) return;
    const size_t n = allChildren.size();
    // The choice when no block is picked yet: the first for Tab, the last for Shift+Tab. Otherwise
    // the loop wraps round: with three blocks, back from 0 gives (0 + 3 - 1) % 3 = 2. Adding n
    // first keeps the unsigned index from going below zero.
    size_t next = back ? n - 1 : 0;
    for (size_t i = 0; i < n; ++i)
        if (allChildren[i]->keySelected) next = back ? (i + n - 1) % n : (i + 1) % n;
    Select(allChildren[next]);
}

// Visits all the blocks, so at most one stays picked and the previous mark is hidden.
void SlideBlocks::Select(SlideBlock* block) {
    for (SlideBlock* b : allChildren) {
        b->keySelected = b == block;
        if (b->selectedMark) b->selectedMark->SetActive(b->keySelected);
    }
}

void SlideBlocks::ResetPosition() {
    if (GameManager::instance && GameManager::instance->isLevelCompleted) return;
    if (audioManager) audioManager->Play("Swipe");
    for (SlideBlock* b : allChildren)
        b->gameObject()->SetPosition({b->startPosition.x, b->startPosition.y, 0});
    // Must follow the repositioning, since each block reads its position back to place its probes.
    for (SlideBlock* b : allChildren) b->Restarted();
    BlocksRestarted(world());
}

void SlideCheckPoint::Start() {
    gos = world().FindGameObjectsWithTag("Block");
    FindClosestEnemy();
}

// A block 0.5 away gives 0.25 and counts; one a full unit away gives 1 and does not. Depth is part
// of the distance, so a point whose z differs much from the blocks' z finds none.
engine::Object* SlideCheckPoint::FindClosestEnemy() {
    closest = nullptr;
    float best = 0.5f;  // squared world units
    engine::Vec3 here = gameObject()->Position();
    for (engine::Object* o : gos) {
        if (!o) continue;
        diff = o->Position() - here;
        curDistance = diff.x * diff.x + diff.y * diff.y + diff.z * diff.z;
        if (curDistance < best) {
            closest = o;
            best = curDistance;
        }
    }
    // An empty point still adds its "-X" to the joined string, so a target for a board with
    // uncovered points has to contain it.
    currentName = closest ? closest->Name() : "-X";
    return closest;
}

void SlideGameControl::Awake() {
    blockCheckPoints = gameObject()->GetComponentsInChildren<SlideCheckPoint>();
}

void SlideGameControl::CheckNames() {
    CheckBlocksName();
    completeString = "";
    checks.Start(*this, CheckBlockNames());
}

void SlideGameControl::CheckBlocksName() {
    for (SlideCheckPoint* p : blockCheckPoints) p->FindClosestEnemy();
}

// The names are read after the wait, so a refresh made by another move in the meantime is what
// gets compared.
engine::Routine SlideGameControl::CheckBlockNames() {
    co_await engine::Seconds(0.1f);
    // Cleared again so that these names are not appended to any left by another check during the
    // wait.
    completeString.clear();
    for (SlideCheckPoint* p : blockCheckPoints) completeString += p->currentName;
    GameManager* manager = GameManager::instance;
    // Started through `checks` as well, so a restart within the second wait also cancels the
    // completion report.
    if (completeString == targetString && manager && !manager->isLevelCompleted)
        checks.Start(*this, LevelCompleted());
}

engine::Routine SlideGameControl::LevelCompleted() {
    engine::GetLog().Info("Level Complete");
    co_await engine::Seconds(0.1f);
    // Looked up again after the wait rather than kept from before it, as the instance may have
    // changed.
    if (GameManager* manager = GameManager::instance) manager->LevelIsCompleted();
}

}  // namespace game
