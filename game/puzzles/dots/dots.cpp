/*
 * Runs a puzzle where a tap on one dot flips the on state of the dots in its list. Each Dot's
 * isActive is the only link between the two classes: taps write it, the background follows it, and
 * Dots reads it every frame to test for the solved board.
 */
#include "game/puzzles/dots/dots.h"

#include "engine/object.h"
#include "engine/shapes.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/shapes.h"

namespace game {

void Dot::Start() {
    audioManager = world().FindObjectOfType<AudioManager>();
    col2D = GetComponent<engine::Shape2D>();
    dotsControl = world().FindObjectOfType<Dots>();
    isActive = false;
    if (background) background->SetLocalPosition({targetUp.x, targetUp.y, 0});
}

void Dot::Update() {
    if (AcceptsTap(col2D)) {
        SetActiveDots();
        if (audioManager) audioManager->Play("Dot");  // once per tap, however many dots switch
    }
    // Chosen from the state each frame, so dots flipped by another dot's tap or by Restart glide
    // too, with no call to them.
    BackgroundControl(isActive ? targetDown : targetUp);
}

void Dot::SetActiveDots() {
    for (engine::Object* o : dots) {
        // A listed object without a dot has nothing to switch.
        if (Dot* d = o ? o->GetComponent<Dot>() : nullptr) d->isActive = !d->isActive;
    }
}

void Dot::BackgroundControl(engine::Vec2 target) { SlideBackground(background, target, timer); }

void Dots::Start() {
    dots = world().FindObjectsOfType<Dot>();
    completed = false;
    audioManager = world().FindObjectOfType<AudioManager>();
}

void Dots::Update() { CompletionWatch(completed, IsComplete()); }

// With no dots gathered nothing is off, so the result is true.
bool Dots::IsComplete() const {
    for (const Dot* d : dots)
        if (!d->isActive) return false;
    return true;
}

void Dots::Restart() {
    if (completed) return;
    if (audioManager) audioManager->Play("Dot");
    for (Dot* d : dots) d->isActive = false;
}

}  // namespace game
