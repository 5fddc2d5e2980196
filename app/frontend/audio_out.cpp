#include "app/frontend/audio_out.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "engine/audio/recipe.h"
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

SoundsAhead::SoundsAhead() { engine::SetSynthesisWhenHeard(true); }

SoundsAhead::~SoundsAhead() {
    if (worker_.joinable()) worker_.join();
    if (!begun_) engine::SetSynthesisWhenHeard(false);
}

void SoundsAhead::Begin(engine::Resources& resources) {
    if (begun_) return;
    begun_ = true;
    engine::SetSynthesisWhenHeard(false);
    // The clips of every recipe there, most of them loaded already (and waiting); each copy of
    // a clip's future is the worker's own, so it waits on it while the mixer reads the clip.
    std::vector<std::shared_future<void>> pending;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(resources.Root() + "/sounds", ec)) {
        if (entry.path().extension() != ".json") continue;
        if (const engine::AudioClip* clip = resources.Clip(entry.path().stem().string()))
            if (clip->pending.valid()) pending.push_back(clip->pending);
    }
    // Each on a thread of its own, as a clip loaded later is: they are ready when the longest is.
    worker_ = std::thread([this, pending = std::move(pending)] {
        std::vector<std::thread> makers;
        for (const std::shared_future<void>& clip : pending)
            makers.emplace_back([clip] { clip.wait(); });
        for (std::thread& t : makers) t.join();
        made_ = true;
    });
}

}  // namespace frontend
