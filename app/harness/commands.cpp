/*
 * Holds the table of play-script commands and finds the one that a line's words call. Each row
 * ties a name of one or more words to its usage, its help, a shape test for its arguments and the
 * ScriptRunner method that carries it out. MatchCommand picks the row by its name and then applies
 * the shape test to the words that follow, so a malformed line is refused before its handler is
 * reached. CommandHelp prints the same rows, which keeps help, error messages and accepted
 * commands in step. Nothing here runs a command.
 */
#include "app/harness/commands.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>

#include "app/harness/runner.h"

namespace harness {

namespace {

using Words = std::vector<std::string>;

// One day, 86400 seconds; FrameCount turns it into frames at 60 a second.
constexpr double kMaxWaitSeconds = 24 * 60 * 60;

// Numbers are plain decimals, "-12" or "0.25": no sign "+", no leading or trailing point, no
// exponent, no hexadecimal ("0x10"), no blanks. strtod and strtoll would take all of those, and a
// line that reads as two different numbers to two readers is a test that says nothing.
bool IsDecimal(const std::string& s, bool fraction) {
    // The sign is skipped only when something follows it, so a lone "-" stays at index 0 and fails
    // as having no digits.
    size_t i = s.size() > 1 && s[0] == '-' ? 1 : 0;
    // Moves i past a run of digits and tells whether there was at least one. Called on both sides
    // of the point, it is what refuses ".5" and "5.".
    auto digits = [&]() {
        size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i > from;
    };
    if (!digits()) return false;
    if (fraction && i < s.size() && s[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    // Leftover characters refuse the text. "0.25" ends with i at 4, its full length; "1e5" stops
    // at 1 of 3.
    return i == s.size();
}

// Points and axes within a million, integers within 32 bits.
bool IsNumber(const std::string& s) {
    // The shape is checked first, so strtod below sees only plain decimals. The length limit also
    // bounds the digits after the point, which the range test would let through.
    if (!IsDecimal(s, true) || s.size() > 32) return false;
    double v = std::strtod(s.c_str(), nullptr);
    return std::isfinite(v) && std::fabs(v) <= 1e6;
}

bool IsInteger(const std::string& s) {
    // At 12 characters strtoll can't overflow, so errno needs no look. The longest 32-bit value,
    // "-2147483648", has 11 characters. The range test then does the rest: "2147483648" is one too
    // many.
    if (!IsDecimal(s, false) || s.size() > 12) return false;
    long long v = std::strtoll(s.c_str(), nullptr, 10);
    return v >= INT32_MIN && v <= INT32_MAX;
}

// The leading slash is what tells an object's path from other words; SceneName uses the same test
// the other way round.
bool IsPath(const std::string& s) { return !s.empty() && s[0] == '/'; }

// ---- Argument shapes ----
bool Nothing(const Words& r) { return r.empty(); }
// The shape tests get only the words after the command's name: for "tap /A" that is the one word
// "/A". They check form alone, not whether the object exists, and each must check the count before
// it reads a word by index.
bool Path(const Words& r) { return r.size() == 1 && IsPath(r[0]); }
bool Point(const Words& r) { return r.size() == 2 && IsNumber(r[0]) && IsNumber(r[1]); }
// The two forms can't be confused, as a path is one word and a point is two.
bool PathOrPoint(const Words& r) { return Path(r) || Point(r); }
bool OneWord(const Words& r) { return r.size() == 1; }
// Refuses a path, so that an object given by mistake is reported as wrong usage.
bool SceneName(const Words& r) { return r.size() == 1 && !IsPath(r[0]); }
bool KeyAndInteger(const Words& r) { return r.size() == 2 && IsInteger(r[1]); }
// The word "absent" stands in place of the integer when the key is expected not to be there.
bool KeyAndValue(const Words& r) { return r.size() == 2 && (IsInteger(r[1]) || r[1] == "absent"); }
bool Direction(const Words& r) {
    static const std::set<std::string> dirs{"left", "right", "up", "down"};
    // Settles the word count before r[0] is read below: one word, or three with "from" in the
    // middle and a path last. With no words at all, the return stops at this flag.
    bool from = r.size() == 1 || (r.size() == 3 && r[1] == "from" && IsPath(r[2]));
    return from && dirs.count(r[0]);
}
// The names the front ends give keys (a misspelt name would press a key nothing reads, and the
// line would test nothing).
bool KeyName(const Words& r) {
    static const std::set<std::string> named{"back", "Tab",  "Shift+Tab", "Space", "Enter", "F1",
                                             "?",    "Left", "Right",     "Up",    "Down"};
    if (r.size() != 1) return false;
    // A modifier is stripped only when exactly one character follows it. "Ctrl+Z" becomes "Z" and
    // passes the letter test; "Shift+Ctrl+Z" is left whole and refused. "Shift+Tab" is accepted
    // through the named set, which is asked with the word as written.
    std::string k = r[0];
    for (const char* mod : {"Shift+", "Ctrl+"})
        if (k.rfind(mod, 0) == 0 && k.size() == std::strlen(mod) + 1)
            k = k.substr(std::strlen(mod));
    // Letters must be capitals: "R" is a key, "r" is not.
    return named.count(r[0]) || (k.size() == 1 && k[0] >= 'A' && k[0] <= 'Z');
}
bool PathAndNumber(const Words& r) { return r.size() == 2 && IsPath(r[0]) && IsNumber(r[1]); }
bool Seconds(const Words& r) {
    if (r.size() != 1 || !IsNumber(r[0])) return false;
    // IsNumber lets through negatives and values up to a million, so both ends of the range are
    // tested here. The ad delay and length use this shape too.
    double s = std::strtod(r[0].c_str(), nullptr);
    return s >= 0 && s <= kMaxWaitSeconds;
}
bool FrameCount(const Words& r) {
    if (r.size() != 1 || !IsInteger(r[0])) return false;
    long long n = std::strtoll(r[0].c_str(), nullptr, 10);
    // The limit is 86400 * 60 = 5184000 frames, so "frames" can run no longer than "wait".
    return n >= 0 && n <= kMaxWaitSeconds * 60;
}
// Only the service is checked against a list; the event's name may be any word.
bool ServiceEvent(const Words& r) {
    return r.size() == 2 && (r[0] == "app" || r[0] == "engine" || r[0] == "social");
}
// Both ends count: 0 and 1 are valid rates.
bool Fraction(const Words& r) {
    if (r.size() != 1 || !IsNumber(r[0])) return false;
    double v = std::strtod(r[0].c_str(), nullptr);
    return v >= 0 && v <= 1;
}
bool PathAndPoint(const Words& r) {
    return r.size() == 3 && IsPath(r[0]) && IsNumber(r[1]) && IsNumber(r[2]);
}
bool PathAndShown(const Words& r) {
    // Only the exact words "true" and "false" fit, so the handler has two cases to tell apart.
    return r.size() == 2 && IsPath(r[0]) && (r[1] == "true" || r[1] == "false");
}

// A picture's name is also its file's: letters, digits, '-' and '_' only.
bool IsShotName(const std::string& s) {
    // Limits a name to 64 characters and rules out an empty one, which would give a file with
    // nothing before its extension. As neither "/" nor "." is allowed below, a name stays one
    // plain file name within its folder.
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}
bool ShotLine(const Words& r) {
    // The name is tested last, once the count has shown that r[0] is there.
    return (r.size() == 1 || (r.size() == 3 && r[1] == "without" && IsPath(r[2]))) &&
           IsShotName(r[0]);
}
// Takes the words after "expect shot", as in "b differs from a", so the two names are at 0 and 3.
bool TwoShots(const Words& r) {
    return r.size() == 4 && IsShotName(r[0]) && r[1] == "differs" && r[2] == "from" &&
           IsShotName(r[3]);
}

// Counts blanks and adds one, giving 3 for "expect no log". A doubled or trailing blank in a table
// name would be counted as a word and the command would never match.
size_t WordCount(const char* name) {
    size_t n = 1;
    for (const char* c = name; *c; ++c) n += *c == ' ';
    return n;
}

// How many leading words the line shares with the command's name (words of one blank each); a
// walk of the name's characters, with no stream or copy made.
size_t SharedWords(const Words& words, const char* name) {
    // Counts whole words that agree from the start. The words "expect no smell" share 2 with
    // "expect no log".
    size_t i = 0;
    for (const char* w = name; *w && i < words.size(); ++i) {
        const char* end = std::strchr(w, ' ');
        size_t len = end ? static_cast<size_t>(end - w) : std::strlen(w);
        // Lengths are compared as well as letters, so that "tap" does not match the start of
        // "tap-at", nor the other way round.
        if (words[i].size() != len || words[i].compare(0, len, w, len) != 0) break;
        // After the last word w rests on the terminator, which ends the loop.
        w = end ? end + 1 : w + len;
    }
    return i;
}

// A line shorter than the name shares too few words and so does not match.
bool Begins(const Words& words, const char* name) {
    return SharedWords(words, name) == WordCount(name);
}

}  // namespace

// Rows are listed in help and in usage errors in this order, but matching does not depend on it.
// The table is built on the first call and lives to the end of the run, so pointers to its rows
// stay valid.
const std::vector<Command>& Commands() {
    using R = ScriptRunner;
    // Several rows share a handler, such as "press" and "move", or "undo" and "redo"; the handler
    // has to tell them apart by the line's own words, as ScriptRunner::Ads does with its second
    // word. That is why a command can't be renamed here alone.
    static const std::vector<Command> table = {
        {"start", "start", "start the game from its start-up scene", Nothing, &R::Start},
        {"relaunch", "relaunch", "quit and start again on the same data folder", Nothing,
         &R::Start},
        {"set store", "set store KEY VALUE",
         "write a stored integer (before start: a prepared install)", KeyAndInteger, &R::SetStore,
         true},
        {"tap", "tap PATH", "press on an object in one frame, release in the next", Path, &R::Tap},
        {"tap-at", "tap-at X Y", "the same at a world point", Point, &R::Tap},
        {"press", "press PATH|X Y", "put the pointer down on an object or a world point",
         PathOrPoint, &R::Press},
        {"move", "move PATH|X Y", "move the held pointer there", PathOrPoint, &R::Press},
        {"release", "release", "let go of the pointer where it is", Nothing, &R::Release},
        {"swipe", "swipe left|right|up|down [from PATH]",
         "a short quick drag from the screen's centre or an object", Direction, &R::Swipe},
        {"turn", "turn PATH DEGREES",
         "drag a piece round its centre by DEGREES (clockwise +), 10 degrees a frame",
         PathAndNumber, &R::Turn},
        {"axis", "axis H V", "hold the raw axes \"Horizontal\" and \"Vertical\" (0 0 lets go)",
         Point, &R::Axis},
        {"key", "key KEY",
         "press a key for one frame: \"back\" (Escape), \"R\", \"Shift+U\", \"Ctrl+Z\", "
         "\"Tab\", \"Space\", \"Enter\", \"F1\", \"?\", or an arrow \"Left\", \"Right\", \"Up\", "
         "\"Down\" (its axis held that frame too)",
         KeyName, &R::Key},
        {"undo", "undo",
         "press U: the board as it was before the last move (once that move has finished)", Nothing,
         &R::Undo},
        {"redo", "redo", "press Shift+U: the move undone last is made again", Nothing, &R::Undo},
        {"click", "click PATH", "run a button's press actions (only when it is interactable)", Path,
         &R::Click},
        {"load", "load SCENE", "go to a scene as a menu button would: fade out, load, started",
         SceneName, &R::Load},
        {"wait", "wait SECONDS", "let the game run at 60 frames per second (up to a day)", Seconds,
         &R::Wait},
        {"frames", "frames N", "let the game run N frames", FrameCount, &R::Wait},
        {"expect scene", "expect scene NAME", "the current scene", OneWord, &R::ExpectScene},
        {"expect store", "expect store KEY VALUE|absent", "a stored integer, or no such key",
         KeyAndValue, &R::ExpectStore},
        {"expect active", "expect active PATH true|false", "whether an object is shown",
         PathAndShown, &R::ExpectActive},
        {"expect position", "expect position PATH X Y",
         "an object's local position, within half a unit", PathAndPoint, &R::ExpectPosition},
        {"expect log", "expect log \"TEXT\"",
         "a log line containing TEXT since the last matched log line", OneWord, &R::ExpectSeen},
        {"expect sound", "expect sound NAME", "a sound played since the last matched sound",
         OneWord, &R::ExpectSeen},
        {"expect event", "expect event app|engine|social NAME",
         "an analytics event since the last matched one", ServiceEvent, &R::ExpectSeen},
        {"expect opened", "expect opened ADDRESS",
         "an address opened since the last match (a game file: its path in assets/)", OneWord,
         &R::ExpectSeen},
        {"expect no log", "expect no log \"TEXT\"", "no such log line since the last match",
         OneWord, &R::ExpectSeen},
        {"expect no sound", "expect no sound NAME", "no such sound since the last match", OneWord,
         &R::ExpectSeen},
        {"expect no event", "expect no event app|engine|social NAME",
         "no such event since the last match", ServiceEvent, &R::ExpectSeen},
        {"shot", "shot NAME [without PATH]",
         "a picture of this frame (--shots DIR writes DIR/NAME.png); \"without\": also drawn "
         "with the objects at PATH hidden, to find where they show",
         ShotLine, &R::Shot},
        {"expect shot", "expect shot NAME differs from EARLIER",
         "NAME differs from EARLIER where the objects it left out show, a move's answer on "
         "screen at most 0.1 s after the move (whole pictures when it left none out)",
         TwoShots, &R::ExpectShot},
        {"ads fill", "ads fill RATE",
         "the ad network fills this share of requests, 0 to 1 (0: no video ever loads)", Fraction,
         &R::Ads, true},
        {"ads delay", "ads delay SECONDS", "an ad request loads this long after it is made",
         Seconds, &R::Ads, true},
        {"ads length", "ads length SECONDS", "a video plays this long before its reward", Seconds,
         &R::Ads, true},
        {"ads ready", "ads ready", "every ad request under way loads in the next frame", Nothing,
         &R::Ads},
        {"ads finish", "ads finish", "the playing video ends now, watched: its reward comes",
         Nothing, &R::Ads},
        {"ads close", "ads close", "the playing video is closed now, early: no reward", Nothing,
         &R::Ads},
    };
    return table;
}

// Returns a row of the table, owned by the table, or null with the error filled in. The longest
// fitting name wins, and the earlier row on a tie. No name in the table is at present the
// beginning of another, so the rule matters only once such a pair is added.
const Command* MatchCommand(const Words& words, std::string& error) {
    const Command* best = nullptr;
    for (const Command& c : Commands())
        if (Begins(words, c.name) && (!best || WordCount(c.name) > WordCount(best->name)))
            best = &c;
    if (best) {
        // Drops the name and keeps the arguments: "expect no log TEXT" loses three words and
        // leaves one.
        Words rest(words.begin() + static_cast<long>(WordCount(best->name)), words.end());
        if (best->fits(rest)) return best;
        // The name was right and the arguments were not, so this command's usage alone is the
        // useful answer.
        error = std::string("usage: ") + best->usage;
        return nullptr;
    }
    // No such command: name the commands of that first word ("expect ...") when it has several.
    std::string said = words.empty() ? "" : words[0], meant;
    // Gathers the usages of the commands of several words that start with the line's first word.
    // One-word commands are left out: had the line begun with one, it would have matched above.
    for (const Command& c : Commands()) {
        std::string name = c.name;
        if (said == name.substr(0, name.find(' ')) && WordCount(c.name) > 1)
            meant += (meant.empty() ? "" : ", ") + std::string(c.usage);
    }
    // Also the way out for an empty line, whose first word is taken as an empty string that no
    // command name equals.
    if (meant.empty()) {
        error = "unknown command '" + said + "' (seasons --help lists them)";
        return nullptr;
    }
    // Say the line up to the word where it parts from every command.
    size_t shared = 0;
    // The best agreement with any row decides how much of the line is quoted.
    for (const Command& c : Commands()) shared = std::max(shared, SharedWords(words, c.name));
    // Adds the shared words and the first one that differs. "expect no smell /A" shares 2 words
    // with "expect no log", so it is quoted as "expect no smell" and the path is left off. The
    // second bound covers a line that ends before it differs, such as "expect" alone.
    for (size_t i = 1; i <= shared && i < words.size(); ++i) said += " " + words[i];
    error = "unknown command '" + said + "'; usage: " + meant;
    return nullptr;
}

// Builds the text anew at each call, one entry per row.
std::string CommandHelp() {
    // The same column in which the descriptions of the option list in args.cpp begin.
    constexpr size_t kColumn = 29;
    std::string out;
    for (const Command& c : Commands()) {
        std::string line = "  " + std::string(c.usage);
        // Pads the usage to the column while at least two blanks remain: "  start" is 7 characters
        // and gets 22. A line of 28 or more puts its help on the next line, indented to the same
        // column.
        line += line.size() + 1 < kColumn ? std::string(kColumn - line.size(), ' ')
                                          : "\n" + std::string(kColumn, ' ');
        out += line + c.help + "\n";
    }
    return out;
}

}  // namespace harness
