// The run-long host object: runs timed sequences for owners that are not scene objects (the ads
// manager), relays the application's focus and pause to registered actions, and shows
// "Game paused" while the application is paused.
#pragma once

#include <functional>

#include "engine/component.h"

namespace engine {
class World;
}

namespace game {

class SOHelper : public engine::Component {
public:
    using Action = std::function<void()>;

    // Every accessor first makes sure the host exists: a found SOHelper is used as it is, otherwise
    // a new object "SOHelper" is made and kept across scene changes. Outside play (no scene
    // loaded) nothing is made and the accessors return none or the stored action.
    static SOHelper* instance(engine::World& world);
    static Action& OnUpdate(engine::World& world);
    static Action& OnAppFocus(engine::World& world);
    static Action& OnAppPause(engine::World& world);

    static bool isPaused;

    // The pause label's place, in interface pixels from the top left.
    static constexpr float kLabelX = 100, kLabelY = 100, kLabelWidth = 50, kLabelHeight = 30;

    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnDestroy() override;

private:
    static void Ensure(engine::World& world);
    static void RunPauseOrFocus();

    static SOHelper* _instance;
    static Action onUpdate, onAppFocus, onAppPause;
};

}  // namespace game
