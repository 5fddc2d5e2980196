#include "game/register.h"
#include "engine/fader.h"
#include "engine/scene/registry.h"
#include "game/core/first_scene.h"
#include "game/core/fixed_cam.h"
#include "game/core/game_manager.h"
#include "game/core/level_label.h"

namespace game {

void RegisterCoreComponents(engine::ComponentRegistry& registry) {
    registry.Register<GameManager>("GameManager")
        .Field("sceneFader", &GameManager::sceneFader)
        .Op("LoadNextLevel", &GameManager::LoadNextLevel)
        .Op("LevelSkipped", &GameManager::LevelSkipped);
    registry.Register<CompleteBackground>("CompleteBackground")
        .Field("timer", &CompleteBackground::timer);
    registry.Register<FirstScene>("FirstScene");
    registry.Register<MainMenu>("MainMenu")
        .Field("sceneFader", &MainMenu::sceneFader)
        .Field("levelToLoad", &MainMenu::levelToLoad)
        .Op("Continue", &MainMenu::Continue)
        .Op("ResetAllGame", &MainMenu::ResetAllGame);
    registry.Register<LevelLabel>("LevelLabel");
    registry.Register<FixedCam>("FixedCam")
        .Field("width", &FixedCam::width)
        .Field("aspectRatio", &FixedCam::aspectRatio);
}

}  // namespace game
