#include "game/core/game_manager.h"

#include <algorithm>

#include "engine/fader.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/progress.h"
#include "game/core/shapes.h"
#include "platform/analytics.h"

namespace game {

GameManager* GameManager::instance = nullptr;

void GameManager::Awake() {
    instance = this;
    world().time().targetFrameRate = 60;
}

void GameManager::Start() {
    engine::World& w = world();
    audioManager = w.FindObjectOfType<AudioManager>();
    isLevelCompleted = false;
    completeBackground = w.FindObjectOfType<CompleteBackground>();
    completePanel = w.FindWithTag("CompletePanel");
    if (completePanel) completePanel->SetActive(false);
    lastUnlockedLevel = w.store().GetInt(progress::kLevelReached, progress::kLevelReachedForLevels);
    int n = w.ActiveScene().buildIndex;
    nextLevelIndex = n + 1;
    currentLevelIndex = n;
    currentLevel = w.ActiveScene().name;
    nextLevel = progress::LevelScene(n + 1);
    started_ = true;

    auto& analytics = platform::GetAnalytics();
    analytics.engine.CustomEvent("Start" + std::to_string(n));
    analytics.app.LevelStart(currentLevel);
}

void GameManager::OnDestroy() {
    // The scene-end notification: whatever route leaves the level, the quit is reported.
    if (started_) platform::GetAnalytics().engine.LevelQuit(currentLevel);
    if (instance == this) instance = nullptr;
}

bool GameManager::Interactable() {
    engine::GetLog().Info("Interactable Checked");
    if (isLevelCompleted) return false;
    return !IsTherePopup();
}

bool GameManager::IsTherePopup() {
    engine::GetLog().Info("IsTherePopup Checked");
    popup = world().FindWithTag("Popup");  // shown objects only
    return popup != nullptr;
}

void GameManager::LevelIsCompleted() {
    if (isLevelCompleted) return;
    engine::SettingsStore& store = world().store();
    store.SetInt(progress::kLevelReached, std::max(lastUnlockedLevel, nextLevelIndex));
    engine::GetLog().Info(currentLevel + "Completed," + nextLevel + "isUnlocked");
    store.SetInt(progress::SkippedLevelKey(currentLevelIndex), 0);
    isLevelCompleted = true;
    if (completeBackground) completeBackground->isComplete = true;
    StartRoutine(CompletionSequence());

    auto& analytics = platform::GetAnalytics();
    analytics.engine.CustomEvent(currentLevel);
    analytics.engine.LevelComplete(currentLevel);
    LogAchievedLevelEvent(currentLevel);
    analytics.app.LevelUp(currentLevel);
}

void GameManager::LevelSkipped() {
    engine::SettingsStore& store = world().store();
    // A level solved in this scene has already raised "LevelReached" past itself: it is no longer
    // the frontier, and writing back the value read at scene start would lower the progress.
    int reached =
        isLevelCompleted ? std::max(lastUnlockedLevel, nextLevelIndex) : lastUnlockedLevel;
    if (reached < nextLevelIndex) {
        store.SetInt(progress::kLevelReached, nextLevelIndex);
        store.SetInt(progress::SkippedLevelKey(currentLevelIndex), 1);
        engine::GetLog().Info(std::to_string(currentLevelIndex) + " Skipped," + nextLevel +
                              "isUnlocked");
    } else {
        store.SetInt(progress::kLevelReached, reached);
    }
    platform::GetAnalytics().engine.LevelSkip(currentLevel);
}

void GameManager::LoadNextLevel() {
    // A season's last level leads to its season-complete screen, which goes on to the next
    // season. After the last level built there is no next scene: the player goes back to the menu.
    std::string target = nextLevel;
    std::string seasonDone = progress::SeasonCompleteScene(currentLevelIndex);
    if (!seasonDone.empty() && world().SceneIndex(seasonDone) >= 0) target = seasonDone;
    if (world().SceneIndex(target) < 0) target = progress::kMainScene;
    if (sceneFader)
        sceneFader->FadeTo(target);
    else
        world().LoadScene(target);
    if (audioManager) audioManager->Play("ButtonClick");
}

void GameManager::LogAchievedLevelEvent(const std::string& level) {
    platform::GetAnalytics().social.LogAppEvent(
        "level_achieved", static_cast<double>(currentLevelIndex), {{"level", level}});
}

engine::Routine GameManager::CompletionSequence() {
    co_await engine::Seconds{1};
    // A scene without a panel still completes; there is just nothing to show.
    if (completePanel) completePanel->SetActive(true);
    if (audioManager) audioManager->Play("Complete");
}

void CompleteBackground::Start() { audioManager = world().FindObjectOfType<AudioManager>(); }

void CompleteBackground::Update() {
    if (isComplete) MoveToZero();
}

void CompleteBackground::MoveToZero() {
    engine::Object* o = gameObject();
    engine::Vec2 p = EasedApproach(o->Position().xy(), {0, 0}, world().time().deltaTime, timer);
    o->SetPosition({p.x, p.y, 0});
    if (!startedBackground) {
        // Set before the sequence starts so the next frame's step cannot start a second one.
        startedBackground = true;
        StartRoutine(CurtainSound());
    }
}

engine::Routine CompleteBackground::CurtainSound() {
    co_await engine::Seconds{0.1f};
    if (audioManager) audioManager->Play("Curtain");
}

}  // namespace game
