// The command line of `seasons`, parsed whole: every value is read to its last character and
// range-checked, so "64x64junk" or a size past 32 bits is refused, never read as something else.
#pragma once

#include <string>

#include "app/harness/monkey.h"
#include "app/harness/session.h"

namespace harness {

// Exit codes of every mode: 0 done and every expectation held, 1 an expectation or a check
// failed, 2 the run could not be made (bad arguments, unreadable files, a picture not written).
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitCannotRun = 2;

struct Arguments {
    SessionOptions session;
    std::string assets;  // --assets; empty: found (FindAssets), the caller fills session.assets
    bool help = false, headless = false, check = false, verify = false, monkey = false;
    bool verifyUndo = false;
    bool verifyKeys = false;
    std::string script;
    std::string screenshot;  // with --script: the PNG of the last frame
    std::string shots;       // with --script: the folder the `shot` lines' pictures are written to
    int shotWidth = 1080, shotHeight = 1920;
    int width = 540, height = 960;  // the window
    bool fullscreen = false;
    std::string renderer = "auto";  // the window's: "auto", "gl" or "software"
    bool firstFrame = false;        // present the first frame and close (start-up measurements)
    bool window = false;            // with --script: play it in the window
    MonkeyOptions monkeyOptions;
    int jobs = 0;  // --jobs: the whole-game checks' worker processes; 0: one a processor
};

// False with a one-line `error` when an option is unknown, lacks its value, or has a value that is
// malformed or out of range.
bool ParseArguments(int argc, const char* const* argv, Arguments& out, std::string& error);

// The options, for --help.
const char* ArgumentsHelp();

}  // namespace harness
