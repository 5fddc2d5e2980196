/*
 * Works out a sprite's drawn size: an explicit size, else the picture's, else one unit square.
 */
#include "engine/sprite.h"

#include "engine/resources.h"
#include "engine/world.h"

namespace engine {

Vec2 SpriteRenderer::DrawSize() const {
    if (size.x != 0 || size.y != 0) return size;
    if (auto px = world().resources().PictureSize(sprite))
        return {px->x / kPixelsPerUnit, px->y / kPixelsPerUnit};
    return {1, 1};
}

}  // namespace engine
