// Pointer, finger and key state into the world's input: mouse button 1 and the first finger as the
// primary pointer, every finger as a touch with its phase, arrow keys and WASD as the raw axes.
// Positions become pixels of the game's view (view.h) with the origin at its bottom left, y up;
// outside the view they run past its edges. The window turns SDL's events into these calls, so this
// part needs no SDL.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "app/frontend/view.h"
#include "engine/input.h"

namespace frontend {

class InputFeed {
public:
    explicit InputFeed(engine::Input& input) : input_(input) {}
    // Window size in points and drawable size in pixels (they differ on high-density screens), and
    // the game's view in drawable pixels; an empty view is the whole drawable.
    void SetSizes(engine::Vec2 windowPoints, engine::Vec2 drawablePixels, View view = {});
    // Before the frame's events: ends the touches that ended last frame, ages the others.
    void BeginFrame();

    // The left mouse button, in window points from the top left.
    void MouseDown(float x, float y);
    void MouseUp(float x, float y);
    void MouseMove(float x, float y);
    // Fingers by the system's id, at positions normalised to the window (0 to 1, from the top
    // left).
    void FingerDown(int64_t finger, float x, float y);
    void FingerMove(int64_t finger, float x, float y);
    void FingerUp(int64_t finger, float x, float y);
    // The window lost the focus: a held pointer lets go (off screen, so nothing is clicked) and
    // every finger is cancelled, since their releases will go to another window.
    void CancelAll();
    // Arrow keys or WASD held.
    void Keys(bool left, bool right, bool up, bool down);
    // A key the game reads went down, by its name ("back", "R").
    void Key(const std::string& name) { input_.PressKey(name); }

    // After the frame's events: hands the touches and axes to the world.
    void EndFrame();

private:
    struct Finger {
        int id;
        engine::Vec2 position;
        engine::TouchPhase phase;
        bool liftPending;  // went down and up within one frame: Began now, Ended next frame
    };
    engine::Vec2 FromDrawable(float x, float y) const;  // pixels from the top left
    engine::Vec2 FromWindow(float x, float y) const;
    engine::Vec2 FromNormalised(float x, float y) const;
    int FreeId() const;

    engine::Input& input_;
    engine::Vec2 window_{1, 1}, drawable_{1, 1};
    View view_{0, 0, 1, 1};
    std::map<int64_t, Finger> fingers_;
    bool mouseHeld_ = false;
    bool hasPrimaryFinger_ = false;
    int64_t primaryFinger_ = 0;
    float horizontal_ = 0, vertical_ = 0;
};

}  // namespace frontend
