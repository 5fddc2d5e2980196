/*
 * Simulates an advertising network inside the process, on a clock that Tick() advances. Ads ask
 * AdNetwork for a load, which is queued with its due time and fill decision; Tick() takes out the
 * due loads, marks the matching ads loaded and then runs the queued events. Show() claims the
 * network's single showing slot, and FinishShowing() or CloseShowing() must free it before another
 * full-screen ad can show.
 */
#include "platform/ads.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace platform {

AdRequestBuilder& AdRequestBuilder::AddTestDevice(std::string device) {
    request_.testDevices.push_back(std::move(device));
    return *this;
}

AdRequestBuilder& AdRequestBuilder::TagForChildDirectedTreatment(bool childDirected) {
    request_.childDirected = childDirected;
    return *this;
}

AdRequestBuilder& AdRequestBuilder::AddExtra(std::string key, std::string value) {
    request_.extras[std::move(key)] = std::move(value);
    return *this;
}

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Banner:
            return "banner";
    }
    return "?";
}

// ---- Ads ----

void FullScreenAd::LoadAd(const AdRequest& request) {
    // pendingLoad_ is not cleared when a load ends; its id just leaves loads_, so Pending() tells
    // whether it is under way. A joined request is recorded but does not restart the delay.
    if (network_.Pending(pendingLoad_)) {
        network_.Record(format_, unitId_, request);
        return;
    }
    pendingLoad_ = network_.StartLoad(format_, unitId_, request, [this] { loaded_ = true; });
}

void FullScreenAd::Show() {
    if (!loaded_ || network_.showing_) return;
    loaded_ = false;
    network_.StartShowing(this);
}

void RewardedVideo::LoadAd(const AdRequest& request, std::string unitId) {
    if (network_.Pending(pendingLoad_) && pendingId_ == unitId) {
        network_.Record(format_, unitId, request);
        return;
    }
    // pendingId_ changes now but unitId_ only on completion, so UnitId() keeps naming the video
    // that is loaded.
    pendingId_ = unitId;
    // The video loaded now stays loaded until the new one arrives, and then is replaced by it.
    pendingLoad_ = network_.StartLoad(format_, unitId, request, [this, unitId] {
        unitId_ = unitId;
        loaded_ = true;
    });
}

// Unlike the full-screen ads, a banner does not join a load under way: a new call replaces it.
// With a delay of 1.5 s, calls at 0 and 1 s load the banner at 2.5 s, if the second is filled.
void BannerView::LoadAd(const AdRequest& request) {
    pendingLoad_ =
        network_.StartLoad(AdFormat::Banner, unitId_, request, [this] { loaded_ = true; });
}

// ---- The network ----

AdNetwork::AdNetwork() : rewarded_(std::make_unique<RewardedVideo>(*this)) {}

void AdNetwork::Initialize(std::function<void()> onComplete) {
    initCallback_ = std::move(onComplete);
    initPending_ = true;
}

FullScreenAd* AdNetwork::CreateInterstitial(std::string unitId) {
    interstitials_.push_back(
        std::make_unique<FullScreenAd>(*this, AdFormat::Interstitial, std::move(unitId)));
    return interstitials_.back().get();
}

BannerView* AdNetwork::CreateBanner(std::string unitId, int width, int height,
                                    BannerPosition where) {
    banners_.push_back(
        std::make_unique<BannerView>(*this, std::move(unitId), width, height, where));
    return banners_.back().get();
}

std::vector<const BannerView*> AdNetwork::Banners() const {
    std::vector<const BannerView*> out;
    for (auto& b : banners_) out.push_back(b.get());
    return out;
}

// Rates at or beyond 0 and 1 are settled without a draw, so only fractional rates advance the
// random sequence.
bool AdNetwork::Fill() {
    double rate = std::clamp(settings_.fillRate, 0.0, 1.0);
    if (rate >= 1) return true;
    if (rate <= 0) return false;
    return std::uniform_real_distribution<double>(0, 1)(random_) < rate;
}

bool AdNetwork::Pending(uint64_t load) const {
    for (const auto& l : loads_)
        if (l.id == load) return true;
    return false;
}

void AdNetwork::Record(AdFormat format, const std::string& unitId, const AdRequest& request) {
    requests_.push_back({format, unitId, request});
}

uint64_t AdNetwork::StartLoad(AdFormat format, const std::string& unitId, const AdRequest& request,
                              std::function<void()> complete) {
    Record(format, unitId, request);
    uint64_t id = nextLoad_++;
    // Due time and fill are fixed here, so later changes to the settings do not touch this load. A
    // request at 10 s with a 1.5 s delay is left by Tick(11.4) and taken by Tick(11.5).
    loads_.push_back(
        {id, now_ + std::max(0.0, settings_.loadDelaySeconds), Fill(), std::move(complete)});
    return id;
}

void AdNetwork::CompletePendingLoads() {
    for (auto& l : loads_) l.readyAt = now_;
}

double AdNetwork::SecondsToNextEvent() const {
    if (initPending_ || !events_.empty()) return 0;
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& l : loads_)
        if (l.filled) soonest = std::min(soonest, std::max(0.0, l.readyAt - now_));
    return soonest;
}

void AdNetwork::Tick(double now) {
    now_ = now;
    if (initPending_) {
        initPending_ = false;
        initialized_ = true;
        // Queued before events_ is swapped out below, so the callback runs in this same Tick(),
        // with Initialized() already true.
        events_.push_back(std::exchange(initCallback_, {}));
    }
    // A load completes only while it is still its ad's latest request: a newer request replaces
    // an older one under way. An unfilled request simply never loads.
    std::vector<PendingLoad> due;
    // Unfilled loads are taken out too once due; Pending() then turns false and a full-screen ad
    // can start a new request.
    std::erase_if(loads_, [&](PendingLoad& l) {
        if (l.readyAt > now) return false;
        due.push_back(std::move(l));
        return true;
    });
    auto latest = [&](uint64_t id) {
        if (rewarded_->pendingLoad_ == id) return true;
        for (auto& a : interstitials_)
            if (a->pendingLoad_ == id) return true;
        for (auto& b : banners_)
            if (b->pendingLoad_ == id) return true;
        return false;
    };
    for (auto& l : due)
        if (l.filled && latest(l.id)) l.complete();
    // The swap keeps this loop's list fixed while handlers run; events they queue wait for the
    // next Tick().
    auto events = std::exchange(events_, {});
    for (auto& e : events)
        if (e) e();
}

void AdNetwork::StartShowing(FullScreenAd* ad) { showing_ = ad; }

std::optional<ShowingAd> AdNetwork::Showing() const {
    if (!showing_) return std::nullopt;
    double length = showing_->Format() == AdFormat::Rewarded ? settings_.videoSeconds
                                                             : settings_.interstitialSeconds;
    return ShowingAd{showing_, std::max(0.0, length)};
}

void AdNetwork::FinishShowing() {
    // Emptying the slot first makes a second call do nothing and lets a handler show another ad.
    FullScreenAd* ad = std::exchange(showing_, nullptr);
    if (!ad) return;
    if (ad->Format() == AdFormat::Rewarded)
        events_.push_back([ad] { ad->OnUserEarnedReward.Raise(AdReward{}); });
    events_.push_back([ad] { ad->OnAdClosed.Raise(); });
}

void AdNetwork::CloseShowing() {
    FullScreenAd* ad = std::exchange(showing_, nullptr);
    if (!ad) return;
    events_.push_back([ad] { ad->OnAdClosed.Raise(); });
}

void AdNetwork::Reset() {
    initialized_ = initPending_ = false;
    initCallback_ = {};
    // References taken from Rewarded() and handlers on the old video end here, so callers must
    // fetch it and subscribe again.
    rewarded_ = std::make_unique<RewardedVideo>(*this);
    interstitials_.clear();
    banners_.clear();
    // Completions and queued events capture raw ad pointers, so both lists must be emptied along
    // with the ads. nextLoad_ is not reset, so ids are not reused.
    loads_.clear();
    events_.clear();
    requests_.clear();
    showing_ = nullptr;
    now_ = 0;
}

AdNetwork& GetAdNetwork() {
    static AdNetwork network;
    return network;
}

}  // namespace platform
