#include "game/core/first_scene.h"

#include "engine/fader.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/progress.h"
#include "platform/analytics.h"

namespace game {

std::string SceneForLevelReached(const engine::World& world, int levelReached) {
    if (levelReached > progress::kLevelCount) return progress::kMainScene;
    std::string level = progress::LevelScene(levelReached);
    // A store from a larger build (or a hand-edited one) names a level this build lacks; loading it
    // would leave the player on a blank start-up scene.
    if (world.SceneIndex(level) < 0) return progress::kMainScene;
    return level;
}

void FirstScene::Start() {
    engine::SettingsStore& store = world().store();
    lastLevel = store.GetInt(progress::kLevelReached, progress::kLevelReachedForMenus);
    firstOpen = store.GetInt(progress::kFirstOpen, 0);
    if (firstOpen == 0) {
        platform::GetAnalytics().engine.CustomEvent("FirstOpen");
        store.SetInt(progress::kFirstOpen, 1);
    }
    // Straight to play: no fade out of the start-up scene.
    world().LoadScene(SceneForLevelReached(world(), lastLevel));
}

void MainMenu::Start() {
    lastLevel = world().store().GetInt(progress::kLevelReached, progress::kLevelReachedForMenus);
    engine::GetLog().Info("Last Level " + std::to_string(lastLevel));
}

void MainMenu::Continue() {
    std::string target = lastLevel < 2 ? levelToLoad : SceneForLevelReached(world(), lastLevel);
    if (sceneFader)
        sceneFader->FadeTo(target);
    else
        world().LoadScene(target);
    if (auto* audio = world().FindObjectOfType<AudioManager>()) audio->Play("ButtonClick");
}

void MainMenu::ResetAllGame() {
    world().store().DeleteAll();
    engine::GetLog().Info("All stored settings deleted");
    if (auto* audio = world().FindObjectOfType<AudioManager>()) audio->Play("ButtonClick");
    lastLevel = 1;
    levelToLoad = "Level1";
}

}  // namespace game
