#include "app/harness/tools.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "app/harness/level_workers.h"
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

namespace {

// One level's replay from a fresh install of its own, its store and analytics in memory: the
// proof needs no files, and a hundred replays then cost no disk syncs. counts[0]: frames played.
ItemOutcome VerifyLevel(Session& probe, const SessionOptions& options, size_t index) {
    ItemOutcome outcome;
    outcome.counts = {0};
    const std::string& name = probe.world().BuildList()[index];
    int level = game::progress::LevelNumber(name);
    auto fail = [&](const std::string& why) {
        outcome.report = name + ": " + why;
        outcome.failed = true;
        return outcome;
    };
    if (static_cast<size_t>(level) != index)  // the level controller takes its number from it
        return fail("at build index " + std::to_string(index) + ", not " + std::to_string(level) +
                    "\n");
    engine::SceneExtras extras;
    std::string error;
    if (!probe.provider().ReadExtras(name, extras, error)) return fail(error + "\n");
    if (extras.solution.empty()) return fail("no solution\n");
    std::ostringstream script;
    // From a store that reached the level, so that start-up routes straight to it.
    script << "set store " << game::progress::kLevelReached << " " << level
           << "\nstart\nexpect scene " << name << "\n";
    for (const std::string& l : extras.solution) script << l << "\n";
    script << "wait 1.5\nexpect store " << game::progress::kLevelReached << " " << level + 1
           << "\nexpect active /Chrome/CompletePanel true\n";
    SessionOptions run = options;
    run.persist = false;
    run.provider = probe.SharedProvider();  // the templates read and costed once a process
    ScriptRunner runner(run);
    std::ostringstream report;
    int rc = runner.Run(script.str(), report);
    outcome.counts[0] = runner.FramesRun();
    if (rc != 0) return fail("its solution does not solve it\n" + report.str());
    return outcome;
}

}  // namespace

int VerifySolutions(const SessionOptions& options, std::ostream& out, int workers) {
    std::unique_ptr<Session> probe = PrepareProbe(options, out);
    if (!probe) return 2;
    std::vector<size_t> levels;  // build indices of the levels; the rest are gaps and menus
    const auto& scenes = probe->world().BuildList();
    for (size_t index = 0; index < scenes.size(); ++index)
        if (game::progress::LevelNumber(scenes[index]) != 0) levels.push_back(index);
    if (levels.empty()) {
        out << "no level in the build list\n";
        return 1;
    }
    // Longest first, so that no worker is left playing a long level after the rest have ended:
    // a level's text is what its build and its solution grow with (the last season's are the
    // longest, and come last in the build list).
    std::vector<size_t> order(levels.size());
    std::vector<size_t> bytes(levels.size());
    for (size_t item = 0; item < levels.size(); ++item) {
        order[item] = item;
        bytes[item] = probe->provider().SceneBytes(scenes[levels[item]]);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return bytes[a] > bytes[b]; });
    std::vector<ItemOutcome> outcomes = RunItems(
        levels.size(), workers,
        [&](size_t item) { return VerifyLevel(*probe, options, levels[item]); }, std::move(order));
    int failed = 0;
    long frames = 0;
    for (size_t item = 0; item < outcomes.size(); ++item) {
        const ItemOutcome& o = outcomes[item];
        if (o.lost) {
            out << scenes[levels[item]] << ": not played: its worker ended early\n";
        } else {
            out << o.report;
            frames += static_cast<long>(o.counts.at(0));
        }
        failed += o.failed || o.lost;
    }
    out << levels.size() << " solutions played" << (options.reverseOrder ? " in reverse order" : "")
        << " (" << frames / 60 << " s of play), " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace harness
