// The monkey: seeded random play on every scene of the build list, in both component orders, to
// shake out crashes, sanitizer reports, stalls and progress that leaves its range. Each stretch of
// play is a generated play script, written to a file before it runs, so whatever goes wrong (a
// crash included) leaves behind the script that reproduces it:
//
//   seasons --headless --script monkey-failure.play [--reverse-order] --data-dir "$(mktemp -d)"
//
// The stretches keep their progress in a fresh folder of their own under the temporary folder.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "app/harness/session.h"

namespace harness {

struct MonkeyOptions {
    uint64_t seed = 1;
    double seconds = 30;                     // wall-clock budget; a started stretch always finishes
    std::string scriptFile = "monkey.play";  // the stretch being played
    int actionsPerStretch = 40;
    double slowFrameSeconds = 1.0;  // a frame slower than this fails the run
};

// 0 when every stretch ran clean, 1 on a failure (reported to `out`, the stretch kept in
// `scriptFile`), 2 when the game cannot be prepared.
int RunMonkey(const SessionOptions& session, const MonkeyOptions& options, std::ostream& out);

}  // namespace harness
