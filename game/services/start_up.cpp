/*
 * Starts analytics, push messaging and the social SDK by handing callbacks to platform services.
 * The analytics and messaging callbacks only write to the log; the social ones activate the app
 * once initialisation has succeeded and stop game time while the game is hidden.
 */
#include "game/services/start_up.h"

#include <string>

#include "engine/log.h"
#include "engine/world.h"
#include "platform/analytics.h"
#include "platform/messaging.h"
#include "platform/social.h"

namespace game {

void AnalyticsStart::Start() {
    platform::AppAnalytics& app = platform::GetAnalytics().app;
    app.SetEnabled(true);
    app.CheckAndFixDependenciesAsync(&AnalyticsStart::OnDependencyCheck);
    platform::Messaging& messaging = platform::GetMessaging();
    messaging.SubscribeTokenReceived(&AnalyticsStart::OnTokenReceived);
    messaging.SubscribeMessageReceived(&AnalyticsStart::OnMessageReceived);
}

void AnalyticsStart::OnDependencyCheck(platform::DependencyStatus status) {
    // A failed check is only logged; the collection that Start switched on stays as it is.
    if (status == platform::DependencyStatus::Available) return;
    engine::GetLog().Error(std::string("Could not resolve all analytics dependencies: ") +
                           platform::DependencyStatusName(status));
}

void AnalyticsStart::OnTokenReceived(const void*, const platform::TokenReceivedEventArgs&) {
    engine::GetLog().Info("Received a registration token");
}

void AnalyticsStart::OnMessageReceived(const void*, const platform::MessageReceivedEventArgs& e) {
    engine::GetLog().Info("Received a new message from: " + e.Message.From);
}

void SocialStarter::Awake() {
    platform::SocialSdk& sdk = platform::GetSocial();
    // An SDK that is already up is only activated, so Init and its callbacks are not passed again.
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    engine::World* world = &this->world();
    sdk.Init(&SocialStarter::InitCallback,
             [world](bool isGameShown) { OnHideGame(*world, isGameShown); });
}

void SocialStarter::InitCallback() {
    platform::SocialSdk& sdk = platform::GetSocial();
    if (sdk.IsInitialized())
        sdk.ActivateApp();
    else
        engine::GetLog().Warning("Failed to initialize the social SDK");
}

void SocialStarter::OnHideGame(engine::World& world, bool isGameShown) {
    // Coming back sets the scale to 1, not to its value before hiding.
    world.time().timeScale = isGameShown ? 1 : 0;
}

}  // namespace game
