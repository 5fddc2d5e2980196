#include "game/puzzles/blocks/pusher_slide_block.h"

#include "engine/input.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/feedback.h"
#include "game/core/game_manager.h"
#include "game/core/shapes.h"
#include "game/puzzles/blocks/slide_blocks.h"
#include "game/puzzles/blocks/swipe_block.h"

namespace game {

void PusherSlideBlock::Awake() { blocksGame = FindCheckPointController(world()); }

void PusherSlideBlock::Start() {
    // With the values the scene set: the barriers are gathered only after this check.
    CheckToPoints();
    CheckToBarriers();
    barriers = world().FindGameObjectsWithTag("Barrier");
    SetOffsetVectors();
}

void PusherSlideBlock::Update() {
    // 1. Where the block stands now.
    initialPosition = gameObject()->Position().xy();
    // 2. Barriers, with the probes placed last frame.
    CheckToBarriers();
    // 3. Probes around the block.
    CheckToPoints();
    // 4. Every swipe moves every block, playable or not.
    if (swipeBlock) {
        if (swipeBlock->SwipeLeft()) MoveLeft();
        if (swipeBlock->SwipeRight()) MoveRight();
        if (swipeBlock->SwipUp()) MoveUp();
        if (swipeBlock->SwipeDown()) MoveDown();
    }
    // 5. A release (or the end of a key stroke) opens the sides again and checks the names.
    if (world().input().PointerUp() || (swipeBlock && swipeBlock->KeyStrokeEnded())) {
        ClearFlags();
        if (blocksGame) blocksGame->CheckNames();
        CheckToPoints();
    }
}

void PusherSlideBlock::CheckToPoints() { PlaceProbes(); }

void PusherSlideBlock::CheckToBarriers() {
    // "Block" counts too, but only barriers are gathered: blocks never stop one another in play.
    for (engine::Object* o : barriers)
        if (o && (o->CompareTag("Barrier") || o->CompareTag("Block"))) MarkSidesReaching(*o);
}

void PusherSlideBlock::Move(Side side) {
    CheckToPoints();
    if (!Jump(side)) {
        // The swipe reaches every block, playable or not; only open play answers it.
        if (PlayAllowed()) Refuse(gameObject());
        return;
    }
    if (blocksGame) blocksGame->CheckNames();
}

void PusherSlideBlocks::Start() {
    blocks = gameObject()->GetComponentsInChildren<PusherSlideBlock>();
    for (PusherSlideBlock* b : blocks) startPositions.push_back(b->gameObject()->Position().xy());
    audioManager = world().FindObjectOfType<AudioManager>();
}

void PusherSlideBlocks::Restart() {
    if (GameManager::instance && GameManager::instance->isLevelCompleted) return;
    if (audioManager) audioManager->Play("Swipe");
    for (size_t i = 0; i < blocks.size(); ++i)
        blocks[i]->gameObject()->SetPosition({startPositions[i].x, startPositions[i].y, 0});
    for (PusherSlideBlock* b : blocks) b->ForgetNeighbours();
    BlocksRestarted(world());
}

}  // namespace game
