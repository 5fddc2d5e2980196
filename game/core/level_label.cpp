#include "game/core/level_label.h"

#include <string>

#include "engine/ui.h"
#include "engine/world.h"

namespace game {

void LevelLabel::Start() {
    if (auto* text = GetComponent<engine::Text>())
        text->text = "Level " + std::to_string(world().ActiveScene().buildIndex);
}

}  // namespace game
