#include "game/services/links.h"

#include "engine/object.h"
#include "engine/shapes.h"
#include "game/core/shapes.h"
#include "platform/url_opener.h"

namespace game {

void OpenUrlObject::Start() { col2D = GetComponent<engine::Shape2D>(); }

void OpenUrlObject::Update() {
    // 1. Where the pointer is, in the shape's own space.
    engine::Vec2 p = PointerWorldPoint(col2D);
    mouseInWorld = {p.x, p.y, 0};
    // 2. A press that went down on it opens the address, once per press.
    if (PointerHits(col2D)) platform::GetUrlOpener().Open(url);
}

void OpenUrl::GoUrl(const std::string& url) { platform::GetUrlOpener().Open(url); }

}  // namespace game
