#include "app/harness/monkey.h"

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <vector>

#include "app/harness/runner.h"
#include "app/harness/script.h"
#include "engine/object.h"
#include "engine/settings.h"
#include "engine/shapes.h"
#include "engine/ui.h"
#include "game/core/progress.h"

namespace harness {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What a stretch can aim at in its scene: pieces (objects with a 2D shape) and buttons.
struct Targets {
    std::vector<std::string> pieces, buttons;
};

void Collect(const engine::Object& o, Targets& t) {
    if (o.GetComponent<engine::Shape2D>()) t.pieces.push_back(o.Path());
    if (o.GetComponent<engine::Button>()) t.buttons.push_back(o.Path());
    for (engine::Object* c : o.Children()) Collect(*c, t);
}

// The lines that bring a fresh game to `scene`: a level through the store and start-up routing,
// any other scene through the fader, as a menu button takes it.
std::string Opening(const std::string& scene, bool canLoad) {
    int level = 0;
    std::ostringstream s;
    if (std::sscanf(scene.c_str(), "Level%d", &level) == 1 &&
        scene == game::progress::LevelScene(level)) {
        s << "set store " << game::progress::kLevelReached << " " << level << "\nstart\n";
    } else if (scene == game::progress::kMainScene) {
        s << "set store " << game::progress::kLevelReached << " " << game::progress::kLevelCount + 1
          << "\nstart\n";
    } else if (canLoad) {
        s << "start\nload " << scene << "\nwait 1.5\n";
    } else {
        return {};
    }
    s << "frames 2\n";
    return s.str();
}

class Stretch {
public:
    Stretch(std::mt19937_64& rng, const Targets& targets, std::string scene, bool canLoad)
        : rng_(rng), t_(targets), scene_(std::move(scene)), canLoad_(canLoad) {}

    std::string Actions(int count) {
        std::ostringstream s;
        for (int i = 0; i < count; ++i) s << Action() << "\n";
        return s.str();
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    double Coord(double half) { return std::uniform_real_distribution<double>(-half, half)(rng_); }
    std::string Point() {
        char b[64];
        std::snprintf(b, sizeof b, "%.2f %.2f", Coord(34), Coord(56));  // a little past any view
        return b;
    }
    std::string PieceOrPoint() {
        return !t_.pieces.empty() && Pick(3) != 0 ? t_.pieces[Pick(t_.pieces.size())] : Point();
    }

    // The level starts again: as its restart does (the fader's way to the same scene), or the
    // game quits and starts again on the same data folder, which must keep what was saved.
    std::string Restart() {
        if (canLoad_ && Pick(2)) return "load " + scene_ + "\nframes 2";
        return "relaunch\nframes 2";
    }

    std::string Action() {
        static const char* kDirections[] = {"left", "right", "up", "down"};
        if (Pick(40) == 0) return Restart();
        switch (Pick(10)) {
            case 0:
            case 1:
            case 2:
                return t_.pieces.empty() ? "tap-at " + Point()
                                         : "tap " + t_.pieces[Pick(t_.pieces.size())];
            case 3:
                return "tap-at " + Point();
            case 4: {  // a drag through a few places
                std::string s = "press " + PieceOrPoint();
                for (int k = 1 + Pick(4); k > 0; --k) s += "\nmove " + PieceOrPoint();
                return s + "\nrelease";
            }
            case 5: {
                std::string s = std::string("swipe ") + kDirections[Pick(4)];
                if (!t_.pieces.empty() && Pick(2))
                    s += " from " + t_.pieces[Pick(t_.pieces.size())];
                return s;
            }
            case 6: {
                static const char* kAxes[] = {"1 0", "-1 0", "0 1", "0 -1", "1 1", "-1 -1"};
                return std::string("axis ") + kAxes[Pick(6)] + "\nframes " +
                       std::to_string(1 + Pick(20)) + "\naxis 0 0";
            }
            case 7:
                // A tap where a button stands: hidden or covered ones take it like a player's.
                return t_.buttons.empty() ? "tap-at " + Point()
                                          : "tap " + t_.buttons[Pick(t_.buttons.size())];
            default:
                return "frames " + std::to_string(1 + Pick(40));
        }
    }

    std::mt19937_64& rng_;
    const Targets& t_;
    std::string scene_;
    bool canLoad_;
};

}  // namespace

int RunMonkey(const SessionOptions& session, const MonkeyOptions& options, std::ostream& out) {
    std::unique_ptr<Session> probe = PrepareProbe(session, out);
    if (!probe) return 2;
    const bool canLoad = ParseScript("start\nload MainScene\n").Ok();
    std::vector<std::string> scenes;
    const auto& list = probe->world().BuildList();
    for (size_t i = 1; i < list.size(); ++i)  // the start-up scene only routes
        if (!list[i].empty() && !Opening(list[i], canLoad).empty()) scenes.push_back(list[i]);
    if (scenes.empty()) {
        out << "monkey: no scene to play\n";
        return 2;
    }

    out << "monkey: seed " << options.seed << ", " << options.seconds << " s over " << scenes.size()
        << " scenes; each stretch is written to " << options.scriptFile << " before it runs"
        << std::endl;
    std::mt19937_64 rng(options.seed);
    const auto end = Clock::now() + std::chrono::duration<double>(options.seconds);
    // The stretches' data folders live in a folder of the monkey's own, never beside the script,
    // where a folder of the same name may hold somebody's files.
    std::string made = (fs::temp_directory_path() / "seasons-monkey-XXXXXX").string();
    if (!::mkdtemp(made.data())) {
        out << "monkey: cannot make a data folder in " << fs::temp_directory_path().string()
            << "\n";
        return 2;
    }
    const fs::path dataRoot = made;
    struct RemoveAfter {
        const fs::path& root;
        ~RemoveAfter() {
            std::error_code ec;
            fs::remove_all(root, ec);
        }
    } removeAfter{dataRoot};
    long stretches = 0, frames = 0;
    for (bool first = true; first || Clock::now() < end; first = false) {
        for (const std::string& scene : scenes) {
            for (bool reverse : {false, true}) {
                if (!first && Clock::now() >= end) break;
                // The targets of the scene as it opens; later frames may add or hide some.
                SessionOptions run = session;
                run.reverseOrder = reverse;
                run.dataDir = (dataRoot / scene).string();
                std::error_code ec;
                fs::remove_all(run.dataDir, ec);
                std::string opening = Opening(scene, canLoad);
                Targets targets;
                {
                    ScriptRunner look(run);
                    std::ostringstream ignored;
                    if (look.Run(opening, ignored) == 0 && look.session())
                        for (const auto& r : look.session()->world().Roots()) Collect(*r, targets);
                }
                fs::remove_all(run.dataDir, ec);
                std::string script =
                    "# monkey seed " + std::to_string(options.seed) + ", " + scene +
                    (reverse ? ", --reverse-order" : "") + "\n" + opening +
                    Stretch(rng, targets, scene, canLoad).Actions(options.actionsPerStretch);
                {
                    std::ofstream file(options.scriptFile, std::ios::trunc);
                    file << script;
                    if (!file.flush()) {
                        out << "monkey: cannot write " << options.scriptFile << "\n";
                        return 2;
                    }
                }
                ScriptRunner runner(run);
                std::ostringstream report;
                int rc = runner.Run(script, report);
                ++stretches;
                frames += runner.FramesRun();
                std::string fault;
                if (rc == 2) fault = "the generated script is malformed: " + report.str();
                if (runner.SlowestFrameSeconds() > options.slowFrameSeconds)
                    fault = "a frame took " + std::to_string(runner.SlowestFrameSeconds()) + " s";
                if (runner.session()) {
                    engine::SettingsStore& store = runner.session()->world().store();
                    int reached = store.GetInt(game::progress::kLevelReached, 1);
                    if (reached < 1 || reached > game::progress::kLevelCount + 1)
                        fault = std::string(game::progress::kLevelReached) + " is " +
                                std::to_string(reached) + ", outside 1 to 101";
                    // A healthy folder of its own keeps every change, across relaunches too (a
                    // run that left its lock behind would make the next one a second window).
                    if (store.State() != engine::StoreState::Ok || store.Unsaved())
                        fault = "progress was not kept in a healthy data folder";
                }
                fs::remove_all(run.dataDir, ec);
                if (!fault.empty()) {
                    out << "monkey: " << scene << (reverse ? " (reverse order)" : "") << ": "
                        << fault << "\n  reproduce: seasons --headless --script "
                        << options.scriptFile << (reverse ? " --reverse-order" : "")
                        << " --data-dir \"$(mktemp -d)\"\n";
                    return 1;
                }
            }
        }
    }
    fs::remove(options.scriptFile);
    out << "monkey: " << stretches << " stretches, " << frames << " frames, no fault\n";
    return 0;
}

}  // namespace harness
