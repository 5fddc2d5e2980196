#include "game/services/ad_interlude.h"

#include <cmath>
#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/core/progress.h"
#include "game/services/ads_manager.h"
#include "platform/ads.h"
#include "platform/social.h"

namespace game {

namespace {

// The game's time stands still while an ad covers it, as when any full-screen service screen
// does: the social service passes the news to its hide-game callback, which sets the time scale.
void CoverGame(bool covered) { platform::GetSocial().NotifyGameShown(!covered); }

}  // namespace

AdInterlude* AdInterlude::Create(engine::World& world, AdsManager& manager) {
    engine::Object* root = world.Instantiate(engine::Template{"AdInterlude"});
    AdInterlude* interlude = root ? root->GetComponent<AdInterlude>() : nullptr;
    if (!interlude) {
        engine::GetLog().Error("the AdInterlude template is missing or has no AdInterlude");
        if (root) world.Destroy(root);
        return nullptr;
    }
    world.DontDestroyOnLoad(root);
    interlude->manager_ = &manager;
    for (engine::Object* d : interlude->drifters)
        interlude->starts_.push_back(d ? d->LocalPosition() : engine::Vec3{});
    if (interlude->screen) interlude->screen->SetActive(false);
    if (interlude->bannerStrip) interlude->bannerStrip->SetActive(false);
    return interlude;
}

void AdInterlude::Follow(platform::AdNetwork& network) {
    network_ = &network;
    auto showing = network.Showing();
    // 1. An ad that the network no longer shows has ended (played out or closed).
    if (playing_ && (!showing || showing->ad != playing_)) End();
    // 2. A new ad starts.
    if (showing && !playing_) Begin(network, showing->ad);
    // 3. It plays on in unscaled time; at its end the network hears it was watched.
    if (playing_ && !finished_) {
        float dt = world().time().unscaledDeltaTime;
        elapsed_ += dt;
        Drift(dt);
        double left = showing->length - elapsed_;
        if (countdown)
            countdown->text = std::to_string(static_cast<int>(std::ceil(std::max(0.0, left))));
        if (left <= 0) {
            finished_ = true;
            network.FinishShowing();
        }
    }
    // 4. The banner strip, while a banner is visible and no full-screen ad covers it.
    bool banner = false;
    for (const platform::BannerView* b : network.Banners()) banner = banner || b->Visible();
    if (bannerStrip && bannerStrip->ActiveSelf() != (banner && !playing_))
        bannerStrip->SetActive(banner && !playing_);
}

void AdInterlude::Begin(platform::AdNetwork& network, platform::FullScreenAd* ad) {
    playing_ = ad;
    elapsed_ = 0;
    finished_ = false;
    bool rewarded = ad->Format() == platform::AdFormat::Rewarded;
    if (title)
        title->text = rewarded ? "Watch to the end for your help\nClosing early gives nothing"
                               : "A short break";
    if (countdown) {
        auto showing = network.Showing();
        countdown->text =
            std::to_string(static_cast<int>(std::ceil(showing ? showing->length : 0)));
    }
    int season = Season();
    for (size_t i = 0; i < seasons.size(); ++i)
        if (seasons[i]) seasons[i]->SetActive(static_cast<int>(i) == season);
    for (size_t i = 0; i < drifters.size() && i < starts_.size(); ++i)
        if (drifters[i]) drifters[i]->SetLocalPosition(starts_[i]);
    if (screen) screen->SetActive(true);
    CoverGame(true);
}

void AdInterlude::End() {
    playing_ = nullptr;
    finished_ = false;
    if (screen) screen->SetActive(false);
    CoverGame(false);
}

void AdInterlude::Close() {
    if (playing_ && !finished_ && network_) network_->CloseShowing();
}

void AdInterlude::Drift(float dt) {
    for (size_t i = 0; i < drifters.size() && i < starts_.size(); ++i) {
        engine::Object* d = drifters[i];
        if (!d) continue;
        // Each falls at its own pace and sways a little, so the scene never repeats in step.
        float pace = 0.7f + 0.15f * static_cast<float>(i % 4);
        engine::Vec3 p = d->LocalPosition();
        p.y -= driftSpeed * pace * dt;
        p.x = starts_[i].x +
              40 * std::sin(static_cast<float>(elapsed_) * 0.9f + static_cast<float>(i));
        if (p.y < starts_[i].y - driftHeight) p.y += driftHeight;
        d->SetLocalPosition(p);
        d->Rotate({0, 0, 20 * pace * dt});
    }
}

int AdInterlude::Season() const {
    const engine::SceneInfo& scene = world().ActiveScene();
    if (scene.buildIndex >= 1 && scene.buildIndex <= progress::kLevelCount)
        return (scene.buildIndex - 1) / progress::kLevelsPerSeason;
    for (int s = 0; s < 4; ++s)
        if (scene.name.find(progress::kSeasonNames[s]) != std::string::npos) return s;
    return 0;
}

void AdInterlude::OnDestroy() {
    if (manager_) manager_->Forget(this);
    if (playing_) CoverGame(false);
}

}  // namespace game
