// The three buttons of the help panel, unlocked one after the other by a rewarded video each:
// the hint (a picture that suggests the idea), then the solution (a picture of the solved board),
// then the skip (the level counts as passed and the next one loads).
//
// Each button shows one of its looks every frame (CheckStatus): passive while it cannot be
// bought, active while its video is ready, used once bought (the hint and the solution open their
// picture again without a video). What was bought lasts as long as the scene.
#pragma once

#include <string>

#include "engine/component.h"

namespace engine {
class Button;
class Object;
class SceneFader;
}  // namespace engine

namespace platform {
struct AdReward;
}

namespace game {

class AdsManager;

// What the three buttons share: the ads manager, the button and its looks, the main page.
class HelpButton : public engine::Component {
public:
    AdsManager* adsManager = nullptr;
    engine::Button* button = nullptr;
    engine::Object* passive = nullptr;
    engine::Object* active = nullptr;
    engine::Object* mainPanel = nullptr;
    int currentLevel = 0;

    // Whether the rewarded video is ready now.
    bool adReady() const;

    void Start() override;
    // Shown without a ready video: ask for one.
    void OnEnable() override;
    void Update() override { CheckStatus(); }
    virtual void CheckStatus() = 0;

protected:
    // Shows the video; its reward reaches OnAdReward only while this button still exists.
    void WatchVideo();

public:
    virtual void OnAdReward(const platform::AdReward& reward) = 0;

protected:
    // The button takes presses exactly when `interactable`; one look is shown (`used` may be null).
    void SetLooks(bool interactable, bool showPassive, bool showActive, engine::Object* used,
                  bool showUsed);
    // "Rewarded" with {what: currentLevel}, to the app analytics and the engine's analytics.
    void ReportReward(const std::string& what) const;
};

class HintButton : public HelpButton {
public:
    engine::Object* used = nullptr;
    bool isUsed = false;
    engine::Object* hintPanel = nullptr;

    void CheckStatus() override;
    void OnWatch();
    void ShowHint();
    void OnAdReward(const platform::AdReward& reward) override;
};

class SolutionButton : public HelpButton {
public:
    engine::Object* used = nullptr;
    bool isUsed = false;
    HintButton* hintButton = nullptr;
    engine::Object* solutionPanel = nullptr;

    void Start() override;
    void CheckStatus() override;
    void OnWatch();
    void ShowSolution();
    void OnAdReward(const platform::AdReward& reward) override;
};

class SkipButton : public HelpButton {
public:
    engine::SceneFader* sceneFader = nullptr;
    int lastLevel = 0;  // "LevelReached" + 1 at scene start, for inspection only
    int nextLevel = 0;
    HintButton* hintButton = nullptr;
    SolutionButton* solutionButton = nullptr;

    void Start() override;
    void CheckStatus() override;
    void OnWatch();
    void LoadNextLevel();
    void OnAdReward(const platform::AdReward& reward) override;
};

}  // namespace game
