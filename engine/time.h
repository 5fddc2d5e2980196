// Frame clock. Scaled time drives game logic and timed sequences; unscaled and real time do not
// stop when the time scale is 0.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
    float deltaTime = 0;          // scaled seconds of this frame
    float unscaledDeltaTime = 0;  // seconds of this frame before the time scale
    float timeScale = 1;
    double time = 0;                  // scaled seconds since start-up
    double unscaledTime = 0;          // unscaled seconds since start-up
    double realtimeSinceStartup = 0;  // wall-clock seconds since start-up
    int64_t frameCount = 0;
    int targetFrameRate = -1;  // -1: as fast as the front end likes
};

}  // namespace engine
