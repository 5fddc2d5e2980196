/*
 * Maps between screen pixels and world points for a view centred on the camera's object. Both
 * conversions use PixelRect, worked out from the current screen size on each call, and Aspect,
 * which scales the vertical half-extent to the horizontal one.
 */
#include "engine/camera.h"

#include "engine/object.h"
#include "engine/world.h"

namespace engine {

Rect Camera::PixelRect() const {
    Vec2 screen = world().ScreenSize();
    return {rect.x * screen.x, rect.y * screen.y, rect.width * screen.x, rect.height * screen.y};
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    Rect r = PixelRect();
    // An empty rectangle would divide by zero below, so the camera's own position is the answer.
    if (r.width <= 0 || r.height <= 0) return gameObject()->Position().xy();
    // Normalised device coordinates in [-1, 1] across the pixel rectangle.
    float nx = (screen.x - r.x) / r.width * 2 - 1;
    float ny = (screen.y - r.y) / r.height * 2 - 1;
    Vec2 centre = gameObject()->Position().xy();
    // With orthographicSize 5 and a 200 by 100 rectangle, its right edge (nx = 1) lies 10 units
    // from the centre.
    return {centre.x + nx * orthographicSize * Aspect(), centre.y + ny * orthographicSize};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    Rect r = PixelRect();
    Vec2 centre = gameObject()->Position().xy();
    float halfW = orthographicSize * Aspect();
    float nx = halfW > 0 ? (world.x - centre.x) / halfW : 0;
    float ny = orthographicSize > 0 ? (world.y - centre.y) / orthographicSize : 0;
    return {r.x + (nx + 1) / 2 * r.width, r.y + (ny + 1) / 2 * r.height};
}

}  // namespace engine
