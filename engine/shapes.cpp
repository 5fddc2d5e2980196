#include "engine/shapes.h"

#include <cmath>

#include "engine/object.h"

namespace engine {

namespace {
constexpr float kDegenerate = 1e-12f;
}  // namespace

bool Shape2D::OverlapPoint(Vec2 worldPoint) const {
    const Object* o = gameObject();
    if (!o) return false;
    Affine2 m = o->WorldMatrix();
    if (std::fabs(m.Determinant()) < kDegenerate) return false;  // scaled to nothing: no area
    Vec2 local = m.Inverse().Apply(worldPoint);
    return ContainsLocal(local - offset);
}

bool BoxShape::ContainsLocal(Vec2 p) const {
    return std::fabs(p.x) <= size.x / 2 && std::fabs(p.y) <= size.y / 2;
}

bool CircleShape::ContainsLocal(Vec2 p) const { return p.SqrLength() <= radius * radius; }

bool PolygonShape::ContainsLocal(Vec2 p) const {
    // Even-odd rule: count the edges a ray to the right of p crosses.
    bool inside = false;
    size_t n = points.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vec2 a = points[i], b = points[j];
        if ((a.y > p.y) != (b.y > p.y)) {
            float x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

}  // namespace engine
