/*
 * Registers the menu components by name: settable values as Field or Picture, and methods that can
 * be called by name as Op. References and numbers that a component finds or computes when it
 * starts, such as the fader of OpenLevel or the target of ShowLastCompleteLevel, are left out. The
 * seasons enum is registered just before the component that has a field of that type.
 */
#include "game/register.h"
#include "engine/fader.h"
#include "engine/scene/registry.h"
#include "engine/shapes.h"
#include "engine/ui.h"
#include "game/menus/level_list.h"
#include "game/menus/navigation.h"
#include "game/menus/season_buttons.h"
#include "game/menus/year_summary.h"

namespace game {

void RegisterMenusComponents(engine::ComponentRegistry& registry) {
    // Collaborators found at scene start and computed state are not scene data.
    registry.Register<SeasonButton>("SeasonButton")
        .Field("curtain", &SeasonButton::curtain)
        .Field("upPos", &SeasonButton::upPos)
        .Field("downPos", &SeasonButton::downPos)
        .Field("statusSprite", &SeasonButton::statusSprite)
        .Field("levelNum", &SeasonButton::levelNum)
        .Field("curtainSeasonText", &SeasonButton::curtainSeasonText)
        .Field("levelsText", &SeasonButton::levelsText)
        .Field("levelsIcon", &SeasonButton::levelsIcon)
        .Field("seasonText", &SeasonButton::seasonText)
        .Field("playText", &SeasonButton::playText)
        .Field("levelsButton", &SeasonButton::levelsButton)
        .Field("startSeason", &SeasonButton::startSeason)
        .Field("finishSeason", &SeasonButton::finishSeason)
        .Field("seasonName", &SeasonButton::seasonName)
        .Field("seasonColor", &SeasonButton::seasonColor)
        .Op("CheckSeason", &SeasonButton::CheckSeason)
        .Op("CurrentSeason", &SeasonButton::CurrentSeason)
        .Op("CompletedSeason", &SeasonButton::CompletedSeason)
        .Op("CurrentSeasonStart", &SeasonButton::CurrentSeasonStart)
        .Op("CompletedSeasonStart", &SeasonButton::CompletedSeasonStart)
        .Op("LockedSeasonStart", &SeasonButton::LockedSeasonStart)
        .Op("GettingPos", &SeasonButton::GettingPos);
    registry.Register<SeasonLevelButton>("SeasonLevelButton")
        .Field("seasonStart", &SeasonLevelButton::seasonStart)
        .Field("blueBackground", &SeasonLevelButton::blueBackground)
        .Field("playBackground", &SeasonLevelButton::playBackground)
        .Field("upPos", &SeasonLevelButton::upPos)
        .Field("downPos", &SeasonLevelButton::downPos)
        .Field("num", &SeasonLevelButton::num)
        .Op("CheckStatus", &SeasonLevelButton::CheckStatus)
        .Op("GettingPos", &SeasonLevelButton::GettingPos)
        .Op("GettingPosPlay", &SeasonLevelButton::GettingPosPlay);
    registry.Register<NextSeasonButton>("NextSeasonButton")
        .Field("goHome", &NextSeasonButton::goHome)
        .Field("background", &NextSeasonButton::background)
        .Field("upPos", &NextSeasonButton::upPos)
        .Field("downPos", &NextSeasonButton::downPos)
        .Field("seasonName", &NextSeasonButton::seasonName)
        .Field("targetScene", &NextSeasonButton::targetScene)
        .Op("GettingPos", &NextSeasonButton::GettingPos);

    // The fader is a field because LevelSelector never searches for one. The order of levelButtons
    // carries meaning, since a button's position decides which level it is locked by.
    registry.Register<LevelSelector>("LevelSelector")
        .Field("fader", &LevelSelector::fader)
        .Field("levelButtons", &LevelSelector::levelButtons)
        .Op("Select", &LevelSelector::Select);
    // Start overwrites button, text and buttonName from the object itself, so a value set for them
    // would be lost; sceneFader and passIcon are not looked up and have to be set.
    registry.Register<LevelButton>("LevelButton")
        .Field("sceneFader", &LevelButton::sceneFader)
        .Field("passIcon", &LevelButton::passIcon)
        .Op("OpenLevel", &LevelButton::OpenLevel);
    // No fields are needed: Start finds the fader and derives both neighbouring levels from the
    // scene's build index.
    registry.Register<OpenLevel>("OpenLevel")
        .Op("NextLevel", &OpenLevel::NextLevel)
        .Op("PrevLevel", &OpenLevel::PrevLevel);
    // The level is not a field because it is the object's name; renaming the object changes both
    // the label and the scene it opens.
    registry.Register<OpenLevelButton>("OpenLevelButton")
        .Field("sceneFader", &OpenLevelButton::sceneFader)
        .Op("LoadLevel", &OpenLevelButton::LoadLevel);
    // The destination is the argument of Scene, so the component holds no scene name of its own.
    registry.Register<OpenScene>("OpenScene").Op("Scene", &OpenScene::Scene);
    // Only the panel has to be set, as Start looks up the audio manager.
    registry.Register<ClosePanel>("ClosePanel")
        .Field("panel", &ClosePanel::panel)
        .Op("CloseToPanel", &ClosePanel::CloseToPanel);
    registry.Register<OpenPanel>("OpenPanel")
        .Field("panel", &OpenPanel::panel)
        .Op("OpenToPanel", &OpenPanel::OpenToPanel);
    // It offers no operations, since Update does the work; what it needs is a Shape2D on its own
    // object, which Start fetches.
    registry.Register<RestartButton>("RestartButton");

    registry.Register<YearSummary>("YearSummary")
        .Field("tiles", &YearSummary::tiles)
        .Picture("passedSprite", &YearSummary::passedSprite)
        .Picture("skippedSprite", &YearSummary::skippedSprite)
        .Field("seasonTexts", &YearSummary::seasonTexts)
        .Field("totalText", &YearSummary::totalText);

    // A window set here wins: Awake searches the children for a mask or clipping area only while
    // this field is null. The scroll view and its content are always taken from the object.
    registry.Register<SetButtonPos>("SetButtonPos")
        .Field("maskTransform", &SetButtonPos::maskTransform);
    // A season added to the enum needs a name here and a case in SelectSeasons, or target keeps
    // its earlier value.
    registry.RegisterEnum<seasons>("seasons", {{"Spring", seasons::Spring},
                                               {"Summer", seasons::Summer},
                                               {"Fall", seasons::Fall},
                                               {"Winter", seasons::Winter}});
    // A lastLevel of 0 makes Start read the player's progress, while any other value fixes the
    // level shown: 42 with Summer gives target 12. Each call of SelectSeasons recomputes target
    // and starts another delayed centring.
    registry.Register<ShowLastCompleteLevel>("ShowLastCompleteLevel")
        .Field("lastLevel", &ShowLastCompleteLevel::lastLevel)
        .Field("minLevel", &ShowLastCompleteLevel::minLevel)
        .Field("maxLevel", &ShowLastCompleteLevel::maxLevel)
        .Field("Seasons", &ShowLastCompleteLevel::Seasons)
        .Field("buttons", &ShowLastCompleteLevel::buttons)
        .Op("SelectSeasons", &ShowLastCompleteLevel::SelectSeasons);
    // CalculeteSeason replaces startSeason up to index 100, so index 60 gives 50 and heading
    // number 10 whatever the scene says. Above 100 the scene's value stands: index 110 with 100
    // set also gives 10.
    registry.Register<ShowLevelName>("ShowLevelName")
        .Field("startSeason", &ShowLevelName::startSeason)
        .Field("sourceText", &ShowLevelName::sourceText)
        .Op("CalculeteSeason", &ShowLevelName::CalculeteSeason);
}

}  // namespace game
