/*
 * Ties the ad components to the names, fields and operations scene files use. The ads manager
 * header is needed for its field codecs: reading an "adsManager" field loads the ads asset on
 * first use, and "unit" turns a name into a shared key.
 */
#include "engine/scene/registry.h"
#include "engine/ui.h"
#include "game/services/ad_interlude.h"
#include "game/services/ads_manager.h"
#include "game/services/register.h"
#include "game/services/simple_ads.h"

namespace game {

void RegisterAdsComponents(engine::ComponentRegistry& registry) {
    registry.Register<SimpleBanner>("SimpleBanner")
        .Field("adsManager", &SimpleBanner::adsManager)
        .Field("unit", &SimpleBanner::unit);
    // With both flags left at false the interstitial is requested on enable but appears only when
    // ShowIfLoaded is called as an operation.
    registry.Register<SimpleInterstitial>("SimpleInterstitial")
        .Field("adsManager", &SimpleInterstitial::adsManager)
        .Field("unit", &SimpleInterstitial::unit)
        .Field("showOnEnable", &SimpleInterstitial::showOnEnable)
        .Field("showOnDisable", &SimpleInterstitial::showOnDisable)
        .Op("ShowIfLoaded", &SimpleInterstitial::ShowIfLoaded);
    registry.Register<AdInterlude>("AdInterlude")
        .Field("screen", &AdInterlude::screen)
        .Field("title", &AdInterlude::title)
        .Field("countdown", &AdInterlude::countdown)
        .Field("bannerStrip", &AdInterlude::bannerStrip)
        .Field("seasons", &AdInterlude::seasons)
        .Field("drifters", &AdInterlude::drifters)
        .Field("driftSpeed", &AdInterlude::driftSpeed)
        .Field("driftHeight", &AdInterlude::driftHeight)
        .Op("Close", &AdInterlude::Close);
}

}  // namespace game
