#include "app/frontend/input_feed.h"

#include <algorithm>
#include <vector>

namespace frontend {

using engine::TouchPhase;
using engine::Vec2;

void InputFeed::SetSizes(Vec2 windowPoints, Vec2 drawablePixels) {
    if (windowPoints.x > 0 && windowPoints.y > 0) window_ = windowPoints;
    if (drawablePixels.x > 0 && drawablePixels.y > 0) drawable_ = drawablePixels;
}

Vec2 InputFeed::FromWindow(float x, float y) const {
    float sx = drawable_.x / window_.x, sy = drawable_.y / window_.y;
    return {x * sx, drawable_.y - y * sy};
}

Vec2 InputFeed::FromNormalised(float x, float y) const {
    return {x * drawable_.x, (1 - y) * drawable_.y};
}

int InputFeed::FreeId() const {
    for (int id = 0;; ++id) {
        bool used = false;
        for (auto& [key, f] : fingers_) used = used || f.id == id;
        if (!used) return id;
    }
}

void InputFeed::BeginFrame() {
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        Finger& f = it->second;
        if (f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled) {
            it = fingers_.erase(it);
            continue;
        }
        f.phase = f.liftPending ? TouchPhase::Ended : TouchPhase::Stationary;
        f.liftPending = false;
        ++it;
    }
}

void InputFeed::Handle(const SDL_Event& e, engine::Input& input) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL's mouse events made up from touches are handled as the touches themselves.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (hasPrimaryFinger_) break;
            mouseHeld_ = true;
            input.PressPointer(
                FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (!mouseHeld_) break;
            mouseHeld_ = false;
            input.ReleasePointer(
                FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || hasPrimaryFinger_) break;
            input.MovePointer(
                FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN: {
            Vec2 p = FromNormalised(e.tfinger.x, e.tfinger.y);
            fingers_[e.tfinger.fingerId] = Finger{FreeId(), p, TouchPhase::Began, false};
            if (!hasPrimaryFinger_ && !mouseHeld_) {
                hasPrimaryFinger_ = true;
                primaryFinger_ = e.tfinger.fingerId;
                input.PressPointer(p);
            }
            break;
        }
        case SDL_FINGERMOTION: {
            auto it = fingers_.find(e.tfinger.fingerId);
            if (it == fingers_.end()) break;
            Finger& f = it->second;
            f.position = FromNormalised(e.tfinger.x, e.tfinger.y);
            if (f.phase == TouchPhase::Stationary) f.phase = TouchPhase::Moved;
            if (hasPrimaryFinger_ && primaryFinger_ == e.tfinger.fingerId)
                input.MovePointer(f.position);
            break;
        }
        case SDL_FINGERUP: {
            auto it = fingers_.find(e.tfinger.fingerId);
            Vec2 p = FromNormalised(e.tfinger.x, e.tfinger.y);
            if (it != fingers_.end()) {
                Finger& f = it->second;
                f.position = p;
                if (f.phase == TouchPhase::Began)
                    f.liftPending = true;
                else
                    f.phase = TouchPhase::Ended;
            }
            if (hasPrimaryFinger_ && primaryFinger_ == e.tfinger.fingerId) {
                hasPrimaryFinger_ = false;
                input.ReleasePointer(p);
            }
            break;
        }
        default:
            break;
    }
}

void InputFeed::EndFrame(engine::Input& input) {
    std::vector<engine::Touch> touches;
    touches.reserve(fingers_.size());
    for (auto& [key, f] : fingers_) touches.push_back({f.id, f.position, f.phase});
    std::sort(touches.begin(), touches.end(),
              [](auto& a, auto& b) { return a.fingerId < b.fingerId; });
    input.SetTouches(std::move(touches));

    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    auto axis = [&](SDL_Scancode neg1, SDL_Scancode neg2, SDL_Scancode pos1, SDL_Scancode pos2) {
        float v = 0;
        if (keys[neg1] || keys[neg2]) v -= 1;
        if (keys[pos1] || keys[pos2]) v += 1;
        return v;
    };
    input.SetAxis("Horizontal",
                  axis(SDL_SCANCODE_LEFT, SDL_SCANCODE_A, SDL_SCANCODE_RIGHT, SDL_SCANCODE_D));
    input.SetAxis("Vertical",
                  axis(SDL_SCANCODE_DOWN, SDL_SCANCODE_S, SDL_SCANCODE_UP, SDL_SCANCODE_W));
}

}  // namespace frontend
