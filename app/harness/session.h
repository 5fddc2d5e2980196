// One run of the game: the world with every component registered, the scene files, the build list,
// the player's settings store and the analytics log, started from the start-up scene. The window
// and the headless harness both drive a Session.
#pragma once

#include <memory>
#include <string>

#include "engine/world.h"

namespace engine {
class SceneFileProvider;
}

namespace harness {

struct SessionOptions {
    std::string assets = "assets";  // the assets folder
    std::string dataDir;            // the player's data folder; empty: the default one
    bool reverseOrder = false;      // run every step in reverse component order
    bool persist = true;            // false: the store and analytics stay in memory (tools)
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
    const SessionOptions& options() const { return options_; }
    std::string DataDir() const;

private:
    SessionOptions options_;
    std::unique_ptr<engine::SceneFileProvider> provider_;
    std::unique_ptr<engine::World> world_;
};

// Finds the assets folder: the given one when it holds a build list, else the source tree's.
std::string ResolveAssets(const std::string& given);

}  // namespace harness
