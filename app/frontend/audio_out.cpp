#include "app/frontend/audio_out.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "engine/log.h"

namespace frontend {

namespace {

// A Linux machine without a sound card. SDL falls back on ALSA when no sound server answers, and
// ALSA then writes its complaints about the missing card straight to the terminal.
bool NoSoundCard() {
#if defined(__linux__)
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    if (!cards || !std::getline(cards, first)) return true;
    return first.find("no soundcards") != std::string::npos;
#else
    return false;
#endif
}

}  // namespace

bool AudioOut::Open() {
    const char* asked = SDL_getenv("SDL_AUDIODRIVER");
    // Only the sound servers then: one may still play through a card elsewhere.
    if (!(asked && *asked) && NoSoundCard())
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio");
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::GetLog().Info(std::string("Front end: no audio (") + SDL_GetError() +
                              "); sounds advance silently");
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = engine::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        engine::GetLog().Info(std::string("Front end: no audio device (") + SDL_GetError() +
                              "); sounds advance silently");
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

AudioOut::~AudioOut() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void AudioOut::Feed(engine::Mixer& mixer, float dt) {
    if (device_ == 0) {
        owed_ += std::max(0.0f, dt) * engine::kSampleRate;
        int frames = static_cast<int>(std::floor(owed_));
        if (frames > 0) {
            mixer.Advance(frames);
            owed_ -= frames;
        }
        return;
    }
    // The queue holds samples in the format it was given: mono floats.
    int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_) / sizeof(float));
    int frames = std::min(kLeadFrames - queued, kMaxChunk);
    if (frames <= 0) return;
    buffer_.resize(static_cast<size_t>(frames));
    mixer.Render(buffer_.data(), frames);
    SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(frames * sizeof(float)));
}

}  // namespace frontend
