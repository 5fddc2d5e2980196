// The level controller of a level scene and the backdrop that slides in when the level is solved.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
class Object;
class SceneFader;
}  // namespace engine

namespace game {

class AudioManager;
class CompleteBackground;

class GameManager : public engine::Component {
public:
    // The controller of the level being played. Pieces read it from their per-frame step on: it is
    // set in the first step, which is not ordered against other components' steps.
    static GameManager* instance;

    AudioManager* audioManager = nullptr;
    engine::SceneFader* sceneFader = nullptr;
    CompleteBackground* completeBackground = nullptr;
    engine::Object* popup = nullptr;
    engine::Object* completePanel = nullptr;
    // "LevelReached" as read at scene start (absent: 0); never re-read within the scene.
    int lastUnlockedLevel = 0;
    int currentLevelIndex = 0;
    int nextLevelIndex = 2;
    std::string currentLevel;
    std::string nextLevel;
    bool isLevelCompleted = false;
    bool hintUsed = false;
    bool solutionUsed = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool Interactable();
    bool IsTherePopup();
    void LevelIsCompleted();
    void LevelSkipped();
    void LoadNextLevel();
    void LogAchievedLevelEvent(const std::string& level);

private:
    engine::Routine CompletionSequence();
    bool started_ = false;
};

class CompleteBackground : public engine::Component {
public:
    AudioManager* audioManager = nullptr;
    bool isComplete = false;
    bool startedBackground = false;
    float timer = 2;  // speed of the glide, per second

    void Start() override;
    void Update() override;
    // One step of the glide toward the world origin; the first step also starts the curtain sound.
    void MoveToZero();

private:
    engine::Routine CurtainSound();
};

}  // namespace game
