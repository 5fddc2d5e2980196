// The start-up of the services that outlive every scene: app analytics with its dependency check
// and the push-messaging handlers, and the social SDK. Both components stand in the start-up
// scene, which ends in its first frame, so what they hand to a service for the rest of the run
// holds no pointer to themselves: the handlers are static and the hide-game callback holds only
// the world.
#pragma once

#include "engine/component.h"

namespace engine {
class World;
}

namespace platform {
enum class DependencyStatus;
struct MessageReceivedEventArgs;
struct TokenReceivedEventArgs;
}  // namespace platform

namespace game {

class AnalyticsStart : public engine::Component {
public:
    // In order: collection on, the dependency check with its continuation, the two messaging
    // handlers.
    void Start() override;

    // The check's continuation: an error line naming any status but Available.
    static void OnDependencyCheck(platform::DependencyStatus status);
    // Says a token came; the token itself never goes into the log.
    static void OnTokenReceived(const void* sender, const platform::TokenReceivedEventArgs& token);
    static void OnMessageReceived(const void* sender, const platform::MessageReceivedEventArgs& e);
};

class SocialStarter : public engine::Component {
public:
    // The first step, so that the SDK is up before any component's second step reports to it.
    void Awake() override;

    static void InitCallback();
    // Time stands still (scale 0) while the SDK, or an overlay that tells it, covers the game.
    static void OnHideGame(engine::World& world, bool isGameShown);
};

}  // namespace game
