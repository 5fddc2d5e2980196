// A watch-and-reward cycle for any button: the scene binds what the reward does, and what to do
// when no video is ready (once per showing).
#pragma once

#include "engine/action.h"
#include "engine/component.h"

namespace engine {
class Button;
}

namespace platform {
struct AdReward;
}

namespace game {

class AdsManager;

class RewardedAdController : public engine::Component {
public:
    AdsManager* adsManager = nullptr;
    engine::Button* watchButton = nullptr;
    bool setDisactive = false;
    bool onNoAdsDone = false;
    engine::ActionList onReward;
    engine::ActionList onNoAds;

    bool adReady() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override { CheckNoAds(); }
    void OnWatch();
    void OnAdReward(const platform::AdReward& reward);

private:
    // No video ready: the no-ads event, once per showing.
    void CheckNoAds();
};

}  // namespace game
