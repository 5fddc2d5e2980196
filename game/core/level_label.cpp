#include "game/core/level_label.h"

#include <string>

#include "engine/ui.h"
#include "engine/world.h"
#include "game/core/progress.h"

namespace game {

void LevelLabel::Start() {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    int n = world().ActiveScene().buildIndex;
    text->text = "Level " + std::to_string(n);
    // Scenes outside the hundred levels (a test scene, a menu) have no season to name.
    if (showSeason && n >= 1 && n <= progress::kLevelCount)
        text->text += std::string(" \u00B7 ") + progress::SeasonOf(n) + " " +
                      std::to_string(progress::PlaceInSeason(n)) + "/" +
                      std::to_string(progress::kLevelsPerSeason);
}

}  // namespace game
