#include "game/puzzles/blocks/go_slide_blocks.h"

#include "engine/input.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/feedback.h"
#include "game/core/game_manager.h"
#include "game/puzzles/blocks/slide_blocks.h"
#include "game/puzzles/blocks/swipe_block.h"

namespace game {

namespace {
bool Playable() {
    // No controller (a scene outside the levels): nothing to refuse the move.
    return !GameManager::instance || GameManager::instance->Interactable();
}
}  // namespace

void GoSlideBlock::Awake() { blocksGame = FindCheckPointController(world()); }

void GoSlideBlock::Start() {
    audioManager = world().FindObjectOfType<AudioManager>();
    startPosition = gameObject()->Position().xy();
    // With the values the scene set: the lists are gathered only after this check.
    CheckToBarriers();
    SetInitialPositions();
    blocks = world().FindGameObjectsWithTag(blockTag);
    barriers = world().FindGameObjectsWithTag("Barrier");
    SetOffsetVectors();
}

void GoSlideBlock::Update() {
    // 1. Probes from where the block stands at the start of its own step.
    initialPosition = gameObject()->Position().xy();
    SetInitialPositions();
    CheckToBarriers();
    // 2. This frame's swipe moves every block; each plays the sound, moved or not.
    if (swipeBlock) {
        if (swipeBlock->SwipeLeft() && Playable()) {
            MoveLeft();
            if (audioManager) audioManager->Play("Swipe");
        }
        if (swipeBlock->SwipeRight() && Playable()) {
            MoveRight();
            if (audioManager) audioManager->Play("Swipe");
        }
        if (swipeBlock->SwipUp() && Playable()) {
            MoveUp();
            if (audioManager) audioManager->Play("Swipe");
        }
        if (swipeBlock->SwipeDown() && Playable()) {
            MoveDown();
            if (audioManager) audioManager->Play("Swipe");
        }
    }
    // 3. A release (or the end of a key stroke) opens the sides again and checks the names.
    if (world().input().PointerUp() || (swipeBlock && swipeBlock->KeyStrokeEnded())) {
        ClearFlags();
        if (blocksGame) blocksGame->CheckNames();
    }
}

void GoSlideBlock::SetInitialPositions() {
    PlaceProbes();
    for (engine::Object* o : blocks)
        if (o && o->CompareTag("Block")) AdvanceProbesPast(*o);
}

void GoSlideBlock::CheckToBarriers() {
    for (engine::Object* o : barriers)
        if (o && o->CompareTag("Barrier")) MarkSidesReaching(*o);
}

void GoSlideBlock::Move(Side side) {
    if (!Jump(side)) {
        // Every block takes the swipe: one that cannot go shakes where it stands.
        Refuse(gameObject());
        return;
    }
    if (blocksGame) blocksGame->CheckNames();
}

void GoSlideBlocks::Start() {
    gos = gameObject()->GetComponentsInChildren<GoSlideBlock>();
    audioManager = world().FindObjectOfType<AudioManager>();
}

void GoSlideBlocks::Restart() {
    if (GameManager::instance && GameManager::instance->isLevelCompleted) return;
    if (audioManager) audioManager->Play("Swipe");
    for (GoSlideBlock* b : gos)
        b->gameObject()->SetPosition({b->startPosition.x, b->startPosition.y, 0});
    for (GoSlideBlock* b : gos) b->ForgetNeighbours();
    BlocksRestarted(world());
}

}  // namespace game
