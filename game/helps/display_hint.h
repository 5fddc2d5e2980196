// The pictures of the help panel's two pages: the level's hint and its solved board, shipped with
// the game under BG_S_HINT/ ("BG_S_HINT/12_HINT", no leading zeros) and shown at their own size.
#pragma once

#include <string>

#include "engine/component.h"

namespace engine {
class Image;
}

namespace game {

// "BG_S_HINT/" + level + suffix.
std::string HelpPicture(int level, const char* suffix);

class DisplayHint : public engine::Component {
public:
    int level = 0;
    engine::Image* hintImage = nullptr;

    void Start() override;
};

class DisplaySolution : public engine::Component {
public:
    int level = 0;
    engine::Image* solutionImage = nullptr;

    void Start() override;
};

}  // namespace game
