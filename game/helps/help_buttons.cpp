/*
 * Runs the help panel's chain of rewarded videos. Each frame a button picks its look from whether
 * a video is ready and from the used flags, its own or that of the button before it. A press tests
 * the same conditions again before it starts a video, and the reward callback then opens the
 * picture or leaves the level, tells the game manager and reports to analytics. The used flags are
 * plain component fields, so the later buttons look up the earlier ones in Start.
 */
#include "game/helps/help_buttons.h"

#include "engine/fader.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/settings.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/core/game_manager.h"
#include "game/core/progress.h"
#include "game/services/ads_manager.h"
#include "platform/analytics.h"

namespace game {

namespace {

// SetLooks comes here every frame, so SetActive is called only when the state really changes; a
// null object is skipped.
void Show(engine::Object* o, bool shown) {
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

// ---- What the three share ----

bool HelpButton::adReady() const { return adsManager && adsManager->IsRewardedVideoReady(); }

void HelpButton::Start() {
    button = GetComponent<engine::Button>();
    // Kept from the start, so a reward is reported under the level this button started in.
    currentLevel = world().ActiveScene().buildIndex;
}

void HelpButton::OnEnable() {
    if (adsManager && !adReady()) adsManager->LoadRewardedAd(nullptr);
}

// Call only after adReady() has returned true, which also proves that adsManager is not null.
void HelpButton::WatchVideo() {
    adsManager->ShowRewardedAd(WhileAlive(this, &HelpButton::OnAdReward), nullptr);
}

void HelpButton::SetLooks(bool interactable, bool showPassive, bool showActive,
                          engine::Object* used, bool showUsed) {
    if (button) button->interactable = interactable;
    Show(passive, showPassive);
    Show(active, showActive);
    Show(used, showUsed);
}

void HelpButton::ReportReward(const std::string& what) const {
    auto& analytics = platform::GetAnalytics();
    analytics.app.LogEvent("Rewarded", {{what, currentLevel}});
    analytics.engine.CustomEvent("Rewarded", {{what, currentLevel}});
}

// ---- Hint ----

void HintButton::CheckStatus() {
    bool ready = adReady();
    // Once used, the button stays pressable whether or not a video is ready, since reopening the
    // picture needs none.
    if (isUsed)
        SetLooks(true, false, false, used, true);
    else
        SetLooks(ready, !ready, ready, used, false);
}

void HintButton::OnWatch() {
    if (isUsed)
        ShowHint();  // bought in this scene: no second video
    else if (adReady())
        WatchVideo();
}

void HintButton::ShowHint() {
    Show(mainPanel, false);
    Show(hintPanel, true);
    // This flag also unlocks the solution button, which reads it in its own CheckStatus.
    isUsed = true;
}

void HintButton::OnAdReward(const platform::AdReward&) {
    ShowHint();
    if (GameManager::instance) GameManager::instance->hintUsed = true;
    ReportReward("Hint");
}

// ---- Solution ----

void SolutionButton::Start() {
    HelpButton::Start();
    hintButton = world().FindObjectOfType<HintButton>();
}

void SolutionButton::CheckStatus() {
    bool ready = adReady();
    // Until the hint is used the button stays passive even with a video ready; a scene without a
    // hint button keeps it locked.
    if (!hintButton || !hintButton->isUsed)
        SetLooks(false, true, false, used, false);
    else if (!isUsed)
        SetLooks(ready, !ready, ready, used, false);
    else
        SetLooks(true, false, false, used, true);
}

void SolutionButton::OnWatch() {
    if (isUsed)
        ShowSolution();
    else if (adReady() && hintButton && hintButton->isUsed)
        WatchVideo();
}

void SolutionButton::ShowSolution() {
    Show(mainPanel, false);
    Show(solutionPanel, true);
    isUsed = true;
}

void SolutionButton::OnAdReward(const platform::AdReward&) {
    ShowSolution();
    if (GameManager::instance) GameManager::instance->solutionUsed = true;
    ReportReward("Solution");
}

// ---- Skip ----

void SkipButton::Start() {
    HelpButton::Start();
    engine::World& w = world();
    sceneFader = w.FindObjectOfType<engine::SceneFader>();
    lastLevel = w.store().GetInt(progress::kLevelReached, progress::kLevelReachedForLevels) + 1;
    nextLevel = w.ActiveScene().buildIndex + 1;
    hintButton = w.FindObjectOfType<HintButton>();
    solutionButton = w.FindObjectOfType<SolutionButton>();
}

void SkipButton::CheckStatus() {
    bool ready = adReady();
    // There is no used look here, so null is passed for it and Show ignores it.
    if (solutionButton && solutionButton->isUsed)
        SetLooks(ready, !ready, ready, nullptr, false);
    else
        SetLooks(false, true, false, nullptr, false);
}

void SkipButton::OnWatch() {
    // A skip always costs a video.
    if (adReady() && solutionButton && solutionButton->isUsed) WatchVideo();
}

void SkipButton::LoadNextLevel() {
    Show(mainPanel, false);
    std::string target = progress::LevelScene(nextLevel);
    // Past the last level there is no next scene: the player goes home rather than staying on a
    // level whose skip was paid for.
    if (world().SceneIndex(target) < 0) target = progress::kMainScene;
    // The fader is optional: without one the scene is loaded directly.
    if (sceneFader)
        sceneFader->FadeTo(target);
    else
        world().LoadScene(target);
}

void SkipButton::OnAdReward(const platform::AdReward&) {
    // The skip is recorded before the next scene is asked for, while the level being skipped is
    // still the one in play.
    if (GameManager::instance) GameManager::instance->LevelSkipped();
    LoadNextLevel();
    ReportReward("Skip");
}

}  // namespace game
