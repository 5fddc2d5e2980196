/*
 * Turns fed presses, releases and key names into per-frame edges that EndFrame wipes, while the
 * held flag, pointer position and axis values carry over.
 */
#include "engine/input.h"

#include <algorithm>

namespace engine {

float Input::GetAxisRaw(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

bool Input::TakeKeyDown(const std::string& name) {
    if (!KeyDown(name)) return false;
    // insert reports whether the name was new, so the first taker gets true and later ones false
    // until EndFrame.
    return keysTaken_.insert(name).second;
}

void Input::PressPointer(Vec2 position) {
    position_ = position;
    down_ = true;
    held_ = true;
}

void Input::ReleasePointer(Vec2 position) {
    position_ = position;
    up_ = true;
    held_ = false;
}

void Input::EndFrame() {
    down_ = up_ = false;
    keysDown_.clear();
    keysTaken_.clear();
    // Ended touches leave; the rest hold still until the feeder says they moved.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
}

}  // namespace engine
