#include "app/harness/tools.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "app/harness/runner.h"
#include "engine/scene/loader.h"
#include "engine/scene/registry.h"
#include "game/core/progress.h"

namespace harness {

namespace fs = std::filesystem;

int CheckScenes(const SessionOptions& options, std::ostream& out) {
    SessionOptions check = options;
    check.persist = false;  // a check touches no player's data
    Session session(check);
    std::string error;
    if (!session.Prepare(error)) {
        out << error << "\n";
        return 2;  // nothing could be checked
    }
    std::vector<std::string> errors = session.provider().CheckAll(session.world());
    for (const std::string& e : errors) out << e << "\n";
    if (!errors.empty()) {
        out << errors.size() << " error" << (errors.size() == 1 ? "" : "s") << "\n";
        return 1;
    }
    const auto& build = session.world().BuildList();
    auto scenes = std::count_if(build.begin(), build.end(), [](auto& n) { return !n.empty(); });
    out << "checked " << scenes << " scenes of the build list and every template: no errors\n";
    return 0;
}

int VerifySolutions(const SessionOptions& options, std::ostream& out) {
    std::unique_ptr<Session> probe = PrepareProbe(options, out);
    if (!probe) return 2;
    std::string error;
    int failed = 0, checked = 0;
    long frames = 0;
    const auto& scenes = probe->world().BuildList();
    for (size_t index = 0; index < scenes.size(); ++index) {
        const std::string& name = scenes[index];  // empty: a gap, no level yet
        int level = game::progress::LevelNumber(name);
        if (level == 0) continue;
        ++checked;
        if (static_cast<size_t>(level) != index) {
            // The level controller takes its number from the build index.
            out << name << ": at build index " << index << ", not " << level << "\n";
            ++failed;
            continue;
        }
        engine::SceneExtras extras;
        if (!probe->provider().ReadExtras(name, extras, error)) {
            out << name << ": " << error << "\n";
            ++failed;
            continue;
        }
        if (extras.solution.empty()) {
            out << name << ": no solution\n";
            ++failed;
            continue;
        }
        std::ostringstream script;
        // From a store that reached the level, so that start-up routes straight to it.
        script << "set store " << game::progress::kLevelReached << " " << level
               << "\nstart\nexpect scene " << name << "\n";
        for (const std::string& l : extras.solution) script << l << "\n";
        script << "wait 1.5\nexpect store " << game::progress::kLevelReached << " " << level + 1
               << "\nexpect active /Chrome/CompletePanel true\n";

        // Each level plays from a fresh install of its own, its store and analytics in memory: the
        // proof needs no files, and a hundred replays then cost no disk syncs.
        SessionOptions run = options;
        run.persist = false;
        ScriptRunner runner(run);
        std::ostringstream report;
        int rc = runner.Run(script.str(), report);
        frames += runner.FramesRun();
        if (rc != 0) {
            out << name << ": its solution does not solve it\n" << report.str();
            ++failed;
        }
    }
    if (checked == 0) {
        out << "no level in the build list\n";
        return 1;
    }
    out << checked << " solutions played" << (options.reverseOrder ? " in reverse order" : "")
        << " (" << frames / 60 << " s of play), " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace harness
