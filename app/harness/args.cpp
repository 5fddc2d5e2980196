/*
 * Turns the command line into an Arguments value in two stages. The loop in ParseArguments walks
 * argv once, converting each value as it meets it and refusing a malformed or out-of-range one on
 * the spot. Only after the loop are options judged against each other, since they may come in
 * either order. That second stage relies on the set of options given and on the first window and
 * monkey option seen, because defaults in Arguments can't show whether an option was typed. The
 * first fault found ends the parse with a one-line error. The usage text is a constant kept beside
 * the parser.
 */
#include "app/harness/args.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <vector>

namespace harness {

namespace {

// kMinSide holds for pictures as well as windows; kMaxSide is the default upper limit in Side,
// which --size replaces with kMaxShotSide.
constexpr int kMinSide = 64, kMaxSide = 16384;  // pixels of a window
// A picture is made in memory whole: 8192 x 8192 is already 256 MiB of pixels.
constexpr int kMaxShotSide = 8192;

// The limits and defaults here are typed by hand, as they are in the error messages of
// ParseArguments. A change to kMinSide, kMaxSide, kMaxShotSide, the 256 jobs or a default in
// Arguments has to be repeated in this text.
const char* kUsage = R"(usage: seasons [options]
  (no options)               open the game window
  --headless --script FILE   play a script without a window; exit 0 when every expectation held,
                             1 with the failing line otherwise, 2 when the script is malformed or
                             cannot be run
  --screenshot OUT.png       with --script: render the last frame to a PNG (no display needed)
  --size WxH                 with --screenshot or --shots: the pictures' size in pixels, 64 to
                             8192 a side (default 1080x1920); the game's view in them is at most
                             3:4 wide and 9:21 tall, the backdrop fills the rest
  --window                   with --script: play it in the game window (--width, --height,
                             --renderer), each frame drawn as the window draws it (benchmarks)
  --shots DIR                with --script: write the picture of each `shot NAME` line to
                             DIR/NAME.png (the lines take and compare pictures without it too)
  --data-dir DIR             the player's data folder (default $XDG_DATA_HOME/seasons,
                             else ~/.local/share/seasons)
  --reverse-order            run every engine step in reverse component order
  --assets DIR               the assets folder (default: the one beside the executable, else
                             ../share/seasons from its folder, else, for the executable in its
                             build folder, the one in the source tree it was built from)
  --check                    load every scene of the build list and every template; report errors
  --verify-solutions         play every level's own solution from a fresh install
  --jobs N                   with --verify-solutions: share the levels among N worker
                             processes, 1 to 256 (default: one a processor); the report is the
                             same for any N
  --verify-undo              on every level, undo each move of its solution and redo it, then
                             solve it; and undo a wrong move back to the board it left
  --verify-keys              play every level's solution by keys alone (the focus ring, Space,
                             Enter, the arrows, Tab), in one process
  --monkey [--seed N] [--seconds S] [--monkey-script FILE]
                             seeded random play on every scene, both orders; a fault leaves
                             the play script that reproduces it in FILE (default monkey.play)
  --width W --height H       window size, 64 to 16384 (default 540x960)
  --fullscreen               start in full screen
  --renderer auto|gl|software
                             how the window draws: OpenGL, or SDL's software renderer where
                             OpenGL would be a software rasteriser (auto, the default)
  --first-frame              present the first frame, print the clock and close (benchmarks)
  --help                     this text
Each option is given at most once; --check, --verify-solutions, --verify-undo, --verify-keys,
--monkey and --script are modes, one at a time, and the window's options go with none of them
(but --script with --window).
Exit codes: 0 done, 1 an expectation or check failed, 2 the run could not be made.

Keys in a level, in the window and in the browser:
  arrows                     move the focus ring to the nearest piece that way; on a block board
                             they swipe, and so does WASD
  Space, Enter               play the piece in the ring (a tap; on a snake's dot or a dial, hold
                             it, and again to let go), or press the button in the ring
  E, Q                       turn the dial or hand in the ring one step clockwise, or back
  Tab                        the pieces in turn, then the level's buttons (slide blocks: the
                             next block to move)
  ?, F1                      the level's controls card, its keys and pointer gestures
  R                          restart the level
  U, Ctrl+Z                  undo the last move
  Shift+U, Ctrl+Y            redo it
  Escape                     back to the main menu (there: quit, after asking)
  F11                        full screen (the window)

)";

// A whole decimal number within [lo, hi]; nothing before or after it.
bool WholeNumber(const std::string& text, long long lo, long long hi, long long& out) {
    // strtoll would skip leading blanks and take a "+", so the first character is checked before
    // it runs. A lone "-" is refused here; "-x" passes this test and fails below, where strtoll
    // stops at the first character.
    if (text.empty() ||
        !(std::isdigit(static_cast<unsigned char>(text[0])) || (text[0] == '-' && text.size() > 1)))
        return false;
    char* end = nullptr;
    // strtoll reports overflow only through errno and leaves it alone on success, so a value left
    // over from an earlier call would make a good number look bad.
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // The end pointer must have reached the terminator: for "64x64junk" it stops at the "x" and
    // the text is refused. The caller's value is written only after every test has passed.
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

// One side of a window or a picture, from kMinSide to the given limit, both included: "64" passes
// and "63" fails. The limits in use are far below the range of int, so the cast loses nothing. On
// failure the old value stays.
bool Side(const std::string& text, int& out, int most = kMaxSide) {
    long long v = 0;
    if (!WholeNumber(text, kMinSide, most, v)) return false;
    out = static_cast<int>(v);
    return true;
}

// Options that only the window uses, and those that only the monkey uses.
bool IsWindowOption(const std::string& a) {
    // A new option of the window must be added here as well as to the branches of ParseArguments,
    // or it would be accepted in silence beside a mode that ignores it. --window is left out on
    // purpose of the rule: it belongs to --script and has its own check.
    return a == "--width" || a == "--height" || a == "--fullscreen" || a == "--renderer" ||
           a == "--first-frame";
}
// --monkey itself is not in this list, since it is the mode these options depend on.
bool IsMonkeyOption(const std::string& a) {
    return a == "--seed" || a == "--seconds" || a == "--monkey-script";
}

}  // namespace

// Fields whose options are absent keep what the caller put in them, apart from the monkey's seed,
// so a freshly made Arguments is expected. On failure the fields set before the fault stay set,
// and only the error is meaningful. argv[0], the program's name, is skipped.
bool ParseArguments(int argc, const char* const* argv, Arguments& out, std::string& error) {
    // Drawn before the loop so that --seed can replace it; without that option each run gets a
    // seed from the system's random source.
    out.monkeyOptions.seed = std::random_device{}();
    // Holds the options as typed, without their values. The checks after the loop ask it whether
    // an option was present when its field's default can't tell.
    std::set<std::string> given;
    // The first option of each kind, kept by name so that a later error can quote what the user
    // typed.
    std::string windowOption, monkeyOption;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // A repeated option would leave a reader guessing which one counts.
        if (a.rfind("--", 0) == 0 && !given.insert(a == "-h" ? "--help" : a).second) {
            error = a + " is given twice";
            return false;
        }
        if (IsWindowOption(a) && windowOption.empty()) windowOption = a;
        if (IsMonkeyOption(a) && monkeyOption.empty()) monkeyOption = a;
        // Fresh for each option and filled by value(); bad() quotes it, so bad() makes sense only
        // after value() has succeeded.
        std::string v;
        // The option's value: present, and not empty (an empty folder or file name would quietly
        // mean the default one, or nothing at all).
        auto value = [&]() {
            // The error is already set when this returns false, so a branch only has to return
            // false itself.
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            // Moving i here makes the loop step over the value. Whatever follows is taken as the
            // value, even with leading dashes: "--script --headless" names a script file called
            // "--headless" and does not switch headless on.
            v = argv[++i];
            if (v.empty()) {
                error = a + " needs a value, not an empty one";
                return false;
            }
            return true;
        };
        // Returns false in every case, so that a branch can set the error and leave in one
        // statement.
        auto bad = [&](const std::string& wants) {
            error = a + " takes " + wants + ", not \"" + v + "\"";
            return false;
        };
        // Help does not end the parse: the arguments after it are still read, and a fault among
        // them still makes the whole parse fail.
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--script") {
            if (!value()) return false;
            out.script = v;
        } else if (a == "--screenshot") {
            if (!value()) return false;
            out.screenshot = v;
        } else if (a == "--shots") {
            if (!value()) return false;
            out.shots = v;
        } else if (a == "--size") {
            if (!value()) return false;
            // "1080x1920" splits at index 4 into "1080" and "1920". Only the first "x" splits, so
            // "64x64x64" leaves "64x64" as the height, which WholeNumber refuses. The width may
            // already be stored when the height turns out bad.
            size_t x = v.find('x');
            if (x == std::string::npos || !Side(v.substr(0, x), out.shotWidth, kMaxShotSide) ||
                !Side(v.substr(x + 1), out.shotHeight, kMaxShotSide))
                return bad("WxH, each side 64 to 8192 pixels");
        } else if (a == "--data-dir") {
            if (!value()) return false;
            out.session.dataDir = v;
        } else if (a == "--assets") {
            if (!value()) return false;
            out.assets = v;
        } else if (a == "--reverse-order") {
            out.session.reverseOrder = true;
        } else if (a == "--check") {
            out.check = true;
        } else if (a == "--verify-solutions") {
            out.verify = true;
        } else if (a == "--verify-undo") {
            out.verifyUndo = true;
        } else if (a == "--verify-keys") {
            out.verifyKeys = true;
        } else if (a == "--jobs") {
            if (!value()) return false;
            long long jobs = 0;
            if (!WholeNumber(v, 1, 256, jobs)) return bad("a whole number from 1 to 256");
            out.jobs = static_cast<int>(jobs);
        } else if (a == "--monkey") {
            out.monkey = true;
        } else if (a == "--seed") {
            if (!value()) return false;
            long long seed = 0;
            // The upper limit is the largest signed 64-bit value, because WholeNumber works in
            // long long; negative seeds are refused, so the cast to unsigned keeps the number as
            // typed.
            if (!WholeNumber(v, 0, 0x7fffffffffffffffLL, seed)) return bad("a whole number");
            out.monkeyOptions.seed = static_cast<uint64_t>(seed);
        } else if (a == "--seconds") {
            if (!value()) return false;
            // Plain decimal only: strtod would also take leading spaces and hexadecimal.
            const bool decimal = !v.empty() &&
                                 (std::isdigit(static_cast<unsigned char>(v[0])) || v[0] == '.') &&
                                 v.find_first_of("xX") == std::string::npos;
            // end stays null when the text is not decimal, so the test of decimal must come before
            // *end is read. A lone "." gets past the first-character test but converts nothing,
            // leaving end at the point, and is refused. An exponent is allowed: "1e3" is 1000
            // seconds, while "1e999" overflows to infinity and fails isfinite.
            char* end = nullptr;
            double s = decimal ? std::strtod(v.c_str(), &end) : -1;
            if (!decimal || *end != '\0' || !std::isfinite(s) || s < 0 || s > 86400)
                return bad("seconds from 0 to 86400");
            out.monkeyOptions.seconds = s;
        } else if (a == "--monkey-script") {
            if (!value()) return false;
            out.monkeyOptions.scriptFile = v;
        } else if (a == "--width" || a == "--height") {
            if (!value()) return false;
            // Both options share this branch; the name picks the field, and Side applies the
            // window's limit of 16384.
            if (!Side(v, a == "--width" ? out.width : out.height))
                return bad("a size from 64 to 16384 pixels");
        } else if (a == "--fullscreen") {
            out.fullscreen = true;
        } else if (a == "--renderer") {
            if (!value()) return false;
            if (v != "auto" && v != "gl" && v != "software") return bad("auto, gl or software");
            out.renderer = v;
        } else if (a == "--first-frame") {
            out.firstFrame = true;
        } else if (a == "--window") {
            out.window = true;
        } else {
            // A word without dashes ends here too, as there are no positional arguments.
            error = "unknown option " + a + " (see --help)";
            return false;
        }
    }
    // From here on the options are checked as a set. This has to wait for the end of the loop,
    // because --screenshot may come before the --script it needs.
    if (!out.screenshot.empty() && out.script.empty()) {
        error = "--screenshot needs --script FILE";
        return false;
    }
    if (!out.shots.empty() && out.script.empty()) {
        error = "--shots needs --script FILE";
        return false;
    }
    // Asks the set and not the fields, since shotWidth and shotHeight hold a default size even
    // when --size is absent.
    if (given.count("--size") && out.screenshot.empty() && out.shots.empty()) {
        error = "--size is the pictures' size: it needs --screenshot OUT.png or --shots DIR";
        return false;
    }
    // Collected in the order of this list, not of the command line: "--script a.play --check" is
    // reported as "--check and --script". Past the next check at most one mode is left, which the
    // code below counts on when it reads modes[0].
    std::vector<std::string> modes;
    for (const char* m : {"--check", "--verify-solutions", "--verify-undo", "--verify-keys",
                          "--monkey", "--script"})
        if (given.count(m)) modes.push_back(m);
    if (modes.size() > 1) {
        error = modes[0] + " and " + modes[1] + " are two modes; give one";
        return false;
    }
    // Must come before the window-option check below: it has already turned away --fullscreen and
    // --first-frame, so of the window's options only the size and the renderer can reach a script
    // played in the window.
    if (out.window && (out.script.empty() || out.headless || out.firstFrame || out.fullscreen)) {
        error =
            "--window plays a script: it needs --script FILE, and takes neither --headless, "
            "--first-frame nor --fullscreen";
        return false;
    }
    // A script played in the window takes the window's size and renderer.
    const bool scriptWindow = out.window && modes.size() == 1 && modes[0] == "--script";
    // Window options pass when there is no mode and no --headless, or when a script plays in the
    // window. "--check --width 800" fails and names both; with --headless alone there is no mode
    // to quote, so that option is named instead.
    if (!windowOption.empty() && !scriptWindow && (!modes.empty() || out.headless)) {
        error = windowOption + " is for the game window; it does nothing with " +
                (modes.empty() ? std::string("--headless") : modes[0]);
        return false;
    }
    // Tests the set, so that --jobs is refused even though its field's default of 0 is itself
    // meaningful.
    if (given.count("--jobs") && !out.verify) {
        error = "--jobs is for --verify-solutions";
        return false;
    }
    if (!monkeyOption.empty() && !out.monkey) {
        error = monkeyOption + " is for --monkey";
        return false;
    }
    return true;
}

// Points to a string literal, valid for the whole run; the caller must not free it.
const char* ArgumentsHelp() { return kUsage; }

}  // namespace harness
