// The local ad network: the stand-in for a phone's advertising SDK. It offers what the game relies
// on and nothing more: initialisation, requests with test devices and the child-directed tag, a
// loaded flag, load, show and hide, an ad-closed event and a reward event, for one rewarded video
// (a single instance for the whole network), interstitials and banner views.
//
// Nothing leaves the machine. A request "loads" after the network's load delay, or never, as its
// fill rate says; a shown full-screen ad is the game's own interlude, which plays it for the
// network's video length and then reports it watched (FinishShowing) or closed early
// (CloseShowing). Every event reaches its handlers inside Tick(), which the game calls once a frame
// on the main thread, so handlers may touch scene objects.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace platform {

// The network's own test identifiers, one per format: in test mode every request uses these.
inline constexpr const char* kTestBannerId = "seasons-test-banner";
inline constexpr const char* kTestInterstitialId = "seasons-test-interstitial";
inline constexpr const char* kTestRewardedId = "seasons-test-rewarded";
inline constexpr const char* kTestNativeId = "seasons-test-native";

struct AdRequest {
    std::vector<std::string> testDevices;
    bool childDirected = false;  // tagged for child-directed treatment
    std::map<std::string, std::string> extras;
};

class AdRequestBuilder {
public:
    AdRequestBuilder& AddTestDevice(std::string device);
    AdRequestBuilder& TagForChildDirectedTreatment(bool childDirected);
    AdRequestBuilder& AddExtra(std::string key, std::string value);
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

struct AdReward {
    std::string type = "help";
    double amount = 1;
};

enum class AdFormat { Rewarded, Interstitial, Banner };
const char* AdFormatName(AdFormat format);  // "rewarded", "interstitial", "banner"

// What a test or a play script sets: how the network behaves.
struct AdNetworkSettings {
    double fillRate = 1;             // share of requests that load, 0 to 1
    double loadDelaySeconds = 1.5;   // from a request to its ad being loaded
    double videoSeconds = 6;         // a rewarded video plays this long before its reward
    double interstitialSeconds = 4;  // an interstitial can be closed after this long
};

// A list of handlers, each under its owner's key, so that an owner can take its handler off and
// put it on again and hold it exactly once.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    void Add(const void* owner, Handler handler) {
        handlers_.push_back({owner, std::move(handler)});
    }
    void Remove(const void* owner) {
        std::erase_if(handlers_, [&](const Entry& e) { return e.owner == owner; });
    }
    size_t Count() const { return handlers_.size(); }
    // Handlers may add or remove handlers while they run: each runs from a copy of the list.
    void Raise(Args... args) const {
        auto copy = handlers_;
        for (auto& e : copy) e.handler(args...);
    }

private:
    struct Entry {
        const void* owner;
        Handler handler;
    };
    std::vector<Entry> handlers_;
};

class AdNetwork;

// A full-screen ad: the rewarded video or an interstitial.
class FullScreenAd {
public:
    FullScreenAd(AdNetwork& network, AdFormat format, std::string unitId)
        : network_(network), format_(format), unitId_(std::move(unitId)) {}
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdFormat Format() const { return format_; }
    const std::string& UnitId() const { return unitId_; }
    bool IsLoaded() const { return loaded_; }
    // Starts a request; the ad loads after the network's delay when the request is filled. A load
    // asked while one for the same identifier is under way is left to that one.
    void LoadAd(const AdRequest& request);
    // Shows a loaded ad (the network's showing ad from now on); nothing when it is not loaded or
    // another ad is showing. A shown ad is used up: it is no longer loaded.
    void Show();

    AdEvent<> OnAdClosed;
    AdEvent<const AdReward&> OnUserEarnedReward;  // the rewarded video only

protected:
    friend class AdNetwork;
    AdNetwork& network_;
    AdFormat format_;
    std::string unitId_;
    bool loaded_ = false;
    uint64_t pendingLoad_ = 0;  // the request under way; 0: none
    std::string pendingId_;     // the identifier it asks for
};

// The one rewarded video of the network: every request and show goes to it, whatever unit is
// named, and it loads the identifier of its latest request.
class RewardedVideo : public FullScreenAd {
public:
    explicit RewardedVideo(AdNetwork& network) : FullScreenAd(network, AdFormat::Rewarded, "") {}
    void LoadAd(const AdRequest& request, std::string unitId);
};

enum class BannerPosition { Bottom, Top };

// A strip of the screen that shows an ad once it is loaded and while it is shown. It is drawn by
// the game at the edge of its view; it never covers the board.
class BannerView {
public:
    BannerView(AdNetwork& network, std::string unitId, int width, int height, BannerPosition where)
        : network_(network),
          unitId_(std::move(unitId)),
          width_(width),
          height_(height),
          position_(where) {}
    const std::string& UnitId() const { return unitId_; }
    int Width() const { return width_; }  // density-independent points
    int Height() const { return height_; }
    BannerPosition Position() const { return position_; }
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_; }
    void Show() { shown_ = true; }
    void Hide() { shown_ = false; }
    bool IsShown() const { return shown_; }
    // What the game draws: shown and loaded.
    bool Visible() const { return shown_ && loaded_; }

private:
    friend class AdNetwork;
    AdNetwork& network_;
    std::string unitId_;
    int width_, height_;
    BannerPosition position_;
    bool loaded_ = false;
    bool shown_ = false;
    uint64_t pendingLoad_ = 0;
};

// One request as the network received it, for tests and play scripts.
struct AdRequestRecord {
    AdFormat format;
    std::string unitId;
    AdRequest request;
};

// The full-screen ad being shown, as the interlude plays it.
struct ShowingAd {
    FullScreenAd* ad = nullptr;
    double length = 0;  // seconds it plays before it counts as watched
};

class AdNetwork {
public:
    AdNetwork();

    // Initialisation completes inside the next Tick().
    void Initialize(std::function<void()> onComplete);
    bool Initialized() const { return initialized_; }

    AdNetworkSettings& Settings() { return settings_; }
    // Settings a test or a play script holds: the game's own configuration no longer changes them.
    void HoldSettings(bool held) { held_ = held; }
    bool SettingsHeld() const { return held_; }
    // The game's configuration, applied unless the settings are held.
    void Configure(const AdNetworkSettings& settings) {
        if (!held_) settings_ = settings;
    }
    // Fill decisions for rates between 0 and 1 are drawn from this seed, so runs repeat.
    void Seed(uint32_t seed) { random_.seed(seed); }

    RewardedVideo& Rewarded() { return *rewarded_; }
    // Ads are the network's: they live until Reset(), so a handler may drop its pointer to an ad
    // while that ad's own event runs.
    FullScreenAd* CreateInterstitial(std::string unitId);
    BannerView* CreateBanner(std::string unitId, int width, int height, BannerPosition where);
    std::vector<const BannerView*> Banners() const;

    // Called once a frame on the main thread, with unscaled seconds since start-up: loads that are
    // due complete, then queued events reach their handlers.
    void Tick(double now);
    double Now() const { return now_; }
    // Every request under way loads at once (filled ones) in the next Tick().
    void CompletePendingLoads();
    bool AnyLoadPending() const { return !loads_.empty(); }
    // Seconds until the next Tick() has something to deliver (0: now; infinity: nothing waits;
    // an unfilled request never loads, so it waits for nothing).
    double SecondsToNextEvent() const;

    // The full-screen ad being shown, or none.
    std::optional<ShowingAd> Showing() const;
    // The showing ad played to its end: the reward (rewarded video), then the close.
    void FinishShowing();
    // The showing ad closed early: the close only.
    void CloseShowing();

    const std::vector<AdRequestRecord>& Requests() const { return requests_; }

    // A new process: no ads, nothing loaded or showing, no requests. Held settings stay.
    void Reset();

private:
    friend class FullScreenAd;
    friend class RewardedVideo;
    friend class BannerView;
    struct PendingLoad {
        uint64_t id;
        double readyAt;
        bool filled;
        std::function<void()> complete;
    };
    uint64_t StartLoad(AdFormat format, const std::string& unitId, const AdRequest& request,
                       std::function<void()> complete);
    // Whether that load is still under way (an unfilled one ends at its time, with no answer).
    bool Pending(uint64_t load) const;
    void Record(AdFormat format, const std::string& unitId, const AdRequest& request);
    void StartShowing(FullScreenAd* ad);
    bool Fill();

    AdNetworkSettings settings_;
    bool held_ = false;
    bool initialized_ = false;
    std::function<void()> initCallback_;
    bool initPending_ = false;
    std::unique_ptr<RewardedVideo> rewarded_;
    std::deque<std::unique_ptr<FullScreenAd>> interstitials_;
    std::deque<std::unique_ptr<BannerView>> banners_;
    std::vector<PendingLoad> loads_;
    std::vector<std::function<void()>> events_;  // delivered in the next Tick()
    std::vector<AdRequestRecord> requests_;
    FullScreenAd* showing_ = nullptr;
    double now_ = 0;
    uint64_t nextLoad_ = 1;
    std::mt19937 random_{20261225};
};

// The process's network.
AdNetwork& GetAdNetwork();

}  // namespace platform
