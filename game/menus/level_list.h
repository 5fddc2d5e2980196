// The level list's centring on one button, and the level heading.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {
class Image;
class ScrollView;
class UIRect;
}  // namespace engine

namespace game {

// On a scroll view: brings an item's centre to the centre of the visible window.
class SetButtonPos : public engine::Component {
public:
    engine::UIRect* maskTransform = nullptr;  // the visible window
    engine::ScrollView* mScrollRect = nullptr;
    engine::UIRect* mContent = nullptr;

    void Awake() override;
    // As far as the scroll limits allow; the horizontal position stays when the view does not
    // scroll sideways.
    void CenterOnItem(engine::UIRect* target);
    engine::Vec3 GetWorldPointInWidget(engine::UIRect* target, engine::Vec3 worldPoint) const;

    // A rectangle's centre in world space, through its parent (position, pivot and size).
    static engine::Vec3 WorldCenterOf(const engine::UIRect& rect);

private:
    engine::UIRect* view_ = nullptr;  // the scroll view's own rectangle
};

enum class seasons { Spring = 0, Summer = 1, Fall = 2, Winter = 3 };

// Picks the list item for a level number and asks SetButtonPos to centre on it a second after
// the scene starts.
class ShowLastCompleteLevel : public engine::Component {
public:
    SetButtonPos* setButtonPos = nullptr;
    // The level number to show. 0 (the default) shows the player's own: "LevelReached" as the
    // menus read it, so the list opens on the player's place.
    int lastLevel = 0;
    int target = 0;  // position in buttons, from 0
    int minLevel = 0, maxLevel = 0;
    seasons Seasons = seasons::Spring;
    std::vector<engine::UIRect*> buttons;

    static constexpr float kCentreDelay = 1;

    void Start() override;
    void SelectSeasons();

private:
    engine::Routine CentreSequence();
};

// On the heading image of a level: the level's number within its season as a picture.
class ShowLevelName : public engine::Component {
public:
    engine::Image* image = nullptr;
    int startSeason = 0;  // levels before the season; scene data past index 100
    int currentLevel = 0;
    int levelNumber = 0;
    std::string sourceText;  // suffix of the picture's resource path

    void Start() override;
    void CalculeteSeason();
};

}  // namespace game
