#include "game/menus/season_buttons.h"

#include <cerrno>
#include <cstdlib>

#include "engine/fader.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/settings.h"
#include "engine/shapes.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/progress.h"
#include "game/core/shapes.h"
#include "game/menus/sprite_display.h"
#include "platform/analytics.h"

namespace game {

namespace {

std::string NumberPicture(const std::string& number) { return "NUMS/" + number + "_63pt"; }

// A whole decimal name ("7"), or false: a button named otherwise plays no level.
bool ParseLevelName(const std::string& name, int& out) {
    if (name.empty() || name.size() > 9) return false;
    for (char c : name)
        if (c < '0' || c > '9') return false;
    out = static_cast<int>(std::strtol(name.c_str(), nullptr, 10));
    return true;
}

}  // namespace

void FadeOrLoad(engine::World& world, engine::SceneFader* fader, const std::string& scene) {
    if (fader)
        fader->FadeTo(scene);
    else
        world.LoadScene(scene);
}

// ---- SeasonButton ----

void SeasonButton::Start() {
    engine::World& w = world();
    // 1. Collaborators.
    col2D = GetComponent<engine::Shape2D>();
    card_ = gameObject();
    audioManager = w.FindObjectOfType<AudioManager>();
    sceneFader = w.FindObjectOfType<engine::SceneFader>();
    // 2. Progress.
    lastLevel = progress::ClampLevelReached(
        w.store().GetInt(progress::kLevelReached, progress::kLevelReachedForMenus));
    levelNumber = lastLevel - startSeason;
    // 3. State, then 4. its look.
    CheckSeason();
    if (isCurrentSeason)
        CurrentSeasonStart();
    else if (isCompletedSeason)
        CompletedSeasonStart();
    else
        LockedSeasonStart();
    // 5. The curtain rests up.
    if (curtain) curtain->SetLocalPosition({upPos.x, upPos.y, 0});
    targetPos = upPos;
}

void SeasonButton::CheckSeason() {
    isCurrentSeason = startSeason <= lastLevel && lastLevel <= finishSeason;
    isCompletedSeason = !isCurrentSeason && lastLevel > finishSeason;
    interactable = isCurrentSeason || isCompletedSeason;
}

void SeasonButton::CurrentSeasonStart() {
    SetPicture(statusSprite, "UI/icon_play");
    SetPicture(levelNum, NumberPicture(std::to_string(levelNumber)));
    SetShown(seasonText, false);
    SetShown(playText, true);
    SetShown(levelNum, true);
    SetShown(curtainSeasonText, true);
    SetShown(levelsText, false);
    SetShown(levelsIcon, false);
    SetShown(levelsButton, true);
    SetTint(card_, seasonColor);
}

void SeasonButton::CompletedSeasonStart() {
    SetPicture(statusSprite, "UI/icon_tick");
    SetShown(seasonText, true);
    SetShown(playText, false);
    SetShown(levelNum, false);
    SetShown(curtainSeasonText, false);
    SetShown(levelsText, true);
    SetShown(levelsIcon, true);
    SetShown(levelsButton, true);
    SetTint(card_, seasonColor);
}

void SeasonButton::LockedSeasonStart() {
    SetPicture(statusSprite, "UI/icon_locked");
    SetTint(card_, kLockedTint);
    SetShown(seasonText, true);
    SetShown(playText, false);
    SetShown(levelsButton, false);
}

void SeasonButton::Update() {
    // 1. The curtain glides.
    GettingPos();
    // 2. Only a press on an open card, with no popup over the map.
    if (!PointerHits(col2D) || !interactable || OpenedPopup()) return;
    // 3. The tap's sound.
    if (audioManager) audioManager->PlayOneShoted("Dot");
    // 4. and 5.
    if (isCurrentSeason)
        CurrentSeason();
    else if (isCompletedSeason)
        CompletedSeason();
}

void SeasonButton::CurrentSeason() {
    targetPos = downPos;
    StartRoutine(LeaveAfterDelay(progress::LevelScene(lastLevel)));
}

void SeasonButton::CompletedSeason() {
    targetPos = downPos;
    StartRoutine(LeaveAfterDelay("Levels" + seasonName));
}

bool SeasonButton::OpenedPopup() {
    popup = world().FindWithTag("Popup");  // shown objects only
    return popup != nullptr;
}

void SeasonButton::GettingPos() { SlideBackground(curtain, targetPos, kCurtainSpeed); }

engine::Routine SeasonButton::LeaveAfterDelay(std::string scene) {
    co_await engine::Seconds{kLeaveDelay};
    FadeOrLoad(world(), sceneFader, scene);
}

// ---- SeasonLevelButton ----

void SeasonLevelButton::Start() {
    engine::World& w = world();
    // 1. Collaborators.
    audioManager = w.FindObjectOfType<AudioManager>();
    sceneFader = w.FindObjectOfType<engine::SceneFader>();
    col2D = GetComponent<engine::Shape2D>();
    // 2. Progress. A fresh game has no key; read as 0 it would lock level 1 as well and leave a new
    // player a list with nothing to play, so the list counts level 1 as reached like the menus.
    lastLevel = progress::ClampLevelReached(
        w.store().GetInt(progress::kLevelReached, progress::kLevelReachedForMenus));
    // 3. The level this button plays.
    targetLevel = gameObject()->Name();
    if (!ParseLevelName(targetLevel, targetLevelNum)) {
        engine::GetLog().Warning("SeasonLevelButton: " + gameObject()->Path() +
                                 " is not named by a level number; it plays no level");
        targetLevelNum = 0;
    }
    currentLevel = targetLevelNum + seasonStart;
    // 4. Its skip mark.
    isSkipped = w.store().GetInt(progress::SkippedLevelKey(currentLevel), 0);
    // 5. Its number.
    SetPicture(num, NumberPicture(targetLevel));
    // 6. Both panels rest up.
    if (blueBackground) blueBackground->SetLocalPosition({upPos.x, upPos.y, 0});
    if (playBackground) playBackground->SetLocalPosition({upPos.x, upPos.y, 0});
    // 7. and 8.
    CheckStatus();
    playTargetPos = upPos;
}

void SeasonLevelButton::CheckStatus() {
    if (targetLevelNum <= 0 || currentLevel > lastLevel) {
        interactable = false;
        targetPos = upPos;
        return;
    }
    interactable = true;
    if (currentLevel == lastLevel) SetPicture(num, "UI/icon_play");
    // A level passed by a skip keeps its panel up like a locked one, but stays playable.
    targetPos = isSkipped == 1 ? upPos : downPos;
}

void SeasonLevelButton::Update() {
    // 1. and 2. The panels glide.
    GettingPos();
    GettingPosPlay();
    // 3. A tap on an open level plays it. The list does not consult popups.
    FollowPress();
    if (!PointerHits(col2D) || !interactable) return;
    if (audioManager) audioManager->Play("Dot");
    StartRoutine(LeaveAfterDelay());
    playTargetPos = downPos;
    pressedAt_ = world().input().PointerPosition();
    following_ = gameObject()->GetComponentInParent<engine::ScrollView>() != nullptr;
    scrolled_ = false;
}

// The list scrolls under a finger that lands on a button: as with the interface's own buttons, a
// press that travels past the scroll threshold is a scroll, not a tap.
void SeasonLevelButton::FollowPress() {
    if (!following_) return;
    const engine::Input& input = world().input();
    if ((input.PointerPosition() - pressedAt_).Length() > engine::kScrollDragThreshold)
        scrolled_ = true;
    if (!input.PointerHeld() || input.PointerUp()) following_ = false;
}

void SeasonLevelButton::GettingPos() { SlideBackground(blueBackground, targetPos, kStatusSpeed); }

void SeasonLevelButton::GettingPosPlay() {
    SlideBackground(playBackground, playTargetPos, kPlaySpeed);
}

engine::Routine SeasonLevelButton::LeaveAfterDelay() {
    co_await engine::Seconds{kLeaveDelay};
    if (scrolled_) {
        playTargetPos = upPos;
        co_return;
    }
    FadeOrLoad(world(), sceneFader, progress::LevelScene(currentLevel));
}

// ---- NextSeasonButton ----

void NextSeasonButton::Start() {
    engine::World& w = world();
    // 1. The fanfare.
    audioManager = w.FindObjectOfType<AudioManager>();
    if (audioManager) audioManager->Play("SeasonComplete");
    // 2. Collaborators.
    col2D = GetComponent<engine::Shape2D>();
    sceneFader = w.FindObjectOfType<engine::SceneFader>();
    // 3. The panel rests up.
    if (background) background->SetLocalPosition({upPos.x, upPos.y, 0});
    targetPos = upPos;
    // 4. The finished season.
    platform::GetAnalytics().app.LogEvent("CompleteSeason", {{"Seasons", seasonName}});
}

void NextSeasonButton::Update() {
    // 1. The panel glides.
    GettingPos();
    // 2. Any press clicks; with goHome only a press on the button leaves.
    if (!world().input().PointerDown()) return;
    if (audioManager) audioManager->Play("Dot");
    if (goHome && !PressedInside(col2D)) return;
    targetPos = downPos;
    StartRoutine(LeaveAfterDelay());
}

void NextSeasonButton::GettingPos() { SlideBackground(background, targetPos, kSpeed); }

engine::Routine NextSeasonButton::LeaveAfterDelay() {
    co_await engine::Seconds{kLeaveDelay};
    FadeOrLoad(world(), sceneFader, targetScene);
}

}  // namespace game
