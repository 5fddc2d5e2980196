// Audio clips, audio sources and the mixer. The engine mixes every playing source into a buffer
// that the front end hands to its audio device; without a device the world still advances the
// mixer so that sources finish and report is-playing truthfully.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {

inline constexpr int kSampleRate = 44100;

// A sample's full scale: clips hold 16-bit samples, sample / kFullScale in [-1, 1). Half the memory
// of floats (the sounds made at start-up were the largest part of the heap at the first frame), and
// a step of 1/32768 is far below anything the mixer's output can tell apart.
inline constexpr float kFullScale = 32768.0f;
inline int16_t ToSample(float v) {
    if (std::isnan(v)) return 0;
    return static_cast<int16_t>(
        std::lround(std::clamp(v * kFullScale, -kFullScale, kFullScale - 1)));
}
inline float ToFloat(int16_t sample) { return static_cast<float>(sample) / kFullScale; }
std::vector<int16_t> ToSamples(const std::vector<float>& values);

// Mono samples at kSampleRate. A clip handed out by Resources may still be being made on a worker,
// or waiting to be made by its first reader (`pending`): readers of its samples call Ready() first,
// which waits for them. Its length is known before its samples are (`pendingFrames`), so a mixer
// without a device and anything that asks how long a sound lasts never wait.
struct AudioClip {
    std::string name;
    std::vector<int16_t> samples;
    std::shared_future<void> pending = {};
    size_t pendingFrames = 0;  // the samples a pending clip will hold
    const AudioClip& Ready() const {
        if (pending.valid()) pending.wait();
        return *this;
    }
    // A clip made only when heard (SetSynthesisWhenHeard) is made here, by its first reader.
    bool IsReady() const {
        if (!pending.valid()) return true;
        const std::future_status s = pending.wait_for(std::chrono::seconds(0));
        if (s == std::future_status::deferred) pending.wait();
        return s != std::future_status::timeout;
    }
    // The clip's length in samples, ready or not.
    size_t Frames() const { return pending.valid() ? pendingFrames : samples.size(); }
    float Length() const { return static_cast<float>(Frames()) / kSampleRate; }
};

class Mixer;

// A source on an object. Play() starts its clip from the beginning (restarting it); PlayOneShot()
// plays a clip once at volume × scale, overlapping whatever the source already plays. Volume
// changes reach sounds already playing, one-shots included. A source plays whether or not its
// object is shown; a source used before its first step registers with the world's mixer on first
// use.
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    // Scene data.
    const AudioClip* clip = nullptr;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    void Awake() override;
    void OnDestroy() override;
    void Play();
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);
    void Stop();
    bool IsPlaying() const;

private:
    friend class Mixer;
    struct Voice {
        const AudioClip* clip;
        size_t cursor;
        float scale;
        bool main;  // the source's own playback (loops, restarts); one-shots are not
    };
    std::vector<Voice> voices_;
    // The mixer this source is registered with; cleared by whichever of the two goes first.
    Mixer* mixer_ = nullptr;
    Mixer* EnsureMixer();
};

// Voices and registrations are guarded by the mixer's lock, so Render may run on an audio device's
// thread; a source's public fields (volume, loop) are read at mix time without it, so a front end
// that wants no data race at all renders on the main thread and queues the samples.
class Mixer {
public:
    Mixer() = default;
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    // Mixes `frames` mono samples of every playing source into `out` (overwriting it), advancing
    // the voices; finished voices end. `masterVolume` scales the result.
    void Render(float* out, int frames);
    // Advances without producing sound (no audio device).
    void Advance(int frames);
    float masterVolume = 1;

    // Every start of a clip by Play or PlayOneShot, in order, by clip name (play scripts read it).
    // Kept to the last kPlayedKept starts; PlayedDropped() counts the older ones let go, so a
    // reader can keep its place across the trimming.
    const std::vector<std::string>& Played() const { return played_; }
    size_t PlayedDropped() const { return playedDropped_; }
    void ClearPlayed() {
        playedDropped_ += played_.size();
        played_.clear();
    }
    static constexpr size_t kPlayedKept = 8192;

    // AudioSource registers itself here.
    void Add(AudioSource* s);
    void Remove(AudioSource* s);
    void NotePlayed(const std::string& clip);
    // Sources currently registered (tests).
    size_t SourceCount() const;
    // Whether any voice is playing: a front end that stops drawing while nothing changes keeps
    // feeding the device while this holds.
    bool Sounding() const;

private:
    friend class AudioSource;
    void Mix(float* out, int frames);
    mutable std::mutex mutex_;
    std::vector<AudioSource*> sources_;
    std::vector<std::string> played_;
    size_t playedDropped_ = 0;
    std::vector<float> scratch_;
};

}  // namespace engine
