#include "game/puzzles/blocks/box_push.h"

#include "engine/object.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/feedback.h"
#include "game/core/game_manager.h"
#include "game/core/shapes.h"
#include "game/puzzles/blocks/side_probes.h"
#include "game/puzzles/blocks/swipe_block.h"

namespace game {

namespace {
bool AnyCoincides(const std::vector<engine::Object*>& objects, engine::Vec2 at) {
    for (engine::Object* o : objects)
        if (o && Coincide(o->Position().xy(), at)) return true;
    return false;
}
}  // namespace

void PushController::Start() {
    boxes = world().FindObjectsOfType<Box>();
    completed = false;
}

void PushController::Update() {
    // 1. This frame's swipe: one step of `targetValue` from where the pusher stands.
    if (swipeBlock && boxPush) {
        engine::Vec2 p = boxPush->gameObject()->Position().xy();
        if (swipeBlock->SwipeLeft()) Push(target = {p.x - targetValue, p.y});
        if (swipeBlock->SwipeRight()) Push(target = {p.x + targetValue, p.y});
        if (swipeBlock->SwipUp()) Push(target = {p.x, p.y + targetValue});
        if (swipeBlock->SwipeDown()) Push(target = {p.x, p.y - targetValue});
    }
    // 2. Solved: reported once.
    CompletionWatch(completed, Completed());
}

void PushController::Push(engine::Vec2 to) {
    if (boxPush->CanMove(to) || !PlayAllowed()) return;
    // Into a wall, or a box into a wall or another box: the pusher and the box it met shake.
    Refuse(boxPush->gameObject());
    for (Box* b : boxes)
        if (Coincide(b->gameObject()->Position().xy(), to)) Refuse(b->gameObject());
}

bool PushController::Completed() const {
    for (const Box* b : boxes)
        if (!b->Checked()) return false;
    return true;
}

void PushController::RestartPos() {
    if (completed) return;
    if (AudioManager* audio = world().FindObjectOfType<AudioManager>()) audio->Play("Swipe");
    if (boxPush) boxPush->RestartPos();
    for (Box* b : boxes) b->StartPos();
    EndDrags(world());  // a drag begun on the old board pushes nothing on this one
}

void BoxPush::Start() {
    boxes = world().FindGameObjectsWithTag("Block");
    barriers = world().FindGameObjectsWithTag("Barrier");
    startPos = gameObject()->Position().xy();
    audioManager = world().FindObjectOfType<AudioManager>();
}

bool BoxPush::CanMove(engine::Vec2 targetPos) {
    if (Blocked(targetPos)) return false;
    Move(targetPos);
    return true;
}

bool BoxPush::Blocked(engine::Vec2 targetPos) {
    // 1. A barrier.
    if (AnyCoincides(barriers, targetPos)) return true;
    // 2. Boxes there, each asked to move by the pusher's displacement; an object tagged "Block"
    //    without a Box does not stop the pusher.
    engine::Vec2 back = gameObject()->Position().xy() - targetPos;
    for (engine::Object* o : boxes) {
        if (!o || !Coincide(o->Position().xy(), targetPos)) continue;
        if (Box* box = o->GetComponent<Box>(); box && box->Blocked(back)) return true;
    }
    // 3. Free.
    return false;
}

void BoxPush::Move(engine::Vec2 target) {
    // Asked at every call: while a popup is open, the pusher stays (a box it pushed has moved).
    GameManager* manager = GameManager::instance;
    if (manager && !manager->Interactable()) return;
    gameObject()->SetPosition({target.x, target.y, 0});
    if (audioManager) audioManager->Play("Swipe");
}

void BoxPush::RestartPos() { gameObject()->SetPosition({startPos.x, startPos.y, 0}); }

void Box::Start() {
    boxes = world().FindGameObjectsWithTag("Block");
    barriers = world().FindGameObjectsWithTag("Barrier");
    checkpoints = world().FindGameObjectsWithTag("CheckPoint");
    startPos = gameObject()->Position().xy();
}

bool Box::Blocked(engine::Vec2 targetPos) {
    // 1. Pushed by exactly the pusher's displacement.
    engine::Vec2 target = gameObject()->Position().xy() - targetPos;
    // 2. A barrier behind it.
    if (AnyCoincides(barriers, target)) return true;
    // 3. A block behind it: boxes never push in a chain.
    if (AnyCoincides(boxes, target)) return true;
    // 4. Free.
    if (!GameManager::instance || !GameManager::instance->isLevelCompleted) Move(target);
    return false;
}

void Box::Move(engine::Vec2 target) { gameObject()->SetPosition({target.x, target.y, 0}); }

bool Box::Checked() const { return AnyCoincides(checkpoints, gameObject()->Position().xy()); }

void Box::StartPos() { gameObject()->SetPosition({startPos.x, startPos.y, 0}); }

}  // namespace game
