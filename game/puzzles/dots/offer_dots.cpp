#include "game/puzzles/dots/offer_dots.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/shapes.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/feedback.h"
#include "game/core/shapes.h"

namespace game {

void OfferDot::Start() {
    audioManager = world().FindObjectOfType<AudioManager>();
    col2D = GetComponent<engine::Shape2D>();
    offerDots = gameObject()->GetComponentInParent<OfferDots>();
    // The background is not placed: it glides from where the scene put it to the off point.
    targetPos = upPos;
}

void OfferDot::Update() {
    // 1. The background follows its target.
    GettingPos();
    // 2. A tap: the first dot of a chain is always taken, later ones must match.
    if (AcceptsTap(col2D) && offerDots) {
        if (!offerDots->activeContent.empty()) {
            ChechDot();
        } else {
            offerDots->activeContent = Pair();
            engine::GetLog().Info(offerDots->activeContent);
            isActive = true;
            targetPos = downPos;
            if (audioManager) audioManager->Play("Dot");
        }
    }
}

bool OfferDot::IsContain() const {
    const std::string& active = offerDots ? offerDots->activeContent : std::string();
    return active.find(firstContent) != std::string::npos ||
           active.find(secondContent) != std::string::npos;
}

void OfferDot::ChechDot() {
    if (IsContain()) {
        targetPos = downPos;
        isActive = true;
        offerDots->activeContent = Pair();
    } else {
        offerDots->DisActiveDots();
        if (audioManager) audioManager->Play("Wrong");
        Refuse(gameObject());  // the dot that does not fit the chain
    }
    if (audioManager) audioManager->Play("Dot");
}

void OfferDot::GettingPos() { SlideBackground(background, targetPos, kSlideSpeed); }

void OfferDots::Start() {
    dots = world().FindObjectsOfType<OfferDot>();
    audioManager = world().FindObjectOfType<AudioManager>();
}

void OfferDots::Update() { CompletionWatch(complete, IsComplete()); }

bool OfferDots::IsComplete() const {
    for (const OfferDot* d : dots)
        if (!d->isActive) return false;
    return true;
}

void OfferDots::DisActiveDots() {
    for (OfferDot* d : dots) {
        d->isActive = false;
        d->targetPos = d->upPos;
    }
    activeContent.clear();
}

void OfferDots::Restart() {
    if (complete) return;
    if (audioManager) audioManager->Play("Dot");
    for (OfferDot* d : dots) {
        d->isActive = false;
        d->targetPos = d->upPos;
    }
    activeContent.clear();
}

}  // namespace game
