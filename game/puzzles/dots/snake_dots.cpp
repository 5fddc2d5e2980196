#include "game/puzzles/dots/snake_dots.h"

#include "engine/input.h"
#include "engine/object.h"
#include "engine/shapes.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/feedback.h"
#include "game/core/shapes.h"

namespace game {

namespace {

bool Near(engine::Vec2 a, engine::Vec2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < SnakeDot::kReach * SnakeDot::kReach;
}

}  // namespace

void SnakeDot::Start() {
    // 1. Collaborators.
    audioManager = world().FindObjectOfType<AudioManager>();
    col2D = GetComponent<engine::Shape2D>();
    dots = world().FindObjectsOfType<SnakeDot>();
    // 2. The neighbour points, along the world axes.
    engine::Vec2 p = gameObject()->Position().xy();
    initialPosition = p;
    rightSide = {p.x + kSpacing, p.y};
    leftSide = {p.x - kSpacing, p.y};
    upSide = {p.x, p.y + kSpacing};
    downSide = {p.x, p.y - kSpacing};
    // 3. The background starts at the off point.
    if (blueBackground) blueBackground->SetLocalPosition({upPos.x, upPos.y, 0});
    // 4. The first dot is the path's head.
    if (isFirstDot) {
        pathStep = 0;
        isActive = true;
        isTouchable = false;
        MarkTouchable();
    }
    // 5. Its knob heads for the on point from its first frame (step 3 of Update).
    targetPos = upPos;
}

void SnakeDot::Update() {
    // 1. The background follows its target.
    GettingPos();
    engine::Input& input = world().input();
    if (heldThroughRestart && (input.PointerDown() || !input.PointerHeld()))
        heldThroughRestart = false;
    // 2. Entered by the drag: the head moves here.
    if (AcceptsTouch()) {
        MarkUntouchable();
        MarkTouchable();
        Entered();
        isActive = true;
        targetPos = downPos;
        if (audioManager) audioManager->Play("Dot");
    }
    // 3. A dot on the path shows on.
    if (isActive) targetPos = downPos;
}

bool SnakeDot::AcceptsTouch() const {
    return !heldThroughRestart && HeldOver(col2D) && isTouchable && !isActive && PlayAllowed();
}

void SnakeDot::Entered() {
    // The head is the lit neighbour furthest along the path.
    cameFrom = nullptr;
    for (SnakeDot* d : dots)
        if (d != this && d->isActive && Neighbours(*d) &&
            (!cameFrom || d->pathStep > cameFrom->pathStep))
            cameFrom = d;
    pathStep = cameFrom ? cameFrom->pathStep + 1 : 0;
}

bool SnakeDot::Neighbours(const SnakeDot& other) const {
    engine::Vec2 p = other.gameObject()->Position().xy();
    return Near(leftSide, p) || Near(rightSide, p) || Near(upSide, p) || Near(downSide, p);
}

void SnakeDot::MarkUntouchable() {
    for (SnakeDot* d : dots) d->isTouchable = false;
}

void SnakeDot::MarkTouchable() {
    for (SnakeDot* d : dots) {
        engine::Vec2 p = d->gameObject()->Position().xy();
        if (Near(leftSide, p)) d->isTouchable = true;
        if (Near(rightSide, p)) d->isTouchable = true;
        if (Near(upSide, p)) d->isTouchable = true;
        if (Near(downSide, p)) d->isTouchable = true;
    }
}

void SnakeDot::GettingPos() { SlideBackground(blueBackground, targetPos, kSlideSpeed); }

void SnakeDot::CheckFirstDot() {
    if (!isFirstDot) return;
    cameFrom = nullptr;
    pathStep = 0;
    isActive = true;
    isTouchable = false;
    targetPos = downPos;
    MarkTouchable();
}

void SnakeDots::Start() {
    allChildren = gameObject()->GetComponentsInChildren<SnakeDot>();
    isCompleted = false;
    audioManager = world().FindObjectOfType<AudioManager>();
    for (SnakeDot* d : allChildren) {
        auto* body = d->GetComponent<engine::SpriteRenderer>();
        bodyColours.push_back(body ? body->color : engine::Color{});
    }
}

void SnakeDots::Update() {
    // 1. Solved: reported once.
    CompletionWatch(isCompleted, CheckDots());
    // 2. A stuck path shows it.
    ShowDeadEnd();
}

bool SnakeDots::DeadEnd() const {
    if (CheckDots()) return false;
    for (const SnakeDot* d : allChildren)
        if (d->isTouchable && !d->isActive) return false;
    return true;
}

void SnakeDots::ShowDeadEnd() {
    const bool stuck = DeadEnd();
    std::vector<engine::Object*> path;
    for (size_t i = 0; i < allChildren.size(); ++i) {
        SnakeDot* d = allChildren[i];
        if (d->isActive) path.push_back(d->gameObject());
        auto* body = d->GetComponent<engine::SpriteRenderer>();
        if (!body) continue;
        engine::Color c = bodyColours[i];
        // Greyed and lighter, so the stuck path reads in greyscale as well.
        if (stuck && d->isActive)
            c = {0.5f + 0.3f * c.r, 0.5f + 0.3f * c.g, 0.5f + 0.3f * c.b, c.a};
        body->color = c;
    }
    // The moment it gets stuck, and every press while it stays so, the path shakes.
    bool pressed = false;
    for (const SnakeDot* d : allChildren) pressed = pressed || PointerHits(d->col2D);
    pressed = pressed && PlayAllowed();
    if (stuck && (!wasStuck || pressed)) Refuse(path);
    wasStuck = stuck;
}

void SnakeTrack::Start() {
    sprite = GetComponent<engine::SpriteRenderer>();
    snakeDots = world().FindObjectOfType<SnakeDots>();
    if (sprite) {
        offColour = sprite->color;
        offSize = sprite->size;
    }
}

void SnakeTrack::Update() {
    if (!sprite || !from || !to) return;
    const bool lit = from->CameFrom() == to || to->CameFrom() == from;
    const bool stuck = snakeDots && snakeDots->DeadEnd();
    constexpr engine::Color kPath{0.81f, 0.42f, 0.23f, 1};   // the dots' vermilion
    constexpr engine::Color kStuck{0.62f, 0.60f, 0.58f, 1};  // the dimmed path
    sprite->color = !lit ? offColour : stuck ? kStuck : kPath;
    // Lit, it is also half again as wide: the path reads by shape, not by colour alone.
    sprite->size = lit ? engine::Vec2{offSize.x, offSize.y * 1.6f} : offSize;
}

bool SnakeDots::CheckDots() const {
    for (const SnakeDot* d : allChildren)
        if (!d->isActive) return false;
    return true;
}

void SnakeDots::RestartGame() {
    if (isCompleted) return;
    if (audioManager) audioManager->Play("Dot");
    for (SnakeDot* d : allChildren) {
        d->isActive = false;
        d->isTouchable = false;
        d->targetPos = d->upPos;
        d->heldThroughRestart = world().input().PointerHeld();
    }
    for (SnakeDot* d : allChildren) d->CheckFirstDot();
}

}  // namespace game
