#include "game/core/season_look.h"

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/core/progress.h"

namespace game {

int SeasonLook::ChosenSeason() const {
    constexpr int seasons = 4;
    if (season >= 0) return season < seasons ? season : -1;
    int level = 0;
    if (season == kFromLevel) {
        level = world().ActiveScene().buildIndex;
    } else if (season == kFromProgress) {
        int reached = progress::ClampLevelReached(
            world().store().GetInt(progress::kLevelReached, progress::kLevelReachedForMenus));
        // All hundred done (101) is the end of Winter.
        level = reached < 1 ? 1 : reached > progress::kLevelCount ? progress::kLevelCount : reached;
    }
    if (level < 1 || level > progress::kLevelCount) return -1;
    return (level - 1) / progress::kLevelsPerSeason;
}

void SeasonLook::Awake() {
    int s = ChosenSeason();
    if (s < 0 || static_cast<size_t>(s) >= looks.size()) return;
    const SeasonStyle& look = looks[static_cast<size_t>(s)];
    // 1. The background behind everything.
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) camera = world().MainCamera();
    if (camera) camera->backgroundColor = look.background;
    // 2. The backdrop's picture and the place it glides in from.
    if (backdrop && !look.backdrop.empty()) {
        backdrop->sprite = look.backdrop;
        engine::Vec3 p = backdrop->gameObject()->Position();
        if (look.backdropStart != engine::Vec2{}) {
            backdrop->gameObject()->SetPosition({look.backdropStart.x, look.backdropStart.y, p.z});
        }
    }
    // 3. The scenery behind the board, shown only for a season that has one.
    if (scenery) {
        scenery->gameObject()->SetActive(!look.scenery.empty());
        if (!look.scenery.empty()) scenery->sprite = look.scenery;
    }
    // 4. The emblem beside the heading, shown only for a season that has one.
    if (emblem) {
        emblem->gameObject()->SetActive(!look.emblem.empty());
        if (!look.emblem.empty()) emblem->sprite = look.emblem;
    }
    // 5. The completion panel's card.
    if (panel && !look.panel.empty()) panel->sprite = look.panel;
}

}  // namespace game
