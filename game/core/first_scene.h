// Start-up routing and the main menu.
#pragma once

#include <string>

#include "engine/component.h"

namespace engine {
class SceneFader;
class World;
}  // namespace engine

namespace game {

// In the start-up scene: reads the progress and goes straight to the level to play.
class FirstScene : public engine::Component {
public:
    int lastLevel = 1;
    int firstOpen = 0;

    void Start() override;
};

class MainMenu : public engine::Component {
public:
    engine::SceneFader* sceneFader = nullptr;
    int lastLevel = 1;
    // What continue loads while lastLevel is below 2.
    std::string levelToLoad = "Level1";

    void Start() override;
    void Continue();
    void ResetAllGame();
};

// The scene to play for a reached level: "Level" + n, or the main scene once all levels are done
// or when the build holds no such level.
std::string SceneForLevelReached(const engine::World& world, int levelReached);

}  // namespace game
