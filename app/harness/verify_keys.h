// The key-only check: every level's own solution played again through the focus ring and keys
// alone, each move turned into the keys a player would press from wherever the ring stands.
#pragma once

#include <iosfwd>

#include "app/harness/session.h"

namespace harness {

// Plays every level's solution by keys from a fresh install that has reached it, in one process,
// and expects the level solved and the completion panel's button reached and pressed by Enter.
// A failure prints the key script played so far. 0 when every level is solved, 1 otherwise.
int VerifyKeys(const SessionOptions& options, std::ostream& out);

}  // namespace harness
