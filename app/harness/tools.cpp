#include "app/harness/tools.h"

#include <filesystem>
#include <ostream>
#include <sstream>

#include "app/harness/runner.h"
#include "engine/scene/loader.h"
#include "engine/scene/registry.h"

namespace harness {

namespace fs = std::filesystem;

int CheckScenes(const SessionOptions& options, std::ostream& out) {
    Session session(options);
    std::string error;
    if (!session.Prepare(error)) {
        out << error << "\n";
        return 1;
    }
    std::vector<std::string> errors = session.provider().CheckAll(session.world());
    for (const std::string& e : errors) out << e << "\n";
    if (!errors.empty()) {
        out << errors.size() << " error" << (errors.size() == 1 ? "" : "s") << "\n";
        return 1;
    }
    out << "checked " << session.world().BuildList().size()
        << " scenes of the build list and every template: no errors\n";
    return 0;
}

int VerifySolutions(const SessionOptions& options, std::ostream& out) {
    Session probe(options);
    std::string error;
    if (!probe.Prepare(error)) {
        out << error << "\n";
        return 1;
    }
    fs::path root = options.dataDir.empty() ? fs::temp_directory_path() / "seasons-solutions"
                                            : fs::path(options.dataDir);
    int failed = 0, checked = 0;
    const auto& scenes = probe.world().BuildList();
    for (size_t index = 1; index < scenes.size(); ++index) {
        const std::string& name = scenes[index];
        if (name != "Level" + std::to_string(index)) continue;  // menus come after the levels
        engine::SceneExtras extras;
        if (!probe.provider().ReadExtras(name, extras, error)) {
            out << name << ": " << error << "\n";
            ++failed;
            continue;
        }
        const std::vector<std::string>& lines = extras.solution;
        if (lines.empty()) {
            out << name << ": no solution\n";
            ++failed;
            continue;
        }
        std::ostringstream script;
        script << "set store LevelReached " << index << "\nstart\nexpect scene " << name << "\n";
        for (const std::string& l : lines) script << l << "\n";
        script << "wait 1.5\nexpect store LevelReached " << index + 1
               << "\nexpect active /Chrome/CompletePanel true\n";

        SessionOptions run = options;
        run.dataDir = (root / (name + (options.reverseOrder ? "-reverse" : "-forward"))).string();
        std::error_code ec;
        fs::remove_all(run.dataDir, ec);
        ScriptRunner runner(run);
        std::ostringstream report;
        ++checked;
        if (runner.Run(script.str(), report) != 0) {
            out << name << ": its solution does not solve it\n" << report.str();
            ++failed;
        }
    }
    out << checked << " solutions played" << (options.reverseOrder ? " in reverse order" : "")
        << ", " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace harness
