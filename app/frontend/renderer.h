// Which SDL renderer the window draws through. OpenGL where a graphics driver runs it. Where OpenGL
// would be a software rasteriser (Mesa's llvmpipe on a machine with no graphics device, or when
// asked for with LIBGL_ALWAYS_SOFTWARE), SDL's own software renderer draws the same frames onto the
// window's shared-memory framebuffer: it leaves out the rasteriser's start (about 40 ms and 75 MB)
// and its shader compiler's first run (10 ms and 16 MB at the first picture drawn), and a 2D frame
// costs it no more.
#pragma once

#include <SDL2/SDL.h>

#include <string>

#include "app/frontend/frontend.h"

namespace frontend {

// "auto", "gl" or "software"; false for anything else.
bool ParseRendererChoice(const std::string& text, RendererChoice& out);

// What the machine tells of the OpenGL it would get.
struct GlHints {
    const char* libglAlwaysSoftware = nullptr;  // $LIBGL_ALWAYS_SOFTWARE
    const char* galliumDriver = nullptr;        // $GALLIUM_DRIVER
    const char* renderDriver = nullptr;         // $SDL_RENDER_DRIVER: SDL chooses by name
    bool graphicsDevice = true;                 // a GPU's device node: /dev/dri/*, /dev/nvidia*
};
GlHints MachineGlHints();

// Auto resolved: software when OpenGL would be a software rasteriser, else GL. A renderer named in
// $SDL_RENDER_DRIVER is left to SDL (kGl: SDL's own choice).
RendererChoice Resolve(RendererChoice asked, const GlHints& hints);

// The window's renderer as chosen, the other kind when that one cannot be made; null when neither.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, RendererChoice choice);

}  // namespace frontend
