// Pictures of frames taken by a play script (`shot`, `expect shot`). The harness draws nothing
// itself: a front end that can draw gives it a camera, and a build with none (the browser's
// runner under node) takes no pictures and checks none.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace harness {

// Straight RGBA bytes, rows from the top.
struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

struct ShotCamera {
    int width = 540, height = 960;  // the pictures' size in pixels
    std::string folder;             // where each picture is written as NAME.png; empty: none
    // Draws the world's current frame; false with `error` set.
    std::function<bool(engine::World&, int width, int height, Frame&, std::string& error)> draw;
    // Writes a frame as a PNG file; false with `error` set.
    std::function<bool(const Frame&, const std::string& path, std::string& error)> save;
    bool Ready() const { return static_cast<bool>(draw); }
};

// A taken picture and, when the line named marks to leave out, the same frame drawn without
// them; when it was taken, and the age of the youngest answer to a move on screen.
struct TakenShot {
    Frame frame;
    long framesAfterInput = -1;  // frames run since the last line of input ended; -1: none yet
    float answerAge = -1;        // seconds since the move the youngest answer shows; -1: none shows
    bool hasBare = false;
    Frame bare;
    std::string without;  // the marks' path
};

}  // namespace harness
