// Audio clips, audio sources and the mixer. The engine mixes every playing source into a buffer
// that the front end hands to its audio device; without a device the world still advances the
// mixer so that sources finish and report is-playing truthfully.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {

inline constexpr int kSampleRate = 44100;

// Mono float samples in [-1, 1] at kSampleRate.
struct AudioClip {
    std::string name;
    std::vector<float> samples;
    float Length() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

class Mixer;

// A source on an object. Play() starts its clip from the beginning (restarting it); PlayOneShot()
// plays a clip once at volume × scale, overlapping whatever the source already plays. Volume changes
// reach sounds already playing, one-shots included.
class AudioSource : public Component {
public:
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
};

class Mixer {
public:
    // Mixes `frames` mono samples of every playing source into `out` (overwriting it), advancing
    // the voices; finished voices end. `masterVolume` scales the result.
    void Render(float* out, int frames);
    // Advances without producing sound (no audio device).
    void Advance(int frames);
    float masterVolume = 1;

    // Every start of a clip by Play or PlayOneShot, in order, by clip name (play scripts read it).
    const std::vector<std::string>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }

    // AudioSource registers itself here.
    void Add(AudioSource* s);
    void Remove(AudioSource* s);
    void NotePlayed(const std::string& clip) { played_.push_back(clip); }

private:
    std::vector<AudioSource*> sources_;
    std::vector<std::string> played_;
    std::vector<float> scratch_;
};

}  // namespace engine
