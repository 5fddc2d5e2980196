// Arrow loops: each arrow lists the arrows that may follow it; a lit arrow tapped again breaks the
// chain.
#pragma once

#include "game/puzzles/loops/loop_piece.h"

namespace game {

class ArrowLoops;

class ArrowLoop : public LoopPiece<ArrowLoops> {
public:
    // currentName is the object's full name; nextName is text in which the name of every arrow
    // allowed to follow occurs ("Arrow2 Arrow5").
    void Start() override;

protected:
    void Accept() override;
};

class ArrowLoops : public LoopChain<ArrowLoop> {
public:
    void Start() override;
    // Bound to the level's restart control; called by an arrow on a wrong tap.
    void Restart();

private:
    AudioManager* audioManager = nullptr;
};

}  // namespace game
