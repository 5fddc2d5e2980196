/*
 * Lights a dark arrow whose name occurs in the chain's expected text, then swaps in that arrow's
 * followers; other taps break the chain.
 */
#include "game/puzzles/loops/arrow_loops.h"

namespace game {

void ArrowLoop::Start() { StartPiece(gameObject()->Name()); }

void ArrowLoop::Accept() {
    if (!loops) return;
    // Plain text search: "Arrow1" occurs in "Arrow12" too.
    bool named =
        loops->nextDotName.empty() || loops->nextDotName.find(currentName) != std::string::npos;
    if (named && !isActive) {
        loops->nextDotName = nextName;
        Light();
    } else {
        BreakChain();
    }
}

void ArrowLoops::Start() {
    audioManager = world().FindObjectOfType<AudioManager>();
    // Gathers the arrows; with an empty list Completed would return true at once.
    LoopChain::Start();
}

void ArrowLoops::Restart() { RestartChain(audioManager); }

}  // namespace game
