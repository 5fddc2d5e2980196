// seasons: the game. Without options it opens the window (or, in a build without the front end,
// runs the start-up scene headless and says so); --headless --script runs a play script.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/harness/runner.h"
#include "app/harness/session.h"
#include "app/harness/tools.h"
#include "engine/audio/audio.h"
#include "engine/log.h"
#ifdef SEASONS_HAVE_FRONTEND
#include "app/frontend/frontend.h"
#include "app/frontend/view.h"
#endif

namespace {

const char* kUsage = R"(usage: seasons [options]
  (no options)               open the game window
  --headless --script FILE   play a script without a window; exit 0 when every expectation held,
                             1 with the failing line otherwise, 2 when the script is malformed
  --screenshot OUT.png       with --script: render the last frame to a PNG (no display needed)
  --size WxH                 the screenshot's size in pixels (default 1080x1920); the game's
                             view in it is at most 3:4 wide and 9:21 tall, the backdrop fills
                             the rest
  --data-dir DIR             the player's data folder (default $XDG_DATA_HOME/seasons,
                             else ~/.local/share/seasons)
  --reverse-order            run every engine step in reverse component order
  --assets DIR               the assets folder (default: the one beside the executable, else
                             the one in the source tree it was built from)
  --check                    load every scene of the build list and every template; report errors
  --verify-solutions         play every level's own solution from a fresh install
  --width W --height H       window size (default 540x960)
  --fullscreen               start in full screen
  --help                     this text

)";

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// The folder that holds the running executable; empty when the system does not say.
std::string ExecutableFolder(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) self = fs::weakly_canonical(fs::absolute(argv0, ec), ec);
    return ec ? std::string() : self.parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
    harness::SessionOptions session;
    std::string assets, script, screenshot, size = "1080x1920";
    bool headless = false, check = false, verify = false, fullscreen = false;
    int width = 540, height = 960;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "seasons: %s needs a value\n", name);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::cout << kUsage << harness::ScriptHelp();
            return 0;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--script") {
            script = value("--script");
        } else if (a == "--screenshot") {
            screenshot = value("--screenshot");
        } else if (a == "--size") {
            size = value("--size");
        } else if (a == "--data-dir") {
            session.dataDir = value("--data-dir");
        } else if (a == "--assets") {
            assets = value("--assets");
        } else if (a == "--reverse-order") {
            session.reverseOrder = true;
        } else if (a == "--check") {
            check = true;
        } else if (a == "--verify-solutions") {
            verify = true;
        } else if (a == "--width" || a == "--height") {
            int& side = a == "--width" ? width : height;
            side = std::atoi(value(a.c_str()).c_str());
            if (side < 64 || side > 16384) {
                std::fprintf(stderr, "seasons: %s takes a size from 64 to 16384 pixels\n",
                             a.c_str());
                return 2;
            }
        } else if (a == "--fullscreen") {
            fullscreen = true;
        } else {
            std::fprintf(stderr, "seasons: unknown option %s (see --help)\n", a.c_str());
            return 2;
        }
    }

    {
        std::string error;
        std::string beside = ExecutableFolder(argv[0]);
        session.assets = harness::FindAssets(
            assets, {beside.empty() ? "" : beside + "/assets", SEASONS_SOURCE_DIR "/assets"},
            error);
        if (session.assets.empty()) {
            std::fprintf(stderr, "seasons: %s\n", error.c_str());
            return 2;
        }
    }

    if (check) return harness::CheckScenes(session, std::cout);
    if (verify) return harness::VerifySolutions(session, std::cout);

    if (!script.empty()) {
        std::string text;
        if (!ReadFile(script, text)) {
            std::fprintf(stderr, "seasons: cannot read %s\n", script.c_str());
            return 2;
        }
        int w = 0, h = 0;
        if (!screenshot.empty()) {
            if (std::sscanf(size.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
                std::fprintf(stderr, "seasons: --size takes WxH\n");
                return 2;
            }
#ifdef SEASONS_HAVE_FRONTEND
            // The game runs in the view the picture will show, so that cameras choose their
            // scale for that shape when the scenes start.
            frontend::View view = frontend::GameView(static_cast<float>(w), static_cast<float>(h));
            session.screenSize = {view.width, view.height};
#endif
        }
        harness::ScriptRunner runner(session);
        int rc = runner.Run(text, std::cout);
        if (rc == 0 && !screenshot.empty()) {
#ifdef SEASONS_HAVE_FRONTEND
            std::string error;
            if (!runner.session() ||
                !frontend::SaveScreenshot(runner.session()->world(), screenshot, w, h, error)) {
                std::fprintf(stderr, "seasons: screenshot failed: %s\n", error.c_str());
                return 1;
            }
#else
            std::fprintf(stderr, "seasons: this build has no front end for --screenshot\n");
            return 1;
#endif
        }
        return rc;
    }
    if (headless) {
        std::fprintf(stderr, "seasons: --headless needs --script FILE\n");
        return 2;
    }

    engine::GetLog().SetEcho([](const engine::LogLine& l) {
        std::fprintf(stderr, "[%s] %s\n", engine::LevelName(l.level), l.text.c_str());
    });
    harness::Session game(session);
    std::string error;
    if (!game.Prepare(error) || !game.Start(error)) {
        std::fprintf(stderr, "seasons: %s\n", error.c_str());
        return 1;
    }
#ifdef SEASONS_HAVE_FRONTEND
    frontend::WindowOptions window;
    window.width = width;
    window.height = height;
    window.fullscreen = fullscreen;
    return frontend::RunWindow(game.world(), window);
#else
    (void)width, (void)height, (void)fullscreen;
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
