/*
 * Gathers the events of one frame into touches, axes and a single primary pointer for the world's
 * input. BeginFrame comes first, then the events, then EndFrame; touches and axes wait for
 * EndFrame, while pointer presses, moves and releases pass on at once. The mouse and the fingers
 * share the primary pointer, so whichever takes it first shuts the other out. Positions convert
 * with the sizes last given to SetSizes.
 */
#include "app/frontend/input_feed.h"

#include <algorithm>
#include <vector>

namespace frontend {

using engine::TouchPhase;
using engine::Vec2;

void InputFeed::SetSizes(Vec2 windowPoints, Vec2 drawablePixels, View view) {
    // Sizes that are not positive are ignored, which keeps FromWindow from dividing by zero.
    if (windowPoints.x > 0 && windowPoints.y > 0) window_ = windowPoints;
    if (drawablePixels.x > 0 && drawablePixels.y > 0) drawable_ = drawablePixels;
    view_ = view.width > 0 && view.height > 0 ? view : View{0, 0, drawable_.x, drawable_.y};
}

Vec2 InputFeed::FromDrawable(float x, float y) const {
    // In a view at y 100 and 800 high, drawable y 100 becomes 800 and y 900 becomes 0.
    return {x - view_.x, view_.y + view_.height - y};
}

Vec2 InputFeed::FromWindow(float x, float y) const {
    float sx = drawable_.x / window_.x, sy = drawable_.y / window_.y;
    return FromDrawable(x * sx, y * sy);
}

Vec2 InputFeed::FromNormalised(float x, float y) const {
    return FromDrawable(x * drawable_.x, y * drawable_.y);
}

int InputFeed::FreeId() const {
    // The lowest id not in use: with 0 and 2 taken it gives 1. An ended finger holds its id until
    // BeginFrame erases it.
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
        // A quick tap's delayed lift comes due here; the erase above then drops it a frame later.
        f.phase = f.liftPending ? TouchPhase::Ended : TouchPhase::Stationary;
        f.liftPending = false;
        ++it;
    }
}

// A finger holds the primary pointer until it lifts; the mouse waits for it, and the reverse.
void InputFeed::MouseDown(float x, float y) {
    if (hasPrimaryFinger_ || mouseHeld_) return;
    mouseHeld_ = true;
    input_.PressPointer(FromWindow(x, y));
}

void InputFeed::MouseUp(float x, float y) {
    // Also ignores the release of a press that a finger shut out or CancelAll already let go.
    if (!mouseHeld_) return;
    mouseHeld_ = false;
    input_.ReleasePointer(FromWindow(x, y));
}

void InputFeed::CancelAll() {
    // The release is lost with the focus: let go where no button can take it as a click.
    if (mouseHeld_ || hasPrimaryFinger_) input_.ReleasePointer({-1, -1});
    mouseHeld_ = hasPrimaryFinger_ = false;
    for (auto& [finger, f] : fingers_) f.phase = TouchPhase::Canceled;
}

void InputFeed::MouseMove(float x, float y) {
    if (!hasPrimaryFinger_) input_.MovePointer(FromWindow(x, y));
}

void InputFeed::FingerDown(int64_t finger, float x, float y) {
    Vec2 p = FromNormalised(x, y);
    auto it = fingers_.find(finger);
    // A finger still listed, such as one lifted and put down again within a frame, keeps its id.
    if (it == fingers_.end())
        fingers_[finger] = Finger{FreeId(), p, TouchPhase::Began, false};
    else
        it->second = Finger{it->second.id, p, TouchPhase::Began, false};
    if (!hasPrimaryFinger_ && !mouseHeld_) {
        hasPrimaryFinger_ = true;
        primaryFinger_ = finger;
        input_.PressPointer(p);
    }
}

void InputFeed::FingerMove(int64_t finger, float x, float y) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    Finger& f = it->second;
    f.position = FromNormalised(x, y);
    // Only a resting finger turns Moved, so a new touch still reports Began, at its latest
    // position.
    if (f.phase == TouchPhase::Stationary) f.phase = TouchPhase::Moved;
    if (hasPrimaryFinger_ && primaryFinger_ == finger) input_.MovePointer(f.position);
}

void InputFeed::FingerUp(int64_t finger, float x, float y) {
    Vec2 p = FromNormalised(x, y);
    if (auto it = fingers_.find(finger); it != fingers_.end()) {
        Finger& f = it->second;
        f.position = p;
        if (f.phase == TouchPhase::Began)
            f.liftPending = true;
        else
            f.phase = TouchPhase::Ended;
    }
    // The pointer lets go at once, even when the touch's end waits; other fingers still down do
    // not inherit it.
    if (hasPrimaryFinger_ && primaryFinger_ == finger) {
        hasPrimaryFinger_ = false;
        input_.ReleasePointer(p);
    }
}

void InputFeed::Keys(bool left, bool right, bool up, bool down) {
    // Opposite keys held together cancel out to 0; right alone gives 1.
    horizontal_ = static_cast<float>(right) - static_cast<float>(left);
    vertical_ = static_cast<float>(up) - static_cast<float>(down);
}

void InputFeed::EndFrame() {
    std::vector<engine::Touch> touches;
    touches.reserve(fingers_.size());
    for (auto& [key, f] : fingers_) touches.push_back({f.id, f.position, f.phase});
    // The map runs in order of the system's ids, so the touches are sorted by their own.
    std::sort(touches.begin(), touches.end(),
              [](auto& a, auto& b) { return a.fingerId < b.fingerId; });
    input_.SetTouches(std::move(touches));
    input_.SetAxis("Horizontal", horizontal_);
    input_.SetAxis("Vertical", vertical_);
}

}  // namespace frontend
