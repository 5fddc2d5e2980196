// The finale's picture of the player's whole year: a tile for every level, filled for a level
// passed and left open with a dashed rim for one passed by a skip, and each season's count.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class YearSummary : public engine::Component {
public:
    // Element i belongs to level i + 1.
    std::vector<engine::Image*> tiles;
    std::string passedSprite;   // a filled tile, in the authored (season) tint
    std::string skippedSprite;  // an open tile with a dashed rim, untinted
    // Spring, Summer, Fall, Winter: "25 passed", "23 passed · 2 skipped".
    std::vector<engine::Text*> seasonTexts;
    engine::Text* totalText = nullptr;

    enum class Mark { Passed, Skipped, Ahead };
    // What the store says of level n: passed, passed by a skip, or not reached yet.
    Mark MarkOf(int level) const;

    void Start() override;

private:
    // "93 passed · 7 skipped"; "25 passed"; "none yet" when nothing is passed.
    static std::string Counts(int passed, int skipped);
};

}  // namespace game
