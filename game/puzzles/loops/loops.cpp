#include "game/puzzles/loops/loops.h"

namespace game {

void Loop::Start() {
    // A name of three characters or fewer leaves an empty chain name.
    const std::string& name = gameObject()->Name();
    StartPiece(name.size() > 3 ? name.substr(3) : std::string());
}

void Loop::Accept() {
    if (!loops) return;
    // Exact, case-sensitive: a name that merely contains the expected one is wrong.
    if (loops->nextDotName == currentName || loops->nextDotName.empty()) {
        loops->nextDotName = nextName;
        Light();  // lighting a lit loop again is fine
    } else {
        BreakChain();
    }
}

void Loops::Restart() { RestartChain(world().FindObjectOfType<AudioManager>()); }

}  // namespace game
