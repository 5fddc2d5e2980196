// Frames and PNG files as plain pixels, for tests and tools that check what the front end draws
// without including SDL themselves.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/world.h"

namespace frontend {

// Straight RGBA bytes, rows from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // The pixel at column x, row y counted from the top; {0, 0, 0, 0} outside the picture.
    std::array<uint8_t, 4> At(int x, int y) const;
};

// Draws the world's current frame at `width` × `height` through SDL's software renderer.
bool RenderFrame(engine::World& world, int width, int height, Picture& out, std::string& error);
bool ReadPng(const std::string& path, Picture& out, std::string& error);
// Writes the picture as the PNG file `path`, whole or not at all (as SaveScreenshot does).
bool SavePng(const Picture& picture, const std::string& path, std::string& error);

}  // namespace frontend
