// Whole-game checks run from the command line and by the test suite.
#pragma once

#include <iosfwd>

#include "app/harness/session.h"

namespace harness {

// Loads every scene of the build list and every template; prints each error, or a one-line
// summary. 0 when all load, 1 otherwise.
int CheckScenes(const SessionOptions& options, std::ostream& out);

// Plays every level's own solution right after the level starts on a fresh install that has
// reached it, and expects the level solved: the next level unlocked and the completion panel shown.
// 0 when every solution solves its level, 1 otherwise. The levels are shared among up to `workers`
// worker processes (level_workers.h); what is printed is the same for any number.
int VerifySolutions(const SessionOptions& options, std::ostream& out, int workers = 1);

// On every level: the solution's moves but the last undone one by one and redone one by one, each
// step compared with the board it should show, then the last move solves the level; and a wrong
// first move undone to exactly the board it left, after which the solution solves it. 0 when
// every level holds, 1 otherwise (verify_undo.cpp).
int VerifyUndo(const SessionOptions& options, std::ostream& out);

}  // namespace harness
