// Match loops: pieces are lit two at a time, and the two of a pair share their object's name.
#pragma once

#include "game/puzzles/loops/loop_piece.h"

namespace game {

class MatchLoops;

class MatchLoop : public LoopPiece<MatchLoops> {
public:
    // currentName is the object's full name, shared by the pieces of a pair; nextName is not read.
    void Start() override;

protected:
    void Accept() override;
};

class MatchLoops : public LoopChain<MatchLoop> {
public:
    // nextDotName is the open pair's name, empty while none is open.
    // Bound to the level's restart control; called by a piece on a wrong second tap.
    void Restart();
};

}  // namespace game
