#include "app/harness/session.h"

#include <filesystem>
#include <ostream>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene/loader.h"
#include "engine/scene/registry.h"
#include "engine/settings.h"
#include "game/register.h"
#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/messaging.h"
#include "platform/social.h"
#include "platform/url_opener.h"

namespace harness {

namespace fs = std::filesystem;

std::string FindAssets(const std::string& given, const std::vector<std::string>& places,
                       std::string& error) {
    std::error_code ec;
    if (!given.empty()) {
        if (fs::exists(fs::path(given) / "build.json", ec)) return given;
        error = given + " is not an assets folder (it holds no build.json)";
        return "";
    }
    std::string looked;
    for (const std::string& place : places) {
        if (place.empty()) continue;
        if (fs::exists(fs::path(place) / "build.json", ec)) return place;
        looked += (looked.empty() ? "" : ", ") + place;
    }
    error = "cannot find the game's assets (looked in " + (looked.empty() ? "no place" : looked) +
            "); pass --assets DIR";
    return "";
}

Session::Session(SessionOptions options)
    : options_(std::move(options)), world_(std::make_unique<engine::World>()) {
    provider_ = options_.provider ? options_.provider
                                  : std::make_shared<engine::SceneFileProvider>(options_.assets);
    world_->SetScreenSize(options_.screenSize);
    // Each run starts its services afresh, as a new process would.
    platform::GetSocial().Reset();
    platform::GetMessaging().Reset();
}

Session::~Session() {
    world_.reset();  // scene-end notifications run while the provider still exists
    // The SDK's hide-game callback holds this world: it must not outlive it.
    platform::GetSocial().Reset();
    platform::GetMessaging().Reset();
}

std::string Session::DataDir() const {
    return options_.dataDir.empty() ? engine::DefaultDataFolder() : options_.dataDir;
}

namespace {

// Every type the game loads, registered once a process: a hundred replays then share one registry.
std::shared_ptr<engine::ComponentRegistry> GameRegistry() {
    static const std::shared_ptr<engine::ComponentRegistry> registry = [] {
        auto r = std::make_shared<engine::ComponentRegistry>();
        engine::RegisterEngineComponents(*r);
        game::RegisterGameComponents(*r);
        return r;
    }();
    return registry;
}

}  // namespace

std::unique_ptr<Session> PrepareProbe(const SessionOptions& options, std::ostream& out) {
    SessionOptions probeOptions = options;
    probeOptions.persist = false;
    auto probe = std::make_unique<Session>(std::move(probeOptions));
    std::string error;
    if (!probe->Prepare(error)) {
        out << error << "\n";
        return nullptr;
    }
    return probe;
}

bool Session::Prepare(std::string& error) {
    engine::World& w = *world_;
    w.SetReverseOrder(options_.reverseOrder);
    w.resources().SetRoot(options_.assets);
    // The opener takes files from the game's own folder only.
    platform::GetUrlOpener().SetAssetsFolder(options_.assets);
    w.ShareRegistry(GameRegistry());
    std::vector<std::string> scenes;
    if (!provider_->BuildList(scenes, error)) return false;
    if (scenes.empty()) {
        error = "the build list is empty";
        return false;
    }
    w.SetBuildList(std::move(scenes));
    w.SetSceneProvider(provider_.get());
    // A run of the game is a new process to the ad network: nothing loaded, shown or asked for.
    platform::GetAdNetwork().Reset();
    if (options_.persist) {
        std::string data = DataDir();
        w.SetStore(std::make_unique<engine::SettingsStore>(data));
        platform::GetAnalytics().recorder.SetFolder(data);
    } else {
        platform::GetAnalytics().recorder.SetFolder("");  // the world's own store is in memory
    }
    return true;
}

bool Session::Start(std::string& error) {
    const std::string& first = world_->BuildList().front();
    if (!world_->LoadSceneNow(first)) {
        error = "the start-up scene " + first + " did not load";
        const auto& lines = engine::GetLog().Lines();
        if (!lines.empty()) error += ": " + lines.back().text;
        return false;
    }
    return true;
}

}  // namespace harness
