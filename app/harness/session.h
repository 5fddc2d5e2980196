// One run of the game: the world with every component registered, the scene files, the build list,
// the player's settings store and the analytics log, started from the start-up scene. The window
// and the headless harness both drive a Session.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/world.h"

namespace engine {
class SceneFileProvider;
}

namespace harness {

struct SessionOptions {
    std::string assets = "assets";  // the assets folder (see FindAssets)
    std::string dataDir;            // the player's data folder; empty: the default one
    bool reverseOrder = false;      // run every step in reverse component order
    bool persist = true;            // false: the store and analytics stay in memory (tools)
    // The game's view in pixels: what cameras and canvases map through from the start (a phone's
    // portrait screen unless a picture of another shape is to be taken).
    engine::Vec2 screenSize{1080, 1920};
    // The scene files read through this provider, shared with the other sessions of a check, so
    // that its templates are read, checked and costed once; null: a provider of the session's own.
    std::shared_ptr<engine::SceneFileProvider> provider = nullptr;
};

class Session {
public:
    explicit Session(SessionOptions options);
    ~Session();

    // Registers the components, reads the build list and opens the store; false with `error` set
    // when the assets cannot be read.
    bool Prepare(std::string& error);
    // Loads the start-up scene (build index 0).
    bool Start(std::string& error);

    engine::World& world() { return *world_; }
    engine::SceneFileProvider& provider() { return *provider_; }
    const std::shared_ptr<engine::SceneFileProvider>& SharedProvider() const { return provider_; }
    const SessionOptions& options() const { return options_; }
    std::string DataDir() const;

private:
    SessionOptions options_;
    std::shared_ptr<engine::SceneFileProvider> provider_;
    std::unique_ptr<engine::World> world_;
};

// A session that reads the game and saves nothing (the checks' and the monkey's view of the build
// list and the levels' files), prepared; none, with the reason written to `out`, when the assets
// cannot be read.
std::unique_ptr<Session> PrepareProbe(const SessionOptions& options, std::ostream& out);

// The assets folder: `given` when not empty, else the first of `places` that holds a build list.
// Empty, with `error` saying where it looked and what to pass, when there is none.
std::string FindAssets(const std::string& given, const std::vector<std::string>& places,
                       std::string& error);

}  // namespace harness
