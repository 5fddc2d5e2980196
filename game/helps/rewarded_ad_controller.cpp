/*
 * Shows a rewarded video on a press when one is ready; otherwise OnWatch falls back to CheckNoAds,
 * which Update also calls. OnEnable clears onNoAdsDone, so the no-ads actions can run again on the
 * next showing.
 */
#include "game/helps/rewarded_ad_controller.h"

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/services/ads_manager.h"

namespace game {

bool RewardedAdController::adReady() const {
    return adsManager && adsManager->IsRewardedVideoReady();
}

void RewardedAdController::OnEnable() {
    if (watchButton) watchButton->onClick.Add(this, [this] { OnWatch(); });
    onNoAdsDone = false;
    if (adsManager && !adReady()) adsManager->LoadRewardedAd(nullptr);
    CheckNoAds();
}

void RewardedAdController::OnDisable() {
    // The button may have left the world first, so it is looked up before it is touched.
    if (watchButton && world().Contains(watchButton)) watchButton->onClick.Remove(this);
}

void RewardedAdController::CheckNoAds() {
    if (adReady() || onNoAdsDone) return;
    onNoAds.Invoke(world());
    onNoAdsDone = true;
}

void RewardedAdController::OnWatch() {
    if (!adReady()) {
        CheckNoAds();
        return;
    }
    adsManager->ShowRewardedAd(WhileAlive(this, &RewardedAdController::OnAdReward), nullptr);
}

void RewardedAdController::OnAdReward(const platform::AdReward&) {
    // With nothing bound the button stays visible too, whatever setDisactive says.
    if (onReward.Empty()) return;
    onReward.Invoke(world());
    if (setDisactive && watchButton) watchButton->gameObject()->SetActive(false);
}

}  // namespace game
