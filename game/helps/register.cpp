/*
 * Ties string names to the help components, so that a scene can refer to each component, its
 * fields and its operations by name. Each Register call names one class, and the calls chained to
 * it pair a string with a member pointer. The strings stand apart from the C++ identifiers:
 * renaming a member leaves its string as it was, and the string has to go on matching what the
 * scene data uses.
 */
#include "engine/scene/registry.h"
#include "engine/ui.h"
#include "game/audio/audio_manager.h"
#include "game/helps/display_hint.h"
#include "game/helps/help_buttons.h"
#include "game/helps/hint_controller.h"
#include "game/helps/rewarded_ad_controller.h"
#include "game/services/ads_manager.h"

namespace game {

void RegisterHelpsComponents(engine::ComponentRegistry& registry) {
    registry.Register<HintController>("HintController")
        .Field("selectHintPanel", &HintController::selectHintPanel)
        .Op("OpenHintPanel", &HintController::OpenHintPanel);
    // The looks, pages and the ads manager are scene data; the button, the level and the other
    // buttons are found when the scene starts.
    registry.Register<HintButton>("HintButton")
        .Field("adsManager", &HintButton::adsManager)
        .Field("passive", &HintButton::passive)
        .Field("active", &HintButton::active)
        .Field("used", &HintButton::used)
        .Field("mainPanel", &HintButton::mainPanel)
        .Field("hintPanel", &HintButton::hintPanel)
        .Op("OnWatch", &HintButton::OnWatch)
        .Op("ShowHint", &HintButton::ShowHint);
    registry.Register<SolutionButton>("SolutionButton")
        .Field("adsManager", &SolutionButton::adsManager)
        .Field("passive", &SolutionButton::passive)
        .Field("active", &SolutionButton::active)
        .Field("used", &SolutionButton::used)
        .Field("mainPanel", &SolutionButton::mainPanel)
        .Field("solutionPanel", &SolutionButton::solutionPanel)
        .Op("OnWatch", &SolutionButton::OnWatch)
        .Op("ShowSolution", &SolutionButton::ShowSolution);
    // Unlike the hint and solution buttons, this one registers no used look and no page field, so
    // a scene has no name here to set either by.
    registry.Register<SkipButton>("SkipButton")
        .Field("adsManager", &SkipButton::adsManager)
        .Field("passive", &SkipButton::passive)
        .Field("active", &SkipButton::active)
        .Field("mainPanel", &SkipButton::mainPanel)
        .Op("OnWatch", &SkipButton::OnWatch)
        .Op("LoadNextLevel", &SkipButton::LoadNextLevel);
    registry.Register<DisplayHint>("DisplayHint");
    registry.Register<DisplaySolution>("DisplaySolution");
    // The two action lists are registered as fields like the pointers, which is how the scene
    // binds them. onNoAdsDone is left out: it is run-time state that OnEnable resets.
    registry.Register<RewardedAdController>("RewardedAdController")
        .Field("adsManager", &RewardedAdController::adsManager)
        .Field("watchButton", &RewardedAdController::watchButton)
        .Field("setDisactive", &RewardedAdController::setDisactive)
        .Field("onReward", &RewardedAdController::onReward)
        .Field("onNoAds", &RewardedAdController::onNoAds)
        .Op("OnWatch", &RewardedAdController::OnWatch);
}

}  // namespace game
