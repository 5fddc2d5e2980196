// SDL events into the world's input: mouse button 1 and the first finger as the primary pointer,
// every finger as a touch with its phase, arrow keys and WASD as the raw axes. Positions become
// drawable pixels with the origin at the bottom left, y up.
#pragma once

#include <SDL2/SDL.h>

#include <map>

#include "engine/input.h"

namespace frontend {

class InputFeed {
public:
    // Window size in points and drawable size in pixels (they differ on high-density screens).
    void SetSizes(engine::Vec2 windowPoints, engine::Vec2 drawablePixels);
    // Before the frame's events: ends the touches that ended last frame, ages the others.
    void BeginFrame();
    void Handle(const SDL_Event& event, engine::Input& input);
    // After the frame's events: hands the touches and axes to the world.
    void EndFrame(engine::Input& input);

private:
    struct Finger {
        int id;
        engine::Vec2 position;
        engine::TouchPhase phase;
        bool liftPending;  // went down and up within one frame: Began now, Ended next frame
    };
    engine::Vec2 FromWindow(float x, float y) const;
    engine::Vec2 FromNormalised(float x, float y) const;
    int FreeId() const;

    engine::Vec2 window_{1, 1}, drawable_{1, 1};
    std::map<SDL_FingerID, Finger> fingers_;
    bool mouseHeld_ = false;
    bool hasPrimaryFinger_ = false;
    SDL_FingerID primaryFinger_ = 0;
};

}  // namespace frontend
