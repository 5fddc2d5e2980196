// Ways out of the game to a page: a tappable object and a button operation. Both go through the
// platform's address opener, which refuses anything but web, mail and the game's own files.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Shape2D;
}

namespace game {

// A tappable object with a 2D shape; like the privacy button it asks no popup.
class OpenUrlObject : public engine::Component {
public:
    engine::Shape2D* col2D = nullptr;
    engine::Vec3 mouseInWorld;  // the pointer in the shape's space this frame, depth 0
    std::string url;

    void Start() override;
    void Update() override;
};

// For buttons: GoUrl(url) from a press action.
class OpenUrl : public engine::Component {
public:
    void GoUrl(const std::string& url);
};

}  // namespace game
