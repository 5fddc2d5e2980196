// A scene's season look: the background colour, the backdrop picture and where it waits, the
// scenery behind the board, the season's emblem and the completion panel's card, chosen by the
// season the scene belongs to.
// One look table serves every level of the chrome, so no level file names its season.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Camera;
class Image;
class SpriteRenderer;
}  // namespace engine

namespace game {

// One season's look. An empty picture leaves that part as the scene authored it (Spring's
// scenery is none, so a Spring level keeps its plain background).
struct SeasonStyle {
    engine::Color background{0.96f, 0.95f, 0.92f, 1};
    std::string backdrop;
    engine::Vec2 backdropStart;
    std::string scenery;
    std::string emblem;
    std::string panel;  // the completion panel's card, its cap in the season's colour
};

class SeasonLook : public engine::Component {
public:
    // Which season: kFromLevel takes the level's own (by its place in the build: 1 to 25 Spring,
    // and so on); kFromProgress the season the player has reached (a menu outside the seasons);
    // 0 to 3 a fixed one. Scenes outside the hundred levels keep their look with kFromLevel.
    static constexpr int kFromLevel = -1;
    static constexpr int kFromProgress = -2;
    int season = kFromLevel;
    // Spring, Summer, Fall, Winter.
    std::vector<SeasonStyle> looks;
    engine::SpriteRenderer* backdrop = nullptr;  // its picture, and its place when it has a start
    engine::SpriteRenderer* scenery = nullptr;   // hidden for a season without one
    engine::Image* emblem = nullptr;             // hidden for a season without one
    engine::Image* panel = nullptr;              // the completion panel's card

    // In the first step, so that the backdrop waits at its season's start before any glide and
    // the first frame already shows the season.
    void Awake() override;
    // The season this scene shows, 0 to 3, or -1 for none.
    int ChosenSeason() const;
};

}  // namespace game
