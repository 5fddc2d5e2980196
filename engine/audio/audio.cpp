#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/world.h"

namespace engine {

namespace {

// Linear below the knee, then bends smoothly towards ±1 (slope 1 at the knee), so quiet mixes pass
// untouched and loud overlaps saturate instead of wrapping or clicking.
float SoftClip(float x) {
    constexpr float kKnee = 0.8f;
    float a = std::fabs(x);
    if (a <= kKnee) return x;
    float bent = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
    return x < 0 ? -bent : bent;
}

bool Finished(const AudioClip* clip, size_t cursor) { return !clip || cursor >= clip->Frames(); }

}  // namespace

std::vector<int16_t> ToSamples(const std::vector<float>& values) {
    std::vector<int16_t> samples(values.size());
    std::transform(values.begin(), values.end(), samples.begin(), ToSample);
    return samples;
}

// --- AudioSource -----------------------------------------------------------------------------

AudioSource::~AudioSource() {
    if (mixer_) mixer_->Remove(this);
}

Mixer* AudioSource::EnsureMixer() {
    if (!mixer_ && gameObject()) world().mixer().Add(this);
    return mixer_;
}

void AudioSource::Awake() {
    EnsureMixer();
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
    if (mixer_) mixer_->Remove(this);
}

void AudioSource::Play() {
    Mixer* m = EnsureMixer();
    {
        std::unique_lock<std::mutex> lock;
        if (m) lock = std::unique_lock(m->mutex_);
        std::erase_if(voices_, [](const Voice& v) { return v.main; });
        if (clip) voices_.push_back({clip, 0, 1, true});
    }
    if (m && clip) m->NotePlayed(clip->name);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot) return;
    Mixer* m = EnsureMixer();
    {
        std::unique_lock<std::mutex> lock;
        if (m) lock = std::unique_lock(m->mutex_);
        voices_.push_back({oneShot, 0, std::max(0.0f, volumeScale), false});
    }
    if (m) m->NotePlayed(oneShot->name);
}

void AudioSource::Stop() {
    std::unique_lock<std::mutex> lock;
    if (mixer_) lock = std::unique_lock(mixer_->mutex_);
    voices_.clear();
}

bool AudioSource::IsPlaying() const {
    std::unique_lock<std::mutex> lock;
    if (mixer_) lock = std::unique_lock(mixer_->mutex_);
    return std::any_of(voices_.begin(), voices_.end(),
                       [](const Voice& v) { return !Finished(v.clip, v.cursor); });
}

// --- Mixer -----------------------------------------------------------------------------------

bool Mixer::Sounding() const {
    std::lock_guard lock(mutex_);
    for (const AudioSource* s : sources_)
        for (const auto& v : s->voices_)
            if (!Finished(v.clip, v.cursor)) return true;
    return false;
}

Mixer::~Mixer() {
    std::lock_guard lock(mutex_);
    for (AudioSource* s : sources_) s->mixer_ = nullptr;
    sources_.clear();
}

void Mixer::Add(AudioSource* s) {
    if (!s) return;
    std::lock_guard lock(mutex_);
    if (s->mixer_ == this) return;
    // A source belongs to one mixer at a time.
    if (s->mixer_) std::erase(s->mixer_->sources_, s);
    s->mixer_ = this;
    sources_.push_back(s);
}

void Mixer::Remove(AudioSource* s) {
    if (!s) return;
    std::lock_guard lock(mutex_);
    if (s->mixer_ != this) return;
    std::erase(sources_, s);
    s->mixer_ = nullptr;
}

size_t Mixer::SourceCount() const {
    std::lock_guard lock(mutex_);
    return sources_.size();
}

void Mixer::Render(float* out, int frames) {
    if (!out || frames <= 0) return;
    std::fill(out, out + frames, 0.0f);
    std::lock_guard lock(mutex_);
    Mix(out, frames);
    float master = std::max(0.0f, masterVolume);
    for (int i = 0; i < frames; ++i) out[i] = SoftClip(out[i] * master);
}

void Mixer::Advance(int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    // Without a device nothing is heard: every voice advances from its start by the clip's length
    // alone, whenever its samples are made, so runs repeat exactly.
    Mix(nullptr, frames);
}

// Adds every voice into `out` (when given) and moves the cursors; the lock is held. Gain is taken
// from the source's current volume, so a change reaches voices already playing.
void Mixer::Mix(float* out, int frames) {
    const size_t want = static_cast<size_t>(frames);
    for (AudioSource* s : sources_) {
        const float volume = std::clamp(s->volume, 0.0f, 1.0f);
        for (auto& v : s->voices_) {
            // Heard, a clip still being made on a worker begins when it is ready: a device is never
            // kept waiting for it.
            if (Finished(v.clip, v.cursor) || (out && !v.clip->IsReady())) continue;
            const size_t length = v.clip->Frames();
            const float gain = volume * v.scale;
            const bool wraps = v.main && s->loop;
            size_t done = 0;
            while (done < want && v.cursor < length) {
                size_t n = std::min(want - done, length - v.cursor);
                if (out && gain > 0) {
                    const int16_t* samples = v.clip->samples.data() + v.cursor;
                    const float scaled = gain / kFullScale;
                    for (size_t i = 0; i < n; ++i)
                        out[done + i] += static_cast<float>(samples[i]) * scaled;
                }
                done += n;
                v.cursor += n;
                if (wraps && v.cursor >= length) v.cursor = 0;
            }
        }
        std::erase_if(s->voices_,
                      [](const AudioSource::Voice& v) { return Finished(v.clip, v.cursor); });
    }
}

void Mixer::NotePlayed(const std::string& clip) {
    if (played_.size() >= kPlayedKept) {
        size_t drop = kPlayedKept / 2;
        played_.erase(played_.begin(), played_.begin() + static_cast<long>(drop));
        playedDropped_ += drop;
    }
    played_.push_back(clip);
}

}  // namespace engine
