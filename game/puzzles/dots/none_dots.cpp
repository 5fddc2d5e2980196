/*
 * Keeps two separate facts for each dot, its look in targetPos and its state in isActive, and
 * flips both on a tap. NoneDots tests only the states, each frame; the first time all are on it
 * latches isComplete and starts the routine that lights the board and then reports the level.
 */
#include "game/puzzles/dots/none_dots.h"

#include "engine/object.h"
#include "engine/shapes.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/core/shapes.h"

namespace game {

void NoneDot::Start() {
    audioManager = world().FindObjectOfType<AudioManager>();
    col2D = GetComponent<engine::Shape2D>();
    loops = gameObject()->GetComponentInParent<NoneDots>();
    // Every dot starts looking off, whatever it counts as.
    if (background) background->SetLocalPosition({upPos.x, upPos.y, 0});
    targetPos = upPos;
    // Copied before a tap can flip isActive, since Restart goes back to this value.
    startActive = isActive;
}

void NoneDot::Update() {
    // 1. The background follows the look.
    GettingPos();
    // 2. A tap flips the look and the state together.
    if (AcceptsTap(col2D)) {
        ChangeCurtain();
        if (audioManager) audioManager->Play("Dot");
        isActive = !isActive;
    }
}

void NoneDot::GettingPos() { SlideBackground(background, targetPos, kSlideSpeed); }

void NoneDot::ChangeCurtain() { targetPos = LooksOff() ? downPos : upPos; }

// Tests where the background is heading, not where it stands, so a second tap in mid-glide turns
// it back. The squared limit 1e-10 allows about 0.00001 units of difference.
bool NoneDot::LooksOff() const {
    engine::Vec2 d{targetPos.x - upPos.x, targetPos.y - upPos.y};
    return d.x * d.x + d.y * d.y < 1e-10f;
}

void NoneDots::Start() {
    loops = gameObject()->GetComponentsInChildren<NoneDot>();
    audioManager = world().FindObjectOfType<AudioManager>();
}

void NoneDots::Update() {
    // Completed() can stay true for many frames; the flag keeps the routine from starting again in
    // each.
    if (Completed() && !isComplete) {
        isComplete = true;
        StartRoutine(IComplete());
    }
}

bool NoneDots::Completed() const {
    for (const NoneDot* d : loops)
        if (!d->isActive) return false;
    return true;
}

void NoneDots::Restart() {
    if (isComplete) return;
    if (audioManager) audioManager->Play("Dot");
    for (NoneDot* d : loops) {
        d->isActive = d->startActive;
        d->GetPos(d->upPos);
    }
}

engine::Routine NoneDots::IComplete() {
    co_await engine::Seconds(0.8f);
    for (NoneDot* d : loops) {
        // A dot that began as on and was never tapped still looks off here, so every look is set,
        // not just the tapped ones.
        d->GetPos(d->downPos);
        if (audioManager) audioManager->Play("Dot");
    }
    co_await engine::Seconds(0.4f);
    if (GameManager* manager = GameManager::instance) manager->LevelIsCompleted();
}

}  // namespace game
