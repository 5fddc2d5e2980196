// Input state for one frame: the primary pointer, touches and raw named axes. The front end and the
// headless harness feed it between frames; components read it in their per-frame step.
// Screen positions are in pixels, origin at the bottom left, y up.
#pragma once

#include <map>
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

    // Feed side, between frames. A press and a release in one frame give both edges.
    void PressPointer(Vec2 position);
    void MovePointer(Vec2 position) { position_ = position; }
    void ReleasePointer(Vec2 position);
    void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    void SetAxis(const std::string& name, float value) { axes_[name] = value; }

    // Called by the world after the frame: clears the edges and ages touch phases.
    void EndFrame();

private:
    bool down_ = false, held_ = false, up_ = false;
    Vec2 position_;
    std::vector<Touch> touches_;
    std::map<std::string, float> axes_;
};

}  // namespace engine
