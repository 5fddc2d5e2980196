/*
 * Decides whether a window is drawn through OpenGL or SDL's software renderer, and makes that
 * renderer. The environment and device nodes are read into a GlHints, which Resolve turns into a
 * definite choice without asking the system anything itself. CreateWindowRenderer compares only
 * with kSoftware, so a kAuto that was not resolved first is tried as GL.
 */
#include "app/frontend/renderer.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>

namespace frontend {

namespace {

// Exact, case-sensitive matches: unset, empty, "0" and "false" are off, while "no" or "FALSE"
// counts as on.
bool Truthy(const char* v) {
    return v && *v && std::strcmp(v, "0") != 0 && std::strcmp(v, "false") != 0;
}

bool Named(const char* v, std::initializer_list<const char*> names) {
    if (!v) return false;
    for (const char* n : names)
        if (std::strcmp(v, n) == 0) return true;
    return false;
}

// Device nodes a GPU driver opens: Mesa's under /dev/dri, NVIDIA's own beside them.
bool GraphicsDevicePresent() {
#if defined(__linux__)
    namespace fs = std::filesystem;
    // With an error code, a missing /dev/dri gives an empty loop instead of an exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return fs::exists("/dev/nvidiactl", ec);
#else
    return true;  // elsewhere the system's OpenGL is the graphics driver's
#endif
}

}  // namespace

// On false, `out` keeps its earlier value.
bool ParseRendererChoice(const std::string& text, RendererChoice& out) {
    if (text == "auto")
        out = RendererChoice::kAuto;
    else if (text == "gl")
        out = RendererChoice::kGl;
    else if (text == "software")
        out = RendererChoice::kSoftware;
    else
        return false;
    return true;
}

GlHints MachineGlHints() {
    GlHints h;
    h.libglAlwaysSoftware = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
    h.galliumDriver = SDL_getenv("GALLIUM_DRIVER");
    h.renderDriver = SDL_getenv("SDL_RENDER_DRIVER");
    h.graphicsDevice = GraphicsDevicePresent();
    return h;
}

RendererChoice Resolve(RendererChoice asked, const GlHints& hints) {
    if (asked != RendererChoice::kAuto) return asked;
    // Tested before the software signs, so a named driver wins even with no graphics device.
    if (hints.renderDriver && *hints.renderDriver) return RendererChoice::kGl;
    const bool software = !hints.graphicsDevice || Truthy(hints.libglAlwaysSoftware) ||
                          Named(hints.galliumDriver, {"llvmpipe", "softpipe", "swr"});
    return software ? RendererChoice::kSoftware : RendererChoice::kGl;
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, RendererChoice choice) {
    auto software = [&] {
        // The window's own framebuffer (X shared memory), not one SDL would draw through OpenGL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        // Put back before the GL attempt that may follow; on success the hint stays set.
        if (!r) SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        return r;
    };
    auto gl = [&] { return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED); };
    SDL_Renderer* renderer = choice == RendererChoice::kSoftware ? software() : gl();
    if (!renderer) renderer = choice == RendererChoice::kSoftware ? gl() : software();
    return renderer;
}

}  // namespace frontend
