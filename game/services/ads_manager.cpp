#include "game/services/ads_manager.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <optional>

#include "engine/file_cache.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "game/core/so_helper.h"
#include "game/services/ad_interlude.h"

namespace game {

namespace {

constexpr double kRequestTimeout = 5;  // seconds a rewarded load is left to finish
constexpr double kShowDeadline = 10;   // seconds the show sequence waits for a video

bool ReadNumber(const nlohmann::json& from, const char* key, double& out, double low, double high,
                std::string& error) {
    if (!from.contains(key)) return true;
    const auto& v = from[key];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < low ||
        v.get<double>() > high) {
        error = std::string(key) + " is not a number in [" + std::to_string(low) + ", " +
                std::to_string(high) + "]";
        return false;
    }
    out = v.get<double>();
    return true;
}

// The manager's own part of assets/ads.json, and the network's settings.
bool ReadManager(const nlohmann::json& stored, AdsManager& m, platform::AdNetworkSettings& net,
                 std::string& error) {
    if (stored.contains("AdsManager")) {
        const auto& a = stored["AdsManager"];
        if (!a.is_object()) {
            error = "AdsManager is not an object";
            return false;
        }
        if (a.contains("testMode")) {
            if (!a["testMode"].is_boolean())
                return (error = "testMode is not true or false"), false;
            m.testMode = a["testMode"].get<bool>();
        }
        if (a.contains("targetChildren")) {
            if (!a["targetChildren"].is_boolean())
                return (error = "targetChildren is not true or false"), false;
            m.targetChildren = a["targetChildren"].get<bool>();
        }
        if (a.contains("testDevices")) {
            if (!a["testDevices"].is_array()) return (error = "testDevices is not a list"), false;
            for (const auto& d : a["testDevices"]) {
                if (!d.is_string()) return (error = "a test device is not a string"), false;
                m.testDevices.push_back(d.get<std::string>());
            }
        }
        double w = m.bannerWidth, h = m.bannerHeight;
        if (!ReadNumber(a, "bannerWidth", w, 1, 2000, error) ||
            !ReadNumber(a, "bannerHeight", h, 1, 2000, error))
            return false;
        m.bannerWidth = static_cast<int>(w);
        m.bannerHeight = static_cast<int>(h);
    }
    if (stored.contains("network")) {
        const auto& n = stored["network"];
        if (!n.is_object()) return (error = "network is not an object"), false;
        if (!ReadNumber(n, "fillRate", net.fillRate, 0, 1, error) ||
            !ReadNumber(n, "loadDelaySeconds", net.loadDelaySeconds, 0, 600, error) ||
            !ReadNumber(n, "videoSeconds", net.videoSeconds, 0, 600, error) ||
            !ReadNumber(n, "interstitialSeconds", net.interstitialSeconds, 0, 600, error))
            return false;
    }
    return true;
}

}  // namespace

namespace {

// The ads file as parsed, kept apart from the scene files' parses.
struct AdsFile {
    nlohmann::json stored;
};

// Every level's scene asks for the manager, and every session of a process (a hundred solution
// replays) makes its own: the file is parsed once a version. Null when it cannot be read as JSON.
std::shared_ptr<const AdsFile> ReadAdsFile(const std::string& file) {
    std::optional<engine::FileVersion> key = engine::VersionOf(file);
    auto& cache = engine::FileCache<AdsFile>::Process();
    if (key)
        if (auto kept = cache.Find(*key)) return kept;
    std::ifstream in(file);
    auto parsed = std::make_shared<AdsFile>(AdsFile{nlohmann::json::parse(in, nullptr, false)});
    if (!in.is_open() || parsed->stored.is_discarded()) return nullptr;
    if (key) cache.Put(*key, parsed);
    return parsed;
}

}  // namespace

AdsManager* AdsManager::Asset(engine::World& world, std::string& error) {
    if (auto* found = world.FindAsset<AdsManager>()) return found;
    std::string file = world.resources().Root() + "/ads.json";
    std::shared_ptr<const AdsFile> parsed = ReadAdsFile(file);
    if (!parsed) {
        error = file + ": cannot be read as JSON";
        return nullptr;
    }
    const nlohmann::json& stored = parsed->stored;
    auto manager = std::make_unique<AdsManager>(world);
    platform::AdNetworkSettings net;
    std::string why;
    if (!stored.contains("AdsConfig") || !manager->Configuration.Read(stored["AdsConfig"], why) ||
        !ReadManager(stored, *manager, net, why)) {
        error = file + ": " + (why.empty() ? "no AdsConfig" : why);
        return nullptr;
    }
    platform::GetAdNetwork().Configure(net);
    AdsManager* m = world.AddAsset(std::move(manager));
    m->Awake();
    return m;
}

AdsManager::AdsManager(engine::World& world) : world_(world), network_(platform::GetAdNetwork()) {}

AdsManager::~AdsManager() {
    network_.Rewarded().OnAdClosed.Remove(this);
    network_.Rewarded().OnUserEarnedReward.Remove(this);
    for (auto* ad : {interstitial})
        if (ad) ad->OnAdClosed.Remove(this);
    for (auto& [unit, ad] : interstitials) ad->OnAdClosed.Remove(this);
}

void AdsManager::Awake() {
    engine::GetLog().Info("ForDebug_AdsManagerAwake");
    network_.Initialize([] {});
    // The network's events reach the game inside a frame, on the main thread.
    world_.AddServiceHook(
        {[this](engine::World&) { ServiceStep(); }, [this] { return ServiceDue(); }});
    LoadRewardedAd(nullptr);
}

double AdsManager::Now() const { return world_.time().unscaledTime; }

// ---- The rewarded video ----

void AdsManager::LoadRewardedAd(AdUnit* unit) {
    std::string id = Configuration.rewarded.GetId(unit, testMode);
    if (id.empty()) return;
    loadedRewardedUnitId = id;
    platform::RewardedVideo& video = network_.Rewarded();
    // Off and on again, so that each handler is held exactly once however often this runs.
    video.OnAdClosed.Remove(this);
    video.OnUserEarnedReward.Remove(this);
    video.OnAdClosed.Add(this, [this] { LoadRewardedAd(nullptr); });
    video.OnUserEarnedReward.Add(this, [this](const platform::AdReward& reward) {
        if (rewardDelegate) rewardDelegate(reward);  // kept: not cleared after use
    });
    video.LoadAd(CreateAdRequest(), id);
    rewardedVideoRequestTimeout = Now() + kRequestTimeout;
}

platform::AdRequest AdsManager::CreateAdRequest() {
    platform::AdRequestBuilder builder;
    engine::GetLog().Info("ForDebug_AdRequest");
    builder.AddTestDevice("SIMULATOR");
    for (const std::string& device : testDevices) builder.AddTestDevice(device);
    if (targetChildren) {
        builder.TagForChildDirectedTreatment(true);
        builder.AddExtra("is_designed_for_families", "true");
    }
    return builder.Build();
}

bool AdsManager::IsRewardedVideoReady() const { return network_.Rewarded().IsLoaded(); }

void AdsManager::RewardedReklamAl() {
    if (!IsRewardedVideoReady()) LoadRewardedAd(nullptr);
}

void AdsManager::ShowRewardedAd(RewardDelegate onReward, AdUnit* unit) {
    // 1. One show sequence at a time.
    if (showRewardedAdCoroutine) {
        if (SOHelper* host = SOHelper::instance(world_)) host->StopRoutine(showRewardedAdCoroutine);
        showRewardedAdCoroutine = {};
    }
    // 2. The latest caller's callback.
    rewardDelegate = std::move(onReward);
    // 3. The wanted video is here: show it.
    platform::RewardedVideo& video = network_.Rewarded();
    if (video.IsLoaded() && loadedRewardedUnitId == Configuration.rewarded.GetId(unit, testMode)) {
        video.Show();
        return;
    }
    // 4. A load started less than five seconds ago is left to finish.
    if (Now() >= rewardedVideoRequestTimeout) LoadRewardedAd(unit);
    // 5. Wait up to ten seconds for whatever video loads.
    if (SOHelper* host = SOHelper::instance(world_))
        showRewardedAdCoroutine = host->StartRoutine(ShowRewardedSequence());
}

engine::Routine AdsManager::ShowRewardedSequence() {
    double deadline = Now() + kShowDeadline;
    // Checked from the next frame on: a video that was not the one asked for is not shown at once.
    while (true) {
        co_await engine::NextFrame();
        if (network_.Rewarded().IsLoaded()) {
            network_.Rewarded().Show();
            break;
        }
        if (Now() > deadline) break;
    }
    showRewardedAdCoroutine = {};
}

// ---- Banners ----

platform::BannerView* AdsManager::CreateBanner(AdUnit* unit) {
    auto make = [&](const std::string& id) {
        platform::BannerView* view =
            network_.CreateBanner(id, bannerWidth, bannerHeight, platform::BannerPosition::Bottom);
        view->LoadAd(CreateAdRequest());
        return view;
    };
    if (!unit && !banner)
        banner = make(Configuration.banner.GetId(nullptr, testMode));
    else if (unit && !banners.count(unit))
        banners[unit] = make(Configuration.banner.GetId(unit, testMode));
    return unit ? banners[unit] : banner;
}

platform::BannerView* AdsManager::ShowBanner(AdUnit* unit) {
    platform::BannerView* view = CreateBanner(unit);
    view->Show();
    return view;
}

platform::BannerView* AdsManager::HideBanner(AdUnit* unit) {
    platform::BannerView* view = CreateBanner(unit);
    view->Hide();
    return view;
}

// ---- Interstitials ----

platform::FullScreenAd* AdsManager::LoadInterstitialAd(AdUnit* unit) {
    auto make = [&](const std::string& id) {
        platform::FullScreenAd* ad = network_.CreateInterstitial(id);
        ad->LoadAd(CreateAdRequest());
        return ad;
    };
    if (!unit && !interstitial) {
        interstitial = make(Configuration.interstitial.GetId(nullptr, testMode));
        // A closed interstitial is replaced by a fresh request at once.
        interstitial->OnAdClosed.Add(this, [this] {
            interstitial = nullptr;
            LoadInterstitialAd(nullptr);
        });
    } else if (unit && !interstitials.count(unit)) {
        platform::FullScreenAd* ad = make(Configuration.interstitial.GetId(unit, testMode));
        interstitials[unit] = ad;
        ad->OnAdClosed.Add(this, [this, unit] {
            interstitials.erase(unit);
            LoadInterstitialAd(unit);
        });
    }
    return unit ? interstitials[unit] : interstitial;
}

platform::FullScreenAd* AdsManager::ShowInterstitialAdIfLoaded(AdUnit* unit) {
    platform::FullScreenAd* ad = LoadInterstitialAd(unit);
    if (ad && ad->IsLoaded()) ad->Show();  // one still loading is neither shown nor waited for
    return ad;
}

// ---- The frame's service step ----

void AdsManager::ServiceStep() {
    network_.Tick(Now());
    bool covering = network_.Showing().has_value();
    bool banners = false;
    for (const platform::BannerView* b : network_.Banners()) banners = banners || b->Visible();
    // Built once, when an ad first needs it; a world without the template plays ads unseen.
    if (!interlude_ && !interludeTried_ && (covering || banners)) {
        interludeTried_ = true;
        interlude_ = AdInterlude::Create(world_, *this);
    }
    if (interlude_) interlude_->Follow(network_);
}

double AdsManager::ServiceDue() const {
    if (network_.Showing()) return 0;  // the interlude counts down every frame
    return network_.SecondsToNextEvent();
}

void AdsManager::Forget(AdInterlude* interlude) {
    if (interlude_ != interlude) return;
    interlude_ = nullptr;
    interludeTried_ = false;
}

}  // namespace game
