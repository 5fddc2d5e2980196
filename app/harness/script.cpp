#include "app/harness/script.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>

namespace harness {

namespace {

constexpr double kMaxWaitSeconds = 24 * 60 * 60;

// Numbers are checked here once, so that running a line never meets one it cannot hold: points
// and axes within a million, integers within 32 bits.
bool IsNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && errno == 0 && std::isfinite(v) && std::fabs(v) <= 1e6;
}

bool IsInteger(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    return end && *end == '\0' && errno == 0 && v >= INT32_MIN && v <= INT32_MAX;
}

bool IsPath(const std::string& s) { return !s.empty() && s[0] == '/'; }

// Splits on blanks; "..." is one word. False on an unterminated quote.
bool Split(std::string_view line, std::vector<std::string>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = "unterminated quote";
                return false;
            }
            word = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
        }
        words.push_back(word);
    }
    return true;
}

// A pointer target: PATH or X Y.
bool TargetShape(const std::vector<std::string>& a, size_t from) {
    if (a.size() == from + 1) return IsPath(a[from]);
    return a.size() == from + 2 && IsNumber(a[from]) && IsNumber(a[from + 1]);
}

std::string CheckShape(const std::vector<std::string>& a) {
    const std::string& c = a[0];
    auto n = a.size();
    if (c == "start" || c == "relaunch" || c == "release")
        return n == 1 ? "" : c + " takes no arguments";
    if (c == "set")
        return n == 4 && a[1] == "store" && IsInteger(a[3]) ? "" : "usage: set store KEY VALUE";
    if (c == "tap" || c == "click") return n == 2 && IsPath(a[1]) ? "" : "usage: " + c + " PATH";
    if (c == "tap-at") return n == 3 && IsNumber(a[1]) && IsNumber(a[2]) ? "" : "usage: tap-at X Y";
    if (c == "press" || c == "move") return TargetShape(a, 1) ? "" : "usage: " + c + " PATH|X Y";
    if (c == "swipe") {
        static const std::set<std::string> dirs{"left", "right", "up", "down"};
        bool ok = (n == 2 || (n == 4 && a[2] == "from" && IsPath(a[3]))) && dirs.count(a[1]);
        return ok ? "" : "usage: swipe left|right|up|down [from PATH]";
    }
    if (c == "turn")
        return n == 3 && IsPath(a[1]) && IsNumber(a[2]) ? "" : "usage: turn PATH DEGREES";
    if (c == "axis") return n == 3 && IsNumber(a[1]) && IsNumber(a[2]) ? "" : "usage: axis H V";
    if (c == "wait") {
        bool ok = n == 2 && IsNumber(a[1]) && std::strtod(a[1].c_str(), nullptr) >= 0 &&
                  std::strtod(a[1].c_str(), nullptr) <= kMaxWaitSeconds;
        return ok ? "" : "usage: wait SECONDS (0 to a day)";
    }
    if (c == "frames") {
        bool ok = n == 2 && IsInteger(a[1]) && std::strtoll(a[1].c_str(), nullptr, 10) >= 0 &&
                  std::strtoll(a[1].c_str(), nullptr, 10) <= kMaxWaitSeconds * 60;
        return ok ? "" : "usage: frames N (0 to a day's worth)";
    }
    if (c == "expect") {
        size_t k = 1;
        bool negated = n > 1 && a[1] == "no";
        if (negated) k = 2;
        if (n <= k) return "usage: expect [no] scene|store|log|sound|event|active ...";
        const std::string& what = a[k];
        size_t rest = n - k - 1;
        if (negated && (what == "scene" || what == "store" || what == "active"))
            return "'expect no' takes log, sound or event";
        if (what == "scene") return rest == 1 ? "" : "usage: expect scene NAME";
        if (what == "store")
            return rest == 2 && (IsInteger(a[k + 2]) || a[k + 2] == "absent")
                       ? ""
                       : "usage: expect store KEY VALUE|absent";
        if (what == "log") return rest == 1 ? "" : "usage: expect log \"TEXT\"";
        if (what == "sound") return rest == 1 ? "" : "usage: expect sound NAME";
        if (what == "event")
            return rest == 2 && (a[k + 1] == "app" || a[k + 1] == "engine" || a[k + 1] == "social")
                       ? ""
                       : "usage: expect event app|engine|social NAME";
        if (what == "active")
            return rest == 2 && IsPath(a[k + 1]) && (a[k + 2] == "true" || a[k + 2] == "false")
                       ? ""
                       : "usage: expect active PATH true|false";
        return "unknown expectation '" + what + "'";
    }
    return "unknown command '" + c + "'";
}

}  // namespace

ParsedScript ParseScript(std::string_view text) {
    ParsedScript out;
    int number = 0;
    size_t pos = 0;
    bool started = false;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        // A '#' outside quotes starts a comment.
        bool quoted = false;
        size_t cut = raw.size();
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '"') quoted = !quoted;
            if (raw[i] == '#' && !quoted) {
                cut = i;
                break;
            }
        }
        std::string_view body = raw.substr(0, cut);
        ScriptLine line{number, std::string(body), {}};
        std::string error;
        if (!Split(body, line.args, error)) {
            out.errorLine = number;
            out.error = error;
            return out;
        }
        while (!line.text.empty() && (line.text.back() == ' ' || line.text.back() == '\t'))
            line.text.pop_back();
        if (line.args.empty()) {
            if (end == text.size()) break;
            continue;
        }
        error = CheckShape(line.args);
        if (error.empty() && line.args[0] == "start") {
            if (started) error = "the game is already started";
            started = true;
        }
        if (error.empty() && !started && line.args[0] != "set" && line.args[0] != "start")
            error = "'" + line.args[0] + "' before start";
        if (!error.empty()) {
            out.errorLine = number;
            out.error = error;
            return out;
        }
        out.lines.push_back(std::move(line));
        if (end == text.size()) break;
    }
    if (out.Ok() && !started) {
        out.errorLine = number;
        out.error = "the script never starts the game (no 'start' line)";
    }
    return out;
}

const char* ScriptHelp() {
    return R"(Play-script commands (one a line, '#' starts a comment):
  start                      start the game from its start-up scene
  relaunch                   quit and start again on the same data folder
  set store KEY VALUE        write a stored integer (before start: a prepared install)
  tap PATH | tap-at X Y      press in one frame, release in the next (object or world point)
  press PATH|X Y, move PATH|X Y, release
                             drag with the primary pointer
  swipe left|right|up|down [from PATH]
  turn PATH DEGREES          press on the piece off its centre, move around the centre by
                             DEGREES (positive: clockwise) in steps of at most 10°, release
  axis H V                   hold the raw axes "Horizontal" and "Vertical" (axis 0 0 lets go)
  click PATH                 run a button's press actions (only when it is interactable)
  wait SECONDS | frames N    let the game run at 60 frames per second
  expect scene NAME
  expect store KEY VALUE|absent
  expect log "TEXT"          a log line containing TEXT since the last matched log line
  expect sound NAME          a sound played since the last matched sound
  expect event SERVICE NAME  an analytics event (app, engine, social) since the last matched one
  expect no log|sound|event ...   none since the last match
  expect active PATH true|false
)";
}

}  // namespace harness
