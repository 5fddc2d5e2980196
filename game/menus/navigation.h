// Small buttons that move between scenes or close a panel, the plain level list, and the reset
// button. Every scene change goes through the scene fader; none checks progress except that the
// level list disables the buttons of locked levels.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Button;
class Object;
class SceneFader;
class Shape2D;
class Text;
}  // namespace engine

namespace game {

class AudioManager;

class LevelSelector : public engine::Component {
public:
    engine::SceneFader* fader = nullptr;
    // Element i belongs to level i + 1.
    std::vector<engine::Button*> levelButtons;

    void Start() override;
    void Select(const std::string& levelName);
};

class LevelButton : public engine::Component {
public:
    engine::SceneFader* sceneFader = nullptr;
    engine::Button* button = nullptr;
    engine::Text* text = nullptr;
    std::string buttonName;  // the object's name: the level number
    engine::Object* passIcon = nullptr;

    void Start() override;
    // The argument is not used: the button plays its own level.
    void OpenLevel(const std::string& levelName);
};

// Next and previous level, inside a level scene.
class OpenLevel : public engine::Component {
public:
    engine::SceneFader* sceneFader = nullptr;
    int nextLevel = 0;
    int prevLevel = 0;

    void Start() override;
    void NextLevel();
    void PrevLevel();
};

class OpenLevelButton : public engine::Component {
public:
    engine::SceneFader* sceneFader = nullptr;
    std::string level;  // the object's name
    engine::Text* text = nullptr;

    void Start() override;
    void LoadLevel();
};

class OpenScene : public engine::Component {
public:
    engine::SceneFader* sceneFader = nullptr;
    AudioManager* audioManager = nullptr;

    void Start() override;
    void Scene(const std::string& name);
};

class ClosePanel : public engine::Component {
public:
    engine::Object* panel = nullptr;
    AudioManager* audioManager = nullptr;

    void Start() override;
    void CloseToPanel();
};

// Its counterpart: shows a panel (a confirmation, a help card) with the same click.
class OpenPanel : public engine::Component {
public:
    engine::Object* panel = nullptr;
    AudioManager* audioManager = nullptr;

    void Start() override;
    void OpenToPanel();
};

// Clears the whole store when pressed. Nothing is reloaded.
class RestartButton : public engine::Component {
public:
    engine::Shape2D* col2D = nullptr;
    engine::Vec3 mouseInWorld;

    void Start() override;
    void Update() override;
};

}  // namespace game
