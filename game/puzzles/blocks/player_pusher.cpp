#include "game/puzzles/blocks/player_pusher.h"

#include <cmath>
#include <cstdio>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "game/core/feedback.h"
#include "game/puzzles/blocks/swipe_block.h"

namespace game {

namespace {
// Pieces of this mechanism meet only on an exact lattice: no tolerance.
bool Exactly(const engine::Object& o, engine::Vec2 at) {
    engine::Vec3 p = o.Position();
    return p.x == at.x && p.y == at.y;
}
void Log(const std::string& line) { engine::GetLog().Info(line); }
}  // namespace

std::string VectorText(engine::Vec2 v) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(v.x),
                  static_cast<double>(v.y));
    return text;
}

void PusherControl::Start() { swipeBlock = world().FindObjectOfType<SwipeBlock>(); }

void PusherControl::Update() {
    // 0. A swipe of the pointer or a finger: one step, as a stroke of the keys makes. The swipe
    //    input's own reading of the keys is left to the axes below, so a stroke moves once.
    if (swipeBlock && !swipeBlock->FromKeys()) {
        if (swipeBlock->SwipeLeft()) Walk({-stepValue, 0});
        if (swipeBlock->SwipeRight()) Walk({stepValue, 0});
        if (swipeBlock->SwipUp()) Walk({0, stepValue});
        if (swipeBlock->SwipeDown()) Walk({0, -stepValue});
    }
    // 1. The raw axes.
    float h = world().input().GetAxisRaw("Horizontal");
    float v = world().input().GetAxisRaw("Vertical");
    // 2. The input vector.
    step = {h * stepValue, v * stepValue};
    Trace(lastStepLine, "Step" + VectorText(step));
    // 3. A stroke: its squared length against stepValue itself moves once, then waits for rest.
    if (step.SqrLength() > stepValue) {
        lastReadyLine.clear();  // the next rest says "True" again
        if (m_ReadyForInput) {
            m_ReadyForInput = false;
            Walk(step);
            Log(VectorText(step));
        }
    } else {
        // 4. At rest.
        m_ReadyForInput = true;
        Trace(lastReadyLine, "True");
    }
}

void PusherControl::Walk(engine::Vec2 direction) {
    // A wall, or a row of blocks that cannot go on: the player shakes where it stands.
    if (m_Player && !m_Player->Move(direction)) Refuse(m_Player->gameObject());
}

void PusherControl::Trace(std::string& last, const std::string& line) {
    if (line == last) return;
    last = line;
    Log(line);
}

void Player::Start() {
    walls = world().FindGameObjectsWithTag("Barrier");
    boxes = world().FindGameObjectsWithTag("Block");
}

bool Player::Move(engine::Vec2 direction) {
    // 1.
    Log(VectorText(direction));
    // 2. One axis only.
    engine::Vec2 d =
        std::fabs(direction.x) < 0.5f ? engine::Vec2{0, direction.y} : engine::Vec2{direction.x, 0};
    // 3.
    if (Blocked(gameObject()->Position(), d)) return false;
    // 4.
    gameObject()->Translate({d.x, d.y, 0});
    return true;
}

bool Player::Blocked(engine::Vec3 position, engine::Vec2 direction) {
    engine::Vec2 to = position.xy() + direction;
    // 1.
    Log("BlockedDirection" + VectorText(direction));
    Log("BlockedNewPos" + VectorText(to));
    // 2. A wall.
    for (engine::Object* w : walls)
        if (w && Exactly(*w, to)) return true;
    // 3. The first block there is pushed.
    for (engine::Object* b : boxes) {
        if (!b || !Exactly(*b, to)) continue;
        PushSlideBlock* block = b->GetComponent<PushSlideBlock>();
        if (!block) return true;
        Log("bx Name" + b->Name());
        return !block->Move(direction);
    }
    // 4. Free.
    return false;
}

bool PushSlideBlock::Move(engine::Vec2 direction) {
    if (BoxBlocked(gameObject()->Position(), direction)) return false;
    gameObject()->Translate({direction.x, direction.y, 0});
    CrossTest();
    return true;
}

bool PushSlideBlock::BoxBlocked(engine::Vec3 position, engine::Vec2 direction) {
    engine::Vec2 to = position.xy() + direction;
    // Searched afresh: the blocks ahead may have moved since the scene started.
    for (engine::Object* w : world().FindGameObjectsWithTag("Barrier"))
        if (Exactly(*w, to)) return true;
    for (engine::Object* b : world().FindGameObjectsWithTag("Block")) {
        if (!Exactly(*b, to)) continue;
        PushSlideBlock* block = b->GetComponent<PushSlideBlock>();
        return !block || !block->Move(direction);
    }
    return false;
}

void PushSlideBlock::CrossTest() {
    onCrox = false;
    for (engine::Object* c : world().FindGameObjectsWithTag("Cross"))
        if (Exactly(*c, gameObject()->Position().xy())) onCrox = true;
    if (auto* sprite = GetComponent<engine::SpriteRenderer>())
        sprite->color = onCrox ? engine::Color{1, 0, 0, 1} : engine::Color{1, 1, 1, 1};
}

}  // namespace game
