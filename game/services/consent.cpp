#include "game/services/consent.h"

#include "engine/object.h"
#include "engine/shapes.h"
#include "game/core/shapes.h"

namespace game {

void GDPRButton::Start() { col2D = GetComponent<engine::Shape2D>(); }

void GDPRButton::Update() {
    // 1. Where the pointer is, in the shape's own space.
    engine::Vec2 p = PointerWorldPoint(col2D);
    mouseInWorld = {p.x, p.y, 0};
    // 2. Only the frame the press went down counts, so holding does not open it again.
    if (PointerHits(col2D) && GdprPanel) GdprPanel->SetActive(true);
}

}  // namespace game
