// seasons: the game. Without options it opens the window (or, in a build without the front end,
// runs the start-up scene headless and says so); --headless --script runs a play script.
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/harness/args.h"
#include "app/harness/level_workers.h"
#include "app/harness/monkey.h"
#include "app/harness/runner.h"
#include "app/harness/script.h"
#include "app/harness/session.h"
#include "app/harness/tools.h"
#include "app/harness/verify_keys.h"
#include "engine/audio/audio.h"
#include "engine/audio/recipe.h"
#include "engine/log.h"
#include "game/core/so_helper.h"
#include "platform/url_opener.h"
#ifdef SEASONS_HAVE_FRONTEND
#include "app/frontend/frontend.h"
#include "app/frontend/renderer.h"
#include "app/frontend/script_window.h"
#include "app/frontend/shot_camera.h"
#include "app/frontend/view.h"
#endif

namespace {

// The whole of a regular file of at most `most` bytes; false with `error` when it is missing, a
// folder, too large or unreadable.
bool ReadFile(const std::string& path, size_t most, std::string& out, std::string& error) {
    std::error_code ec;
    auto type = std::filesystem::status(path, ec).type();
    if (type == std::filesystem::file_type::not_found) {
        error = "no such file";
        return false;
    }
    if (ec) {
        error = ec.message();
        return false;
    }
    if (type != std::filesystem::file_type::regular) {
        error = type == std::filesystem::file_type::directory ? "is a folder, not a file"
                                                              : "not a regular file";
        return false;
    }
    // Looked at before reading: a script of gigabytes is refused, not read into memory.
    auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > most) {
        error = std::to_string(size) + " bytes, over the " + std::to_string(most >> 20) +
                " MiB a play script may be";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    if (!in || ss.str().size() > most) {
        error = "cannot be read";
        return false;
    }
    out = ss.str();
    return true;
}

// The data folder named on the command line, made now: a folder that cannot be made is a run that
// cannot keep the player's progress, said at once rather than as a log line at the first save.
bool MakeDataFolder(const std::string& folder, std::string& error) {
    if (folder.empty()) return true;  // the default one, made by the store when it first saves
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!ec && std::filesystem::is_directory(folder, ec)) return true;
    error = "the data folder " + folder + " cannot be made: " +
            (ec ? ec.message() : std::string("something else is in its place"));
    return false;
}

// The folder that holds the running executable; empty when the system does not say.
std::string ExecutableFolder(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) self = fs::weakly_canonical(fs::absolute(argv0, ec), ec);
    return ec ? std::string() : self.parent_path().string();
}

// Where the assets are looked for, the first that holds them wins: beside the executable
// (`assets/`, as in an unpacked folder), under the prefix it is installed in
// (`bin/../share/seasons`, wherever that prefix was moved), and, for the executable still in its
// build folder, the source tree it was built from. An installed game never reads that build-time
// path: on a player's machine it would be some other checkout, or nothing. Under node the running
// executable is node itself, so the web runner has the source tree only.
std::vector<std::string> AssetPlaces(const std::string& self) {
    namespace fs = std::filesystem;
    const std::string source = SEASONS_SOURCE_DIR "/assets";
#ifdef __EMSCRIPTEN__
    (void)self;
    return {source};
#else
    if (self.empty()) return {source};
    std::vector<std::string> places{
        self + "/assets", (fs::path(self) / "../share/seasons").lexically_normal().string()};
    std::error_code ec;
    if (fs::equivalent(self, SEASONS_BUILD_DIR, ec)) places.push_back(source);
    return places;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit (ulimit -f) would kill the game at the write that reaches it, losing the
    // progress being saved; ignored, the write fails with EFBIG and the store or screenshot says so.
    ::signal(SIGXFSZ, SIG_IGN);
    harness::Arguments args;
    std::string argError;
    if (!harness::ParseArguments(argc, argv, args, argError)) {
        std::fprintf(stderr, "seasons: %s\n", argError.c_str());
        return harness::kExitCannotRun;
    }
    if (args.help) {
        std::cout << harness::ArgumentsHelp() << harness::ScriptHelp();
        return harness::kExitOk;
    }
    harness::SessionOptions& session = args.session;
    {
        std::string error;
        session.assets =
            harness::FindAssets(args.assets, AssetPlaces(ExecutableFolder(argv[0])), error);
        if (session.assets.empty()) {
            std::fprintf(stderr, "seasons: %s\n", error.c_str());
            return harness::kExitCannotRun;
        }
    }
    if (args.check) return harness::CheckScenes(session, std::cout);
    if (args.verify)
        return harness::VerifySolutions(session, std::cout,
                                        args.jobs > 0 ? args.jobs : harness::AvailableWorkers());
    if (args.verifyUndo) return harness::VerifyUndo(session, std::cout);
    if (args.verifyKeys) return harness::VerifyKeys(session, std::cout);
    if (args.monkey) return harness::RunMonkey(session, args.monkeyOptions, std::cout);
    if (std::string error; !MakeDataFolder(session.dataDir, error)) {
        std::fprintf(stderr, "seasons: %s\n", error.c_str());
        return harness::kExitCannotRun;
    }

    if (!args.script.empty()) {
        std::string text, error;
        if (!ReadFile(args.script, harness::kMaxScriptBytes, text, error)) {
            std::fprintf(stderr, "seasons: cannot read the script %s: %s\n", args.script.c_str(),
                         error.c_str());
            return harness::kExitCannotRun;
        }
#ifdef SEASONS_HAVE_FRONTEND
        if (!args.screenshot.empty() || !args.shots.empty()) {
            // The game runs in the view the pictures will show, so that cameras choose their
            // scale for that shape when the scenes start.
            frontend::View view = frontend::GameView(static_cast<float>(args.shotWidth),
                                                     static_cast<float>(args.shotHeight));
            session.screenSize = {view.width, view.height};
        }
#endif
        if (!args.shots.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(args.shots, ec);
            if (ec || !std::filesystem::is_directory(args.shots, ec)) {
                std::fprintf(stderr, "seasons: the shots folder %s cannot be made\n",
                             args.shots.c_str());
                return harness::kExitCannotRun;
            }
        }
#ifdef SEASONS_HAVE_FRONTEND
        frontend::ScriptWindow window;
        if (args.window) {
            // Played as the window would be: its view, its sounds made as they are there.
            frontend::View view =
                frontend::GameView(static_cast<float>(args.width), static_cast<float>(args.height));
            session.screenSize = {view.width, view.height};
            frontend::RendererChoice renderer = frontend::RendererChoice::kAuto;
            frontend::ParseRendererChoice(args.renderer, renderer);
            if (!window.Open(args.width, args.height, renderer, error)) {
                std::fprintf(stderr, "seasons: %s\n", error.c_str());
                return harness::kExitCannotRun;
            }
        }
#endif
        harness::ScriptRunner runner(session);
#ifdef SEASONS_HAVE_FRONTEND
        runner.SetCamera(frontend::ScriptCamera(args.shotWidth, args.shotHeight, args.shots));
        if (args.window) {
            engine::SetSynthesisWhenHeard(false);
            runner.SetFrameWatcher(
                [&window](engine::World& world, bool fresh) { window.Show(world, fresh); });
        }
#else
        if (args.window) {
            std::fprintf(stderr, "seasons: this build has no front end for --window\n");
            return harness::kExitCannotRun;
        }
#endif
        int rc = runner.Run(text, std::cout);
#ifdef SEASONS_HAVE_FRONTEND
        if (args.window)
            std::printf("window: %ld frames presented, the slowest drawn in %.1f ms\n",
                        window.Presented(), window.SlowestDraw() * 1000);
#endif
        if (rc == harness::kExitOk && !args.screenshot.empty()) {
#ifdef SEASONS_HAVE_FRONTEND
            if (!runner.session() ||
                !frontend::SaveScreenshot(runner.session()->world(), args.screenshot,
                                          args.shotWidth, args.shotHeight, error)) {
                std::fprintf(stderr, "seasons: screenshot failed: %s\n", error.c_str());
                return harness::kExitCannotRun;
            }
#else
            std::fprintf(stderr, "seasons: this build has no front end for --screenshot\n");
            return harness::kExitCannotRun;
#endif
        }
        return rc;
    }
    if (args.headless) {
        std::fprintf(stderr, "seasons: --headless needs --script FILE\n");
        return harness::kExitCannotRun;
    }

    engine::GetLog().SetEcho([](const engine::LogLine& l) {
        std::fprintf(stderr, "[%s] %s\n", engine::LevelName(l.level), l.text.c_str());
    });
#ifdef SEASONS_HAVE_FRONTEND
    // The first scene starts before the window opens: give it the window's view, so that its
    // camera chooses its scale for the shape the player will see.
    frontend::View first =
        frontend::GameView(static_cast<float>(args.width), static_cast<float>(args.height));
    session.screenSize = {first.width, first.height};
#endif
    harness::Session game(session);
    std::string error;
    if (!game.Prepare(error) || !game.Start(error)) {
        std::fprintf(stderr, "seasons: %s\n", error.c_str());
        return harness::kExitCannotRun;
    }
#ifdef SEASONS_HAVE_FRONTEND
    // The run-long host shows "Game paused" while the window is minimised or loses focus.
    game::SOHelper::instance(game.world());
    // The window opens links in the desktop's browser; headless runs only record them.
    platform::GetUrlOpener().SetLauncher(platform::SystemLauncher());
    frontend::WindowOptions window;
    window.width = args.width;
    window.height = args.height;
    window.fullscreen = args.fullscreen;
    frontend::ParseRendererChoice(args.renderer, window.renderer);  // checked with the arguments
    window.firstFrameOnly = args.firstFrame;
    return frontend::RunWindow(game.world(), window);
#else

    std::fprintf(stderr,
                 "seasons: built without the front end; running the start-up scene "
                 "headless for 3 seconds\n");
    for (int i = 0; i < 180; ++i) {
        game.world().Step(harness::kFrameTime);
        game.world().mixer().Advance(engine::kSampleRate / 60);  // no device: sounds still end
    }
    std::fprintf(stderr, "seasons: now in %s\n", game.world().ActiveScene().name.c_str());
    return 0;
#endif
}
