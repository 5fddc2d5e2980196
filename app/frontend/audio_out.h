// The engine's mixer into an SDL audio device, fed from the main loop: each frame tops the device's
// queue back up to a short lead, so no callback thread touches the mixer. Without a device the
// mixer still advances with the frame time, so sounds end when they would have.
#pragma once

#include <SDL2/SDL.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/resources.h"

namespace frontend {

// The window's sounds come once its first frame shows: until then recipes are only checked and
// timed (their samples made when first heard), so their synthesis takes no processor from the
// start and holds no memory before the first frame. Begin then makes every recipe clip of the
// assets' sounds folder on a worker; once they are made (Made) the window opens its device.
class SoundsAhead {
public:
    SoundsAhead();  // from here until Begin, recipes wait to be heard
    ~SoundsAhead();
    SoundsAhead(const SoundsAhead&) = delete;
    SoundsAhead& operator=(const SoundsAhead&) = delete;
    // On the thread that owns the world; clips loaded from here on are made at once, as usual.
    void Begin(engine::Resources& resources);
    bool Made() const { return made_; }

private:
    bool begun_ = false;
    std::atomic<bool> made_{false};
    std::thread worker_;
};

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
