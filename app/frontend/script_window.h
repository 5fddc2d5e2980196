// A play script's run shown in the game window (seasons --script FILE --window): after each frame
// the script runs, the frame is drawn as the window draws it, presented when its look changed.
// The window's memory and drawing can then be measured on any scene a script reaches, with no
// input sent from outside.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>
#include <string>

#include "app/frontend/draw.h"
#include "app/frontend/frontend.h"
#include "engine/world.h"

namespace frontend {

class ScriptWindow {
public:
    ScriptWindow() = default;
    ~ScriptWindow();
    ScriptWindow(const ScriptWindow&) = delete;
    ScriptWindow& operator=(const ScriptWindow&) = delete;

    // Opens the window `width` x `height`; false with `error` when there is no display.
    bool Open(int width, int height, RendererChoice renderer, std::string& error);
    // The frame the script has just run. `fresh`: a new run's world (the last one has gone).
    void Show(engine::World& world, bool fresh);
    // The look changes presented, and the slowest frame drawn (seconds).
    long Presented() const { return presented_; }
    double SlowestDraw() const { return slowestDraw_; }

private:
    bool sdl_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::optional<FrameRenderer> frame_;
    uint64_t shown_ = 0;
    bool dirty_ = true;
    long presented_ = 0;
    double slowestDraw_ = 0;
};

}  // namespace frontend
