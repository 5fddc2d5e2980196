// What a piece rebuilds once an undo has put its board back (Component::OnStateRestored).
#pragma once

#include "engine/math.h"
#include "engine/object.h"

namespace game {

// The end of a background's glide, `off` or `on` (local points), that the background now stands
// nearer to: where the piece's glide aims from then on. A move begins with the board at rest, so
// the background the undo put back stood at its end, or all but at it.
inline engine::Vec2 NearerEnd(const engine::Object* background, engine::Vec2 off, engine::Vec2 on) {
    if (!background) return off;
    engine::Vec3 p = background->LocalPosition();
    auto distance = [&](engine::Vec2 q) {
        return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
    };
    return distance(on) < distance(off) ? on : off;
}

}  // namespace game
