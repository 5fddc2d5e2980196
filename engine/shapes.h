// 2D shapes with a world-space point test through their object's transform (rotation and
// non-uniform scale included: the point is taken into the shape's local frame).
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Shape2D : public Component {
public:
    Vec2 offset;
    bool OverlapPoint(Vec2 worldPoint) const;

protected:
    virtual bool ContainsLocal(Vec2 local) const = 0;
};

class BoxShape : public Shape2D {
public:
    Vec2 size{1, 1};

protected:
    bool ContainsLocal(Vec2 local) const override;
};

class CircleShape : public Shape2D {
public:
    float radius = 0.5f;

protected:
    bool ContainsLocal(Vec2 local) const override;
};

// A simple polygon (convex or not), points in order, either winding.
class PolygonShape : public Shape2D {
public:
    std::vector<Vec2> points;

protected:
    bool ContainsLocal(Vec2 local) const override;
};

}  // namespace engine
