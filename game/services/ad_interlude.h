// The interlude: how this game plays the ad network's full-screen ads and shows its banners. A
// rewarded video is a calm full-screen scene of the current season with a countdown and a close
// button; the reward comes only when it plays to the end, and closing it early gives nothing. An
// interstitial is the same scene without a reward. A banner is a strip along the bottom of the
// view, over the chrome's edge and never over a board.
//
// It is one object kept across scenes, built from the template "AdInterlude" the first time an
// ad shows, and driven by the ads manager once a frame (Follow), in unscaled time: while it covers
// the game, the game's own time stands still.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Object;
class Text;
class World;
}  // namespace engine

namespace platform {
class AdNetwork;
class FullScreenAd;
}  // namespace platform

namespace game {

class AdsManager;

class AdInterlude : public engine::Component {
public:
    // Scene data of the template.
    engine::Object* screen = nullptr;       // the full-screen page, tagged "Popup"
    engine::Text* title = nullptr;          // what plays, and what closing early means
    engine::Text* countdown = nullptr;      // whole seconds left
    engine::Object* bannerStrip = nullptr;  // the banner's strip at the bottom of the view
    std::vector<engine::Object*> seasons;   // one picture group per season, Spring to Winter
    std::vector<engine::Object*> drifters;  // pieces that drift down and across while it plays
    float driftSpeed = 60;                  // canvas units a second
    float driftHeight = 2200;               // a drifter that falls this far starts again at the top

    // Builds the kept interlude for the manager; null (logged) when the template is missing.
    static AdInterlude* Create(engine::World& world, AdsManager& manager);

    // Once a frame: starts, plays and ends with the network's showing ad, and shows the strip
    // while a banner is visible.
    void Follow(platform::AdNetwork& network);
    // Bound to the close button and the back key: the ad ends now, without its reward.
    void Close();

    bool Playing() const { return playing_ != nullptr; }
    double Elapsed() const { return elapsed_; }

    void OnDestroy() override;

private:
    void Begin(platform::AdNetwork& network, platform::FullScreenAd* ad);
    void End();
    void Drift(float dt);
    int Season() const;

    AdsManager* manager_ = nullptr;
    platform::AdNetwork* network_ = nullptr;
    platform::FullScreenAd* playing_ = nullptr;
    double elapsed_ = 0;
    bool finished_ = false;  // told the network it played out
    std::vector<engine::Vec3> starts_;
};

}  // namespace game
