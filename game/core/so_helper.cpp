#include "game/core/so_helper.h"

#include "engine/object.h"
#include "engine/world.h"

namespace game {

SOHelper* SOHelper::_instance = nullptr;
SOHelper::Action SOHelper::onUpdate, SOHelper::onAppFocus, SOHelper::onAppPause;
bool SOHelper::isPaused = false;

void SOHelper::Ensure(engine::World& world) {
    // _instance is cleared when its object ends, so a set one is alive (in this world: the game
    // runs one world at a time).
    if (_instance && &_instance->world() == &world) return;
    if (world.ActiveScene().name.empty()) return;  // not in play
    _instance = nullptr;
    if (SOHelper* found = world.FindObjectOfType<SOHelper>()) {
        _instance = found;  // used as it is: not marked to survive scene changes
        return;
    }
    engine::Object* host = world.CreateObject("SOHelper");
    _instance = host->AddComponent<SOHelper>();
    world.DontDestroyOnLoad(host);
}

SOHelper* SOHelper::instance(engine::World& world) {
    Ensure(world);
    return _instance;
}

SOHelper::Action& SOHelper::OnUpdate(engine::World& world) {
    Ensure(world);
    return onUpdate;
}

SOHelper::Action& SOHelper::OnAppFocus(engine::World& world) {
    Ensure(world);
    return onAppFocus;
}

SOHelper::Action& SOHelper::OnAppPause(engine::World& world) {
    Ensure(world);
    return onAppPause;
}

void SOHelper::Update() {
    if (onUpdate) onUpdate();
    // The immediate-mode pass: labels live for one frame, so the label is drawn every frame.
    if (isPaused) world().DrawLabel({kLabelX, kLabelY, kLabelWidth, kLabelHeight, "Game paused"});
}

void SOHelper::OnApplicationFocus(bool hasFocus) {
    isPaused = !hasFocus;
    RunPauseOrFocus();
}

void SOHelper::OnApplicationPause(bool pauseStatus) {
    isPaused = pauseStatus;
    RunPauseOrFocus();
}

void SOHelper::RunPauseOrFocus() {
    if (isPaused) {
        if (onAppPause) onAppPause();
    } else if (onAppFocus) {
        onAppFocus();
    }
}

void SOHelper::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

}  // namespace game
