#include "game/puzzles/dots/loop_dots.h"

#include "engine/object.h"
#include "engine/shapes.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/feedback.h"
#include "game/core/shapes.h"

namespace game {

void LoopDot::Start() {
    audioManager = world().FindObjectOfType<AudioManager>();
    currentDotName = gameObject()->Name();
    col2D = GetComponent<engine::Shape2D>();
    nextDotImage = nextDotName.empty() ? nullptr : world().Find(nextDotName);
    loopDots = world().FindObjectOfType<LoopDots>();
    targetPos = upPos;
    if (blueBackground) blueBackground->SetLocalPosition({upPos.x, upPos.y, 0});
    dots = world().FindObjectsOfType<LoopDot>();
}

void LoopDot::Update() {
    // 1. A tap: the expected dot (or any, at the start of a chain) switches on; anything else,
    //    a lit dot included, resets the board.
    if (AcceptsTap(col2D) && loopDots) {
        if (!Clickable() || isActive) {
            loopDots->CloseDots();
            Refuse(gameObject());  // the tap that broke the chain
        } else {
            loopDots->nextDotName = nextDotName;
            isActive = true;
            targetPos = downPos;
            if (audioManager) audioManager->Play("Dot");
            // A chain closing back onto a lit dot shows no clue.
            if (LoopDot* next = NextDot(); next && !next->isActive) RunFunction();
        }
    }
    // 2. A solved board shows every dot on, whatever a clue's timed sequence left behind.
    if (loopDots && loopDots->isCompleted) targetPos = downPos;
    // 3. The background follows its target.
    GettingPos();
}

bool LoopDot::Clickable() const {
    return loopDots && (loopDots->nextDotName.empty() || loopDots->nextDotName == currentDotName);
}

void LoopDot::RunFunction() {
    LoopDot* next = NextDot();
    if (!next) return;
    switch (DotFunctions) {
        case dotFunctions::openNext:
            // The tapping dot's points: the clue is placed where this dot's own knob sits.
            next->targetPos = downPos;
            break;
        case dotFunctions::openCloseNext:
            StartRoutine(OpenCloseNextDot(next));
            break;
        case dotFunctions::allCloseOpenNext:
            StartRoutine(AllCloseOpenNextDot());
            break;
        case dotFunctions::allOpenOpenNext:
            StartRoutine(AllOpenOpenNextDot());
            break;
    }
}

void LoopDot::GettingPos() { SlideBackground(blueBackground, targetPos, kSlideSpeed); }

LoopDot* LoopDot::NextDot() const {
    return nextDotImage ? nextDotImage->GetComponent<LoopDot>() : nullptr;
}

engine::Routine LoopDot::OpenCloseNextDot(LoopDot* next) {
    next->targetPos = downPos;
    co_await engine::Seconds(0.4f);
    // Even when the next dot was tapped meanwhile: it stays on, its knob goes back down.
    next->targetPos = upPos;
}

engine::Routine LoopDot::AllCloseOpenNextDot() {
    for (LoopDot* d : dots) d->targetPos = d->upPos;
    co_await engine::Seconds(0.6f);
    const std::string expected = loopDots ? loopDots->nextDotName : std::string();
    for (LoopDot* d : dots)
        if (d->isActive || d->gameObject()->Name() == expected) d->targetPos = d->downPos;
}

engine::Routine LoopDot::AllOpenOpenNextDot() {
    for (LoopDot* d : dots) d->targetPos = d->downPos;
    co_await engine::Seconds(0.6f);
    const std::string expected = loopDots ? loopDots->nextDotName : std::string();
    for (LoopDot* d : dots)
        if (!d->isActive && d->currentDotName != expected) d->targetPos = d->upPos;
}

void LoopDots::Start() {
    audioManager = world().FindObjectOfType<AudioManager>();
    allChildren = gameObject()->GetComponentsInChildren<LoopDot>();
    isCompleted = false;
}

void LoopDots::Update() { CompletionWatch(isCompleted, CheckDots()); }

bool LoopDots::CheckDots() const {
    for (const LoopDot* d : allChildren)
        if (!d->isActive) return false;
    return true;
}

void LoopDots::CloseDots() {
    for (LoopDot* d : allChildren) {
        if (audioManager) {
            audioManager->Play("Wrong");
            audioManager->Play("Dot");
        }
        d->isActive = false;
        d->targetPos = d->upPos;
        nextDotName.clear();
    }
}

void LoopDots::Restart() {
    if (isCompleted) return;
    if (audioManager) audioManager->Play("Dot");
    for (LoopDot* d : allChildren) {
        d->isActive = false;
        d->targetPos = d->upPos;
    }
    nextDotName.clear();
}

}  // namespace game
