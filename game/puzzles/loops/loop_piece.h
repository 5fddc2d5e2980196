// The loop piece: a tappable piece whose background slides between an off point and an on point,
// and the chain controller that gathers the pieces, watches for the solve and restarts the chain.
// Loops, arrow loops and match loops share both and differ only in the rule that accepts a tap.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/shapes.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/feedback.h"
#include "game/core/shapes.h"

namespace game {

// `Controller` is the puzzle's chain controller (Loops, ArrowLoops, MatchLoops), found on the
// piece's own object or its nearest ancestor.
template <class Controller>
class LoopPiece : public engine::Component {
    // With speed 8 and frames of 1/60 s each step covers 2/15 of the remaining distance.
    static constexpr float kSlideSpeed = 8;

public:
    engine::Object* background = nullptr;
    engine::Vec2 upPos;    // the background's local point while dark
    engine::Vec2 downPos;  // ... and while lit
    std::string currentName;
    std::string nextName;
    bool isActive = false;  // lit; the scene does not set it

    void Update() override {
        GettingPos();
        if (AcceptsTap(col2D)) Accept();
    }

    void GettingPos() { SlideBackground(background, targetPos, kSlideSpeed); }
    void GetPos(engine::Vec2 target) { targetPos = target; }
    // An undo put `isActive` back: a lit piece's background glides down, a dark one's up.
    void OnStateRestored() override { targetPos = isActive ? downPos : upPos; }

    void Light() {
        isActive = true;
        targetPos = downPos;
        if (audioManager) audioManager->Play("Dot");
    }
    void Darken() {
        isActive = false;
        targetPos = upPos;
    }

protected:
    // The piece's scene start: collaborators, the background placed at once at the off point, and
    // the name the puzzle's rule compares.
    void StartPiece(std::string name) {
        col2D = GetComponent<engine::Shape2D>();
        audioManager = world().template FindObjectOfType<AudioManager>();
        loops = gameObject()->template GetComponentInParent<Controller>();
        if (background) background->SetLocalPosition({upPos.x, upPos.y, 0});
        targetPos = upPos;
        currentName = std::move(name);
    }
    // The puzzle's acceptance rule, run once for every accepted tap.
    virtual void Accept() = 0;

    // Plays "Wrong" after the controller's restart has darkened the board; the wrongly tapped
    // piece shakes, so the player sees which tap broke the chain.
    void BreakChain() {
        if (loops) loops->Restart();
        if (audioManager) audioManager->Play("Wrong");
        Refuse(gameObject());
    }

    engine::Shape2D* col2D = nullptr;
    AudioManager* audioManager = nullptr;
    Controller* loops = nullptr;
    engine::Vec2 targetPos;
};

// `Piece` is the puzzle's piece type; every one on the controller's object and below belongs to it.
template <class Piece>
class LoopChain : public engine::Component {
public:
    std::vector<Piece*> loops;  // in no particular order
    bool isComplete = false;    // set once the solve is reported; never cleared
    // What the next tap must match; empty lets any piece start. Its starting value is scene data.
    std::string nextDotName;

    void Start() override { loops = gameObject()->template GetComponentsInChildren<Piece>(); }
    void Update() override { CompletionWatch(isComplete, Completed()); }

    // Every piece lit; a board without pieces is solved.
    bool Completed() const {
        for (const Piece* p : loops)
            if (!p->isActive) return false;
        return true;
    }

protected:
    // The shared restart: refused once solved; otherwise "Dot" once through `audio`, the chain
    // cleared and every piece dark (the backgrounds slide back in the following frames).
    void RestartChain(AudioManager* audio) {
        if (isComplete) return;
        if (audio) audio->Play("Dot");
        nextDotName.clear();
        for (Piece* p : loops) p->Darken();
    }
};

}  // namespace game
