/*
 * Turns a scene object's enable and disable into ads manager calls; without a manager nothing
 * happens.
 */
#include "game/services/simple_ads.h"

#include "game/services/ads_manager.h"

namespace game {

void SimpleBanner::OnEnable() {
    if (adsManager) adsManager->ShowBanner(unit);
}

void SimpleBanner::OnDisable() {
    if (adsManager) adsManager->HideBanner(unit);
}

void SimpleInterstitial::OnEnable() {
    if (!adsManager) return;
    adsManager->LoadInterstitialAd(unit);
    // An interstitial still loading here is skipped, and its later arrival does not show it.
    if (showOnEnable) ShowIfLoaded();
}

void SimpleInterstitial::OnDisable() {
    if (showOnDisable) ShowIfLoaded();
}

void SimpleInterstitial::ShowIfLoaded() {
    if (adsManager) adsManager->ShowInterstitialAdIfLoaded(unit);
}

}  // namespace game
