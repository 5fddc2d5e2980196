// The orthographic camera. Its view is `orthographicSize` world units from the centre to the top
// edge; its pixel rectangle is `rect` (normalised, 0 to 1) of the screen.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    friend bool operator==(Rect, Rect) = default;
};

class Camera : public Component {
public:
    float orthographicSize = 5;
    Rect rect{0, 0, 1, 1};
    Color backgroundColor{0.96f, 0.95f, 0.92f, 1};

    Rect PixelRect() const;
    float Aspect() const;  // pixel width / pixel height
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
};

}  // namespace engine
