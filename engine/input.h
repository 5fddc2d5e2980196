// Input state for one frame: the primary pointer, touches, raw named axes and named keys. The front
// end and the headless harness feed it between frames; components read it in their per-frame step.
// Keys are named by what they mean to the game, not by the device: the front end maps Escape and a
// phone's back button to "back", letter keys to their capital letter ("R").
// Screen positions are in pixels, origin at the bottom left, y up.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Read side.
    bool PointerDown() const { return down_; }  // went down in this frame
    bool PointerHeld() const { return held_; }
    bool PointerUp() const { return up_; }  // went up in this frame
    Vec2 PointerPosition() const { return position_; }
    const std::vector<Touch>& Touches() const { return touches_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    float GetAxisRaw(const std::string& name) const;
    bool KeyDown(const std::string& name) const { return keysDown_.count(name) > 0; }  // this frame
    // Some key went down this frame.
    bool AnyKeyDown() const { return !keysDown_.empty(); }
    // The key went down this frame and nothing has taken it yet; takes it. One press acts once,
    // whichever of its readers runs first.
    bool TakeKeyDown(const std::string& name);

    // Feed side, between frames. A press and a release in one frame give both edges.
    void PressPointer(Vec2 position);
    void MovePointer(Vec2 position) { position_ = position; }
    void ReleasePointer(Vec2 position);
    void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    void SetAxis(const std::string& name, float value) { axes_[name] = value; }
    void PressKey(const std::string& name) { keysDown_.insert(name); }

    // Called by the world after the frame: clears the edges (pointer and keys) and ages touch
    // phases.
    void EndFrame();

private:
    bool down_ = false, held_ = false, up_ = false;
    Vec2 position_;
    std::vector<Touch> touches_;
    std::map<std::string, float> axes_;
    std::set<std::string> keysDown_, keysTaken_;
};

}  // namespace engine
