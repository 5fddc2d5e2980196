// The season map: season cards, the buttons of a season's level list and the season-complete
// screen's button. Each animates a panel between two authored points and leaves the scene a fixed
// delay after the tap.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {
class World;
class Object;
class SceneFader;
class Shape2D;
}  // namespace engine

namespace game {

class AudioManager;

// One per season on the season map: locked, current (tap plays the frontier level) or completed
// (tap opens the season's level list).
class SeasonButton : public engine::Component {
public:
    engine::Shape2D* col2D = nullptr;
    AudioManager* audioManager = nullptr;
    engine::SceneFader* sceneFader = nullptr;
    engine::Object* curtain = nullptr;
    engine::Vec2 upPos, downPos;  // the curtain's rest and dropped points, local
    engine::Vec2 targetPos;
    engine::Object* popup = nullptr;
    engine::Object* statusSprite = nullptr;  // play, tick or lock
    engine::Object* levelNum = nullptr;      // the number image of a current season
    engine::Object* curtainSeasonText = nullptr;
    engine::Object* levelsText = nullptr;
    engine::Object* levelsIcon = nullptr;
    engine::Object* seasonText = nullptr;
    engine::Object* playText = nullptr;
    // The button to the season's level list: a locked season has no list to open, so it is hidden
    // there and shown for the other two states. None: nothing to switch.
    engine::Object* levelsButton = nullptr;
    // The season's range of "LevelReached" values, both ends inclusive.
    int startSeason = 1;
    int finishSeason = 25;
    int levelNumber = 0;  // "LevelReached" − startSeason
    std::string seasonName;
    engine::Color seasonColor;
    bool isCurrentSeason = false;
    bool isCompletedSeason = false;
    bool interactable = false;
    int lastLevel = 1;

    // A locked card's tint.
    static constexpr engine::Color kLockedTint{0.71f, 0.71f, 0.71f, 1};
    static constexpr float kCurtainSpeed = 6;
    static constexpr float kLeaveDelay = 0.8f;  // seconds from the tap to the fade

    void Start() override;
    void Update() override;

    void CheckSeason();
    void CurrentSeason();
    void CompletedSeason();
    void CurrentSeasonStart();
    void CompletedSeasonStart();
    void LockedSeasonStart();
    bool OpenedPopup();
    void GetPos(engine::Vec2 target) { targetPos = target; }
    void GettingPos();

private:
    engine::Routine LeaveAfterDelay(std::string scene);
    engine::Object* card_ = nullptr;  // the card's own display, tinted by state
};

// One per level of a season's level list; its object's name is the level's place in the season.
class SeasonLevelButton : public engine::Component {
public:
    engine::SceneFader* sceneFader = nullptr;
    AudioManager* audioManager = nullptr;
    engine::Shape2D* col2D = nullptr;
    int seasonStart = 0;  // levels before this season
    int lastLevel = 0;
    std::string targetLevel;
    int targetLevelNum = 0;
    int currentLevel = 0;  // the level this button plays
    int isSkipped = 0;
    bool interactable = false;
    engine::Object* blueBackground = nullptr;  // slides down for unlocked, unskipped levels
    engine::Object* playBackground = nullptr;  // slides down on the tap
    engine::Vec2 upPos, downPos;
    engine::Vec2 targetPos;
    engine::Vec2 playTargetPos;
    engine::Object* num = nullptr;

    static constexpr float kStatusSpeed = 4;
    static constexpr float kPlaySpeed = 6;
    static constexpr float kLeaveDelay = 0.5f;

    void Start() override;
    void Update() override;

    void CheckStatus();
    void GetPos(engine::Vec2 target) { targetPos = target; }
    void GetPosPlay(engine::Vec2 target) { playTargetPos = target; }
    void GettingPos();
    void GettingPosPlay();

private:
    engine::Routine LeaveAfterDelay();
    // Inside a scroll view, a press that turns into a scroll of the list opens no level.
    void FollowPress();
    engine::Vec2 pressedAt_;
    bool following_ = false;  // the press that started the leave is still held
    bool scrolled_ = false;   // ... and has travelled past the scroll threshold
};

// On a season-complete screen: plays the season's fanfare, reports the season and, on a tap,
// leaves for targetScene.
class NextSeasonButton : public engine::Component {
public:
    engine::Shape2D* col2D = nullptr;
    AudioManager* audioManager = nullptr;
    engine::SceneFader* sceneFader = nullptr;
    bool goHome = false;  // true: only a tap on the button leaves
    engine::Object* background = nullptr;
    engine::Vec2 upPos, downPos;
    engine::Vec2 targetPos;
    std::string seasonName;
    std::string targetScene;

    static constexpr float kSpeed = 5;
    static constexpr float kLeaveDelay = 0.8f;

    void Start() override;
    void Update() override;

    void GetPos(engine::Vec2 target) { targetPos = target; }
    void GettingPos();

private:
    engine::Routine LeaveAfterDelay();
};

// Fades to `scene` through `fader`, or loads it directly in a scene without one.
void FadeOrLoad(engine::World& world, engine::SceneFader* fader, const std::string& scene);

}  // namespace game
