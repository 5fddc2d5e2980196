#include "app/harness/verify_keys.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <ostream>
#include <sstream>

#include "app/harness/runner.h"
#include "engine/object.h"
#include "engine/scene/loader.h"
#include "engine/world.h"
#include "game/core/progress.h"
#include "game/input/board_stops.h"
#include "game/input/controls_card.h"
#include "game/input/focus_ring.h"
#include "game/puzzles/blocks/slide_blocks.h"

namespace harness {

namespace {

using engine::Vec2;

struct Arrow {
    const char* key;
    Vec2 direction;
};
constexpr Arrow kArrows[] = {
    {"Left", {-1, 0}}, {"Right", {1, 0}}, {"Up", {0, 1}}, {"Down", {0, -1}}};
// A swipe's own line takes 8 frames; a stroke of the arrows is given as long before the next.
constexpr int kStrokeFrames = 8;
constexpr int kMostKeys = 400;  // for one move: a ring that never arrives is a failure, not a hang

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// One level's key play: the runner's live session, and the key lines played so far.
class KeyPlayer {
public:
    explicit KeyPlayer(ScriptRunner& runner) : runner_(runner) {}

    const std::string& Played() const { return played_; }
    const std::string& Failure() const { return failure_; }

    // Turns one line of the solution into keys and plays them.
    bool Move(const std::string& line) {
        std::vector<std::string> w = Words(line);
        if (w.empty()) return true;
        const std::string& verb = w[0];
        if (verb == "wait" || verb == "frames") return Line(line);
        if (verb == "tap") return TapAt(PointOf(w[1]));
        if (verb == "tap-at" && w.size() == 3) return TapAt({std::stof(w[1]), std::stof(w[2])});
        if (verb == "press") return PressPath(w[1]);
        if (verb == "move") return MovePath(w[1]);
        if (verb == "release") return Key(++plays_ % 2 ? "Enter" : "Space");
        if (verb == "turn" && w.size() == 3) return TurnBy(w[1], std::stof(w[2]));
        if (verb == "swipe") return Swipe(w[1], w.size() == 4 ? w[3] : "");
        return Fail("no keys for '" + line + "'");
    }

    // Solved: the ring has gone to the completion panel's button (a block board shows it there
    // at the first key); Enter goes on.
    bool NextByEnter(const std::string& scene) {
        // The completion panel is shown already: the check before waited for it.
        game::FocusRing* ring = Ring();
        if (!ring) return Fail("no focus ring");
        if (!ring->Shown() && !Key("Tab")) return false;
        if (!Ring()->Shown()) return Fail("the ring did not come to the completion panel");
        if (!Key("Enter")) return false;
        for (int i = 0; i < kMostKeys && World().ActiveScene().name == scene; ++i)
            if (!Line("frames 1")) return false;
        if (World().ActiveScene().name == scene)
            return Fail("Enter on the completion panel did not leave " + scene);
        return true;
    }

private:
    engine::World& World() { return runner_.session()->world(); }
    game::FocusRing* Ring() { return World().FindObjectOfType<game::FocusRing>(); }

    bool Fail(std::string why) {
        failure_ = std::move(why);
        return false;
    }

    bool Line(const std::string& line) {
        played_ += line + "\n";
        std::ostringstream out;
        if (runner_.Continue(line + "\n", out) != 0) return Fail(out.str());
        return true;
    }

    // One key, then frames until the gesture it made is over; a controls card it opened is closed
    // as a player would, with Enter.
    bool Key(const std::string& name) {
        if (!Line("key " + name)) return false;
        for (int i = 0; i < kMostKeys; ++i) {
            game::FocusRing* ring = Ring();
            if (!ring || !ring->Busy()) break;
            if (!Line("frames 1")) return false;
        }
        return CloseCard();
    }

    // The controls card shows by itself once; a player closes it with Enter.
    bool CloseCard() {
        auto* card = World().FindObjectOfType<game::ControlsCard>();
        if (card && card->IsShown()) return Line("key Enter");
        return true;
    }

    Vec2 PointOf(const std::string& path) {
        engine::Object* o = World().FindPath(path);
        return o ? o->Position().xy() : Vec2{1e9f, 1e9f};
    }

    int StopOf(const std::vector<engine::Object*>& pieces) {
        game::FocusRing* ring = Ring();
        const auto& stops = ring->Stops();
        std::vector<engine::Object*> want = pieces;
        std::sort(want.begin(), want.end());
        for (size_t i = 0; i < stops.size(); ++i) {
            std::vector<engine::Object*> has = stops[i].pieces;
            std::sort(has.begin(), has.end());
            if (has == want) return static_cast<int>(i);
        }
        return -1;
    }

    // Brings the ring to a stop: shows it first, then the fewest arrows the ring's own
    // neighbours give, or Tab round when no arrows lead there.
    bool Reach(int target) {
        game::FocusRing* ring = Ring();
        if (!ring->Shown() && !Key("Right")) return false;
        for (int guard = 0; guard < kMostKeys; ++guard) {
            ring = Ring();
            int from = ring->Focus();
            if (from == target && ring->Shown()) return true;
            const int n = static_cast<int>(ring->Stops().size());
            std::vector<int> first(static_cast<size_t>(n), -1), seen(static_cast<size_t>(n), 0);
            std::deque<int> queue;
            if (from < n) {
                queue.push_back(from);
                seen[static_cast<size_t>(from)] = 1;
            }
            while (!queue.empty()) {
                int at = queue.front();
                queue.pop_front();
                for (int a = 0; a < 4; ++a) {
                    int next = ring->Neighbour(at, kArrows[a].direction);
                    if (next < 0 || seen[static_cast<size_t>(next)]) continue;
                    seen[static_cast<size_t>(next)] = 1;
                    first[static_cast<size_t>(next)] =
                        at == from ? a : first[static_cast<size_t>(at)];
                    queue.push_back(next);
                }
            }
            int arrow = target < n ? first[static_cast<size_t>(target)] : -1;
            if (!Key(arrow >= 0 ? kArrows[arrow].key : "Tab")) return false;
        }
        return Fail("the ring never reached stop " + std::to_string(target));
    }

    bool TapAt(Vec2 point) {
        std::vector<engine::Object*> hit = game::TapPiecesAt(World(), point);
        if (hit.empty()) return Fail("nothing to tap there");
        int stop = StopOf(hit);
        if (stop < 0) return Fail("no stop of the ring reaches the pieces this tap reaches");
        if (!Reach(stop)) return false;
        // Both keys play a piece; the check uses them in turn.
        return Key(++plays_ % 2 ? "Space" : "Enter");
    }

    bool PressPath(const std::string& path) {
        engine::Object* o = World().FindPath(path);
        int stop = o ? StopOf({o}) : -1;
        if (stop < 0) return Fail("no stop of the ring at " + path);
        if (!Reach(stop)) return false;
        return Key("Space");
    }

    bool MovePath(const std::string& path) {
        engine::Object* o = World().FindPath(path);
        int stop = o ? StopOf({o}) : -1;
        if (stop < 0) return Fail("no stop of the ring at " + path);
        game::FocusRing* ring = Ring();
        for (const Arrow& a : kArrows)
            if (ring->Neighbour(ring->Focus(), a.direction) == stop) return Key(a.key);
        return Fail("no arrow leads from the ring's dot to " + path);
    }

    bool TurnBy(const std::string& path, float degrees) {
        engine::Object* o = World().FindPath(path);
        int stop = o ? StopOf({o}) : -1;
        if (stop < 0) return Fail("no stop of the ring at " + path);
        if (!Reach(stop)) return false;
        float step = Ring()->Stops()[static_cast<size_t>(stop)].stepDegrees;
        int steps = static_cast<int>(std::lround(degrees / step));
        if (steps == 0) return true;
        // One step: E or Q turns and lets go. More: grab, an arrow a step, let go, so that the
        // turn is one drag as the solution's is (a rotate clock reads each release).
        if (steps == 1 || steps == -1) return Key(steps > 0 ? "E" : "Q");
        if (!Key("Space")) return false;
        for (int i = 0; i < std::abs(steps); ++i)
            if (!Key(steps > 0 ? "Right" : "Left")) return false;
        return Key("Enter");
    }

    bool Swipe(const std::string& direction, const std::string& from) {
        if (!from.empty()) {
            // The slide blocks move the block Tab picked.
            engine::Object* o = World().FindPath(from);
            auto* block = o ? o->GetComponent<game::SlideBlock>() : nullptr;
            for (int i = 0; block && !block->keySelected && i < 64; ++i)
                if (!Key("Tab")) return false;
            if (block && !block->keySelected) return Fail("Tab never picked " + from);
        }
        std::string key = direction == "left"    ? "Left"
                          : direction == "right" ? "Right"
                          : direction == "up"    ? "Up"
                                                 : "Down";
        return Key(key) && Line("frames " + std::to_string(kStrokeFrames - 1)) && CloseCard();
    }

    ScriptRunner& runner_;
    std::string played_;
    std::string failure_;
    int plays_ = 0;
};

}  // namespace

int VerifyKeys(const SessionOptions& options, std::ostream& out) {
    std::unique_ptr<Session> probe = PrepareProbe(options, out);
    if (!probe) return 2;
    std::string error;
    int failed = 0, checked = 0;
    long frames = 0;
    const auto& scenes = probe->world().BuildList();
    for (size_t index = 0; index < scenes.size(); ++index) {
        const std::string& name = scenes[index];
        int level = game::progress::LevelNumber(name);
        if (level == 0) continue;
        ++checked;
        engine::SceneExtras extras;
        if (!probe->provider().ReadExtras(name, extras, error) || extras.solution.empty()) {
            out << name << ": no solution to play by keys\n";
            ++failed;
            continue;
        }
        SessionOptions run = options;
        run.persist = false;
        ScriptRunner runner(run);
        std::ostringstream report;
        std::ostringstream start;
        start << "set store " << game::progress::kLevelReached << " " << level
              << "\nstart\nexpect scene "
              << name
              // The board's first step: a key held before it is a key from the scene before.
              << "\nframes 1\n";
        bool ok = runner.Run(start.str(), report) == 0;
        KeyPlayer player(runner);
        for (size_t i = 0; ok && i < extras.solution.size(); ++i)
            ok = player.Move(extras.solution[i]);
        std::ostringstream solved;
        solved << "wait 1.5\nexpect store " << game::progress::kLevelReached << " " << level + 1
               << "\nexpect active /Chrome/CompletePanel true\n";
        if (ok && runner.Continue(solved.str(), report) != 0) ok = false;
        if (ok) ok = player.NextByEnter(name);
        frames += runner.FramesRun();
        if (!ok) {
            out << name << ": its solution played by keys does not solve it: " << player.Failure()
                << report.str() << "  keys played:\n";
            std::istringstream lines(player.Played());
            for (std::string l; std::getline(lines, l);) out << "    " << l << "\n";
            ++failed;
        }
    }
    if (checked == 0) {
        out << "no level in the build list\n";
        return 1;
    }
    out << checked << " solutions played by keys"
        << (options.reverseOrder ? " in reverse order" : "") << " (" << frames / 60
        << " s of play), " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace harness
