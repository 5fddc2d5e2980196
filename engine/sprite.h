// Sprite renderers: a picture by resource path drawn in the world at the object's transform.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    std::string sprite;  // resource path, "dots/dot"
    Color color;
    int order = 0;  // sorting order: higher draws later; ties go by hierarchy order
    // Size in world units; (0, 0) takes the picture's pixel size at kPixelsPerUnit.
    Vec2 size;
    bool flipX = false, flipY = false;

    static constexpr float kPixelsPerUnit = 100;
    // The drawn size in local units (before the object's scale).
    Vec2 DrawSize() const;
};

}  // namespace engine
