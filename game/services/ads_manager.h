// The ads manager: one asset for the whole run that wraps the ad network's three formats. The
// rewarded video (one for the whole network) serves the hint, solution and skip buttons; banners
// and interstitials are one default unit or one per named unit.
//
// The asset and its configuration are assets/ads.json:
//   "AdsConfig"   the identifier tables (see AdsConfig);
//   "AdsManager"  testMode, testDevices, targetChildren, bannerWidth, bannerHeight;
//   "network"     the local network's fill rate, load delay and video lengths (AdNetworkSettings).
// Scene files name the asset as "AdsManager"; it is loaded by the first scene that does.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "engine/scene/fields.h"
#include "engine/world.h"
#include "game/services/ads_config.h"
#include "platform/ads.h"

namespace game {

class AdInterlude;

using RewardDelegate = std::function<void(const platform::AdReward&)>;

// A reward callback that reaches `owner` only while it is still in its world: the manager keeps
// the latest callback for the run, and a video can end after the owner's scene has gone.
template <class C>
RewardDelegate WhileAlive(C* owner, void (C::*onReward)(const platform::AdReward&)) {
    engine::World* world = &owner->world();
    uint64_t serial = owner->Serial();
    return [owner, onReward, world, serial](const platform::AdReward& reward) {
        if (world->Contains(owner) && owner->Serial() == serial) (owner->*onReward)(reward);
    };
}

class AdsManager {
public:
    // The world's manager, loaded from the assets on first use; null with `error` set when the
    // configuration cannot be read.
    static AdsManager* Asset(engine::World& world, std::string& error);
    explicit AdsManager(engine::World& world);
    ~AdsManager();
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    AdsConfig Configuration;
    bool testMode = false;
    std::vector<std::string> testDevices;
    bool targetChildren = false;
    // Unscaled seconds since start-up before which ShowRewardedAd starts no new load.
    double rewardedVideoRequestTimeout = 0;
    engine::RoutineHandle showRewardedAdCoroutine;
    std::string loadedRewardedUnitId;
    RewardDelegate rewardDelegate;
    std::map<AdUnit*, platform::BannerView*> banners;
    platform::BannerView* banner = nullptr;
    int bannerWidth = 320;
    int bannerHeight = 50;
    std::map<AdUnit*, platform::FullScreenAd*> interstitials;
    platform::FullScreenAd* interstitial = nullptr;

    // When created or loaded: the debug line, the network's initialisation, the first load.
    void Awake();

    void LoadRewardedAd(AdUnit* unit);
    platform::AdRequest CreateAdRequest();
    bool IsRewardedVideoReady() const;
    void RewardedReklamAl();
    void ShowRewardedAd(RewardDelegate onReward, AdUnit* unit);

    platform::BannerView* CreateBanner(AdUnit* unit);
    platform::BannerView* ShowBanner(AdUnit* unit);
    platform::BannerView* HideBanner(AdUnit* unit);

    platform::FullScreenAd* LoadInterstitialAd(AdUnit* unit);
    platform::FullScreenAd* ShowInterstitialAdIfLoaded(AdUnit* unit);

    // The interlude that plays full-screen ads; it tells the manager when it ends.
    void Forget(AdInterlude* interlude);

private:
    engine::Routine ShowRewardedSequence();
    double Now() const;
    // Once a frame, before the interface: the network's events, then the interlude's state.
    void ServiceStep();
    double ServiceDue() const;

    engine::World& world_;
    platform::AdNetwork& network_;
    AdInterlude* interlude_ = nullptr;
    bool interludeTried_ = false;
};

}  // namespace game

namespace engine {

// Scene files name the manager asset ("AdsManager") and ad units by name (null: none).
template <>
struct FieldCodec<game::AdsManager*> {
    static bool Read(const nlohmann::json& v, game::AdsManager*& out, LoadContext& ctx) {
        if (!v.is_string() || v.get<std::string>() != "AdsManager")
            return ctx.Fail("the ads manager is named \"AdsManager\"");
        std::string error;
        out = game::AdsManager::Asset(ctx.world(), error);
        return out ? true : ctx.Fail(error);
    }
};

template <>
struct FieldCodec<game::AdUnit*> {
    static bool Read(const nlohmann::json& v, game::AdUnit*& out, LoadContext& ctx) {
        if (v.is_null()) {
            out = nullptr;
            return true;
        }
        if (!v.is_string() || v.get<std::string>().empty())
            return ctx.Fail("an ad unit is named by a non-empty string, or null for none");
        out = game::AdUnit::Named(v.get<std::string>());
        return true;
    }
};

}  // namespace engine
