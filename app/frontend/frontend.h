// The desktop front end: an SDL2 window that runs the world, and PNG pictures of any frame without
// a display. The only part of the program that includes SDL.
#pragma once

#include <string>

#include "engine/world.h"

namespace frontend {

// How the window draws: chosen for the machine (renderer.h), or OpenGL, or SDL's software renderer.
enum class RendererChoice { kAuto, kGl, kSoftware };

struct WindowOptions {
    int width = 540, height = 960;
    bool fullscreen = false;
    RendererChoice renderer = RendererChoice::kAuto;
    // For start-up measurements: present the first frame, print the monotonic clock at that
    // moment ("presented SECONDS") and close.
    bool firstFrameOnly = false;
};

// The exit code of a run that found no display to open its window on.
inline constexpr int kNoDisplay = 3;

// Opens the window and runs the game until it closes; returns the process exit code. Without a
// display prints a clear message (hint: xvfb-run, or --headless) and returns kNoDisplay, never
// crashes.
int RunWindow(engine::World& world, const WindowOptions& options);

// Tells the C library to give freed pixel memory back to the system (the windows call it).
void KeepPixelMemoryReturnable();

// Renders the world's current frame into a PNG through SDL's software renderer, no display needed.
bool SaveScreenshot(engine::World& world, const std::string& path, int width, int height,
                    std::string& error);

}  // namespace frontend
