#include "game/puzzles/loops/match_loops.h"

namespace game {

void MatchLoop::Start() { StartPiece(gameObject()->Name()); }

void MatchLoop::Accept() {
    if (!loops) return;
    if (loops->nextDotName.empty()) {
        loops->nextDotName = currentName;  // a pair opens, on a lit piece as well as a dark one
        Light();
    } else if (loops->nextDotName == currentName) {
        loops->nextDotName.clear();  // the pair closes, on the same piece as well as another
        Light();
    } else {
        BreakChain();
    }
}

void MatchLoops::Restart() { RestartChain(world().FindObjectOfType<AudioManager>()); }

}  // namespace game
