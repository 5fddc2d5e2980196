// Loops: the loops are tapped along the chain the level defines, each naming the one that follows.
#pragma once

#include "game/puzzles/loops/loop_piece.h"

namespace game {

class Loops;

class Loop : public LoopPiece<Loops> {
public:
    // currentName is the object's name without its first three characters ("Lp_Sun" is "Sun");
    // nextName is the chain name of the loop to tap after this one.
    void Start() override;

protected:
    void Accept() override;
};

class Loops : public LoopChain<Loop> {
public:
    // Bound to the level's restart control; called by a loop on a wrong tap.
    void Restart();
};

}  // namespace game
