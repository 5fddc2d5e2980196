#include "app/frontend/script_window.h"

#include <algorithm>

#include "app/frontend/renderer.h"
#include "app/frontend/view.h"

namespace frontend {

ScriptWindow::~ScriptWindow() {
    frame_.reset();  // its textures go before their renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdl_) SDL_Quit();
}

bool ScriptWindow::Open(int width, int height, RendererChoice renderer, std::string& error) {
    KeepPixelMemoryReturnable();  // as the game window does
    // Without a display server SDL would fall back on a driver that shows nothing, and the figures
    // would be those of no window at all.
    auto set = [](const char* name) {
        const char* v = SDL_getenv(name);
        return v && *v;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        error = "cannot open a window: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    sdl_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (sdl_)
        window_ = SDL_CreateWindow("Seasons", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) renderer_ = CreateWindowRenderer(window_, Resolve(renderer, MachineGlHints()));
    if (!renderer_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    return true;
}

void ScriptWindow::Show(engine::World& world, bool fresh) {
    // The window takes no input here (the script is the player), but it answers the display.
    for (SDL_Event e; SDL_PollEvent(&e);)
        if (e.type == SDL_WINDOWEVENT) dirty_ = true;
    int dw = 0, dh = 0;
    SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    if (dw <= 0 || dh <= 0) return;
    const View view = GameView(static_cast<float>(dw), static_cast<float>(dh));
    const Uint64 start = SDL_GetPerformanceCounter();
    if (fresh || !frame_) {
        // A run's first frame is made as the window makes its first one: prepared without the
        // renderer (the pictures rasterised on a few threads), then drawn through it.
        frame_.reset();
        frame_.emplace(nullptr, world);
        frame_->Prepare(view, {static_cast<float>(dw), static_cast<float>(dh)});
        frame_->Attach(renderer_);
        dirty_ = true;
    }
    const uint64_t look = frame_->Look(view);
    if (!dirty_ && look == shown_) return;
    frame_->DrawLooked();
    SDL_RenderPresent(renderer_);
    shown_ = look;
    dirty_ = false;
    ++presented_;
    const double took = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
    slowestDraw_ = std::max(slowestDraw_, took);
}

}  // namespace frontend
