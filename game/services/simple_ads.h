// A banner or an interstitial tied to a scene object being shown or hidden.
#pragma once

#include "engine/component.h"

namespace game {

class AdsManager;
class AdUnit;

// Shows its banner while its object is shown.
class SimpleBanner : public engine::Component {
public:
    AdsManager* adsManager = nullptr;
    AdUnit* unit = nullptr;

    void OnEnable() override;
    void OnDisable() override;
};

// Asks for its interstitial when its object is shown, and shows it then or when the object is
// hidden, as the scene says.
class SimpleInterstitial : public engine::Component {
public:
    AdsManager* adsManager = nullptr;
    AdUnit* unit = nullptr;
    bool showOnEnable = false;
    bool showOnDisable = false;

    void OnEnable() override;
    void OnDisable() override;
    void ShowIfLoaded();
};

}  // namespace game
