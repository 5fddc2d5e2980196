// The engine's mixer into an SDL audio device, fed from the main loop: each frame tops the device's
// queue back up to a short lead, so no callback thread touches the mixer. Without a device the
// mixer still advances with the frame time, so sounds end when they would have.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "engine/audio/audio.h"

namespace frontend {

class AudioOut {
public:
    // Opens the default device for mono float samples at the engine's rate (SDL converts when
    // the device wants another format). False, with one log line, when there is none.
    bool Open();
    ~AudioOut();
    void Feed(engine::Mixer& mixer, float dt);
    bool HasDevice() const { return device_ != 0; }

    static constexpr int kLeadFrames = engine::kSampleRate * 70 / 1000;  // queued ahead, 70 ms
    static constexpr int kMaxChunk = engine::kSampleRate / 5;  // at most 200 ms in one frame

private:
    SDL_AudioDeviceID device_ = 0;
    std::vector<float> buffer_;
    double owed_ = 0;  // frames of time not yet advanced without a device
};

}  // namespace frontend
