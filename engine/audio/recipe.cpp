/*
 * Turns a JSON description of a sound into 16-bit mono samples for an AudioClip. Text is parsed
 * and checked strictly into Layer values first, and the first problem stops the reading with a
 * message that names the field. Each layer then gets a LayerVoice, which runs an oscillator, an
 * envelope and optional filters. The voices add into a shared float block, and each finished block
 * is converted to 16 bits. ParseRecipe does all this before it returns, while LoadRecipeFile can
 * check the recipe at once and leave the samples to a worker or to the clip's first reader.
 */
#include "engine/audio/recipe.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <future>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/math.h"

namespace engine {

namespace {

using nlohmann::json;

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Shapes the loudness of one tone. With notes, each note runs through the whole envelope again,
// because LayerVoice passes the time within the note.
struct Envelope {
    float attack = 0.005f;  // seconds from silence to full
    float decay = 0;        // seconds from full to the sustain level
    float sustain = 1;      // level held until the release
    float release = 0.01f;  // seconds to silence, ending at the tone's end

    // `t` counts from the tone's start and `length` is the tone's own length. Zero attack or decay
    // is fine: its branch is then not entered, so nothing divides by zero.
    float At(float t, float length) const {
        float level = sustain;
        if (t < attack)
            level = t / attack;
        else if (t < attack + decay)
            level = 1 - (1 - sustain) * (t - attack) / decay;
        // The release is a factor over the whole curve, measured back from the end, so it may
        // overlap attack or decay in a short tone. With length 0.2 and release 0.01, t = 0.195
        // gives a tail of 0.5.
        float tail = release > 0 ? std::clamp((length - t) / release, 0.0f, 1.0f) : 1.0f;
        return level * tail;
    }
};

struct Sweep {
    float start = 0, end = 0;  // Hz; 0 means none
    float At(float fraction) const {
        // Equal ends skip the pow. The other tests keep a zero or negative frequency out of the
        // division, and a start of 0 comes back as 0, which the oscillator takes as unpitched.
        if (start == end || start <= 0 || end <= 0) return start;
        // Interpolates by ratio, so equal times cover equal musical intervals: 200 to 800 Hz is at
        // 400 Hz, one octave up, when fraction is 0.5.
        return start * std::pow(end / start, fraction);
    }
};

struct Note {
    float pitch = 0;  // Hz; 0 is a rest
    float duration = 0;
    float volume = 1;
};

// One sound of a recipe. The defaults here are what a field left out of the JSON means, since the
// reader writes only the fields it finds.
struct Layer {
    Waveform waveform = Waveform::Sine;
    Sweep pitch;
    float duration = 0;
    Envelope envelope;
    float volume = 1;
    // Seconds of silence before the layer starts.
    float delay = 0;
    std::optional<Sweep> lowpass, highpass;
    std::vector<Note> notes;  // when set, played in turn instead of one tone

    // Seconds of sound without the delay, which callers add themselves. Rests count, since their
    // durations are in the sum.
    float Length() const {
        if (notes.empty()) return duration;
        float sum = 0;
        for (const Note& n : notes) sum += n.duration;
        return sum;
    }
};

// --- Strict reading ---------------------------------------------------------------------------

class Reader {
public:
    // Keeps a reference, so the string must outlive the reader.
    explicit Reader(std::string& error) : error_(error) {}

    // Returns false in every case, so a caller can report and leave in one statement: return
    // r.Fail(...). `where` is empty for the recipe's top level.
    bool Fail(const std::string& where, const std::string& message) {
        error_ = where.empty() ? message : where + ": " + message;
        return false;
    }

    // Catches misspelt names. Without it a wrong key for an optional field would pass unnoticed
    // and the default would be used.
    bool OnlyFields(const json& obj, const std::string& where,
                    std::initializer_list<const char*> allowed) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = std::any_of(allowed.begin(), allowed.end(),
                                     [&](const char* a) { return it.key() == a; });
            if (!known) return Fail(where, "unknown field \"" + it.key() + "\"");
        }
        return true;
    }

    // Reads obj[key] into `out` when present; absent leaves `out` alone.
    bool Number(const json& obj, const char* key, const std::string& where, float& out, float lo,
                float hi) {
        auto it = obj.find(key);
        // Absence is success here, so a required field needs its own check by the caller before
        // this call.
        if (it == obj.end()) return true;
        return NumberValue(*it, Join(where, key), out, lo, hi);
    }

    bool NumberValue(const json& v, const std::string& where, float& out, float lo, float hi) {
        if (!v.is_number()) return Fail(where, "expected a number, got " + TypeName(v));
        double d = v.get<double>();
        // Compared as the float it becomes: the bounds are floats, and 0.001 as a double is below
        // 0.001f, so a bound written in the file must pass.
        float f = static_cast<float>(d);
        // The float is tested for infinity as well, because a finite double such as 1e300 does not
        // fit in one. `out` is written only after all tests pass, so a rejected value leaves the
        // default in place.
        if (!std::isfinite(d) || !std::isfinite(f) || f < lo || f > hi)
            return Fail(where,
                        Format(d) + " is out of range [" + Format(lo) + ", " + Format(hi) + "]");
        out = f;
        return true;
    }

    // A steady value or a [start, end] pair.
    bool SweepValue(const json& v, const std::string& where, Sweep& out, float lo, float hi) {
        // Both ends must pass the same range. If the second fails, `out` already holds the first,
        // so callers use the sweep only on success.
        if (v.is_array()) {
            if (v.size() != 2) return Fail(where, "expected [start, end]");
            return NumberValue(v[0], where + "[0]", out.start, lo, hi) &&
                   NumberValue(v[1], where + "[1]", out.end, lo, hi);
        }
        if (!v.is_number())
            return Fail(where, "expected a number or [start, end], got " + TypeName(v));
        if (!NumberValue(v, where, out.start, lo, hi)) return false;
        // Equal ends make Sweep::At return the same frequency throughout.
        out.end = out.start;
        return true;
    }

    static std::string Join(const std::string& where, const std::string& key) {
        return where.empty() ? key : where + "." + key;
    }
    static std::string TypeName(const json& v) {
        if (v.is_number()) return "a number";
        if (v.is_string()) return "a string";
        if (v.is_boolean()) return "a boolean";
        if (v.is_array()) return "an array";
        if (v.is_object()) return "an object";
        return "null";
    }
    // Stream formatting rounds to six significant digits, so the bound 0.001f, slightly above
    // 0.001 as a double, is shown as 0.001.
    static std::string Format(double d) {
        std::ostringstream s;
        s << d;
        return s.str();
    }

private:
    std::string& error_;
};

// The limits for a layer's own pitch, in Hz. The minimum is above zero so that a sweep has a valid
// ratio; notes accept 0 as well, for a rest.
constexpr float kMinPitch = 1, kMaxPitch = 20000;

// Scientific pitch names: "A4" is 440 Hz, "C4" middle C; "#" sharpens, "b" flattens.
std::optional<float> NoteNamePitch(const std::string& name) {
    if (name == "rest") return 0.0f;
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A..G from C
    // The length test also guarantees that name[1], read below for an accidental, exists.
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSemitone[name[0] - 'A'];
    size_t i = 1;
    // The semitone may leave 0 to 11 here, and the sum below carries it into the next octave:
    // "Cb4" gives -1 + 60 = 59, the same pitch as "B3".
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b')
        --semitone, ++i;
    // Stops names such as "A#" that end before the octave.
    if (i >= name.size()) return std::nullopt;
    bool negative = name[i] == '-';
    if (negative) ++i;
    // Exactly one digit must remain, so octaves run from -9 to 9. The length is compared first,
    // which keeps "A-" from reading past its end.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return std::nullopt;
    int octave = (name[i] - '0') * (negative ? -1 : 1);
    // MIDI numbering, twelve per octave with C4 at 60. "A4" gives 12 * 5 + 9 = 69, the reference
    // that the next line maps to 440 Hz.
    int midi = 12 * (octave + 1) + semitone;
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

// Fields left out keep the values already in `env`. The times need not fit into the tone, because
// Envelope::At stays within 0 to 1 for whatever this accepts.
bool ReadEnvelope(Reader& r, const json& v, const std::string& where, Envelope& env) {
    if (!v.is_object()) return r.Fail(where, "expected an object, got " + Reader::TypeName(v));
    if (!r.OnlyFields(v, where, {"attack", "decay", "sustain", "release"})) return false;
    return r.Number(v, "attack", where, env.attack, 0, kMaxRecipeSeconds) &&
           r.Number(v, "decay", where, env.decay, 0, kMaxRecipeSeconds) &&
           r.Number(v, "sustain", where, env.sustain, 0, 1) &&
           r.Number(v, "release", where, env.release, 0, kMaxRecipeSeconds);
}

// Pitch and duration are required, volume is optional. A pitch may be a name or a number, and both
// "rest" and 0 mean silence for the note's duration.
bool ReadNote(Reader& r, const json& v, const std::string& where, Note& note) {
    if (!v.is_object()) return r.Fail(where, "expected an object, got " + Reader::TypeName(v));
    if (!r.OnlyFields(v, where, {"pitch", "duration", "volume", "comment"})) return false;
    auto pitch = v.find("pitch");
    if (pitch == v.end()) return r.Fail(where, "missing \"pitch\"");
    if (pitch->is_string()) {
        auto hz = NoteNamePitch(pitch->get<std::string>());
        if (!hz)
            return r.Fail(where + ".pitch", "\"" + pitch->get<std::string>() +
                                                "\" is not a note name (like \"A4\", \"F#3\", "
                                                "\"Bb5\") or \"rest\"");
        // A named pitch skips the range check below. The highest that can be spelt, "B#9", is
        // about 16744 Hz and so under kMaxPitch.
        note.pitch = *hz;
    } else if (!r.NumberValue(*pitch, where + ".pitch", note.pitch, 0, kMaxPitch)) {
        return false;
    }
    if (!v.contains("duration")) return r.Fail(where, "missing \"duration\"");
    // The lower bound keeps the length above zero, which LayerVoice relies on when it divides by
    // it.
    if (!r.Number(v, "duration", where, note.duration, 0.001f, kMaxRecipeSeconds)) return false;
    if (v.contains("comment") && !v["comment"].is_string())
        return r.Fail(where + ".comment", "expected a string");
    return r.Number(v, "volume", where, note.volume, 0, 1);
}

// Reads one layer, either the recipe's top-level object (`top`) or an entry of its "layers".
// Entries go to `extra`, and only the top level may have them, so layers do not nest further. On
// failure `layer` and `extra` may be partly filled and should be dropped.
bool ReadLayer(Reader& r, const json& v, const std::string& where, bool top, Layer& layer,
               std::vector<Layer>& extra) {
    if (!v.is_object()) return r.Fail(where, "expected an object, got " + Reader::TypeName(v));
    std::initializer_list<const char*> fields = {"waveform", "pitch",    "startPitch", "endPitch",
                                                 "duration", "envelope", "volume",     "delay",
                                                 "lowpass",  "highpass", "notes",      "comment"};
    // The same names plus "layers", which is what makes that field an error inside an entry.
    std::initializer_list<const char*> topFields = {
        "waveform", "pitch",   "startPitch", "endPitch", "duration", "envelope", "volume",
        "delay",    "lowpass", "highpass",   "notes",    "comment",  "layers"};
    if (!r.OnlyFields(v, where, top ? topFields : fields)) return false;

    if (auto it = v.find("comment"); it != v.end() && !it->is_string())
        return r.Fail(Reader::Join(where, "comment"), "expected a string");

    if (auto it = v.find("waveform"); it != v.end()) {
        static const std::pair<const char*, Waveform> kNames[] = {{"sine", Waveform::Sine},
                                                                  {"square", Waveform::Square},
                                                                  {"triangle", Waveform::Triangle},
                                                                  {"saw", Waveform::Saw},
                                                                  {"noise", Waveform::Noise}};
        std::string at = Reader::Join(where, "waveform");
        if (!it->is_string()) return r.Fail(at, "expected a string, got " + Reader::TypeName(*it));
        auto name = it->get<std::string>();
        auto found = std::find_if(std::begin(kNames), std::end(kNames),
                                  [&](const auto& n) { return name == n.first; });
        if (found == std::end(kNames))
            return r.Fail(
                at, "unknown waveform \"" + name + "\" (sine, square, triangle, saw or noise)");
        layer.waveform = found->second;
    }

    const bool hasNotes = v.contains("notes");
    const bool steady = v.contains("pitch");
    const bool sweep = v.contains("startPitch") || v.contains("endPitch");
    // Conflicting fields are refused instead of one winning silently. These checks come before any
    // pitch is read.
    if (steady && sweep)
        return r.Fail(where, "\"pitch\" and \"startPitch\"/\"endPitch\" are exclusive");
    if (hasNotes && (steady || sweep || v.contains("duration")))
        return r.Fail(where,
                      "\"notes\" gives its own pitches and durations; drop \"pitch\", "
                      "\"startPitch\", \"endPitch\" and \"duration\"");
    if (steady) {
        if (!r.Number(v, "pitch", where, layer.pitch.start, kMinPitch, kMaxPitch)) return false;
        layer.pitch.end = layer.pitch.start;
    }
    if (sweep) {
        // With one end missing the other would stay 0, and Sweep::At would hold the start pitch
        // instead of sweeping.
        if (!v.contains("startPitch") || !v.contains("endPitch"))
            return r.Fail(where, "a sweep needs both \"startPitch\" and \"endPitch\"");
        if (!r.Number(v, "startPitch", where, layer.pitch.start, kMinPitch, kMaxPitch) ||
            !r.Number(v, "endPitch", where, layer.pitch.end, kMinPitch, kMaxPitch))
            return false;
    }
    if (!hasNotes) {
        if (!v.contains("duration")) return r.Fail(where, "missing \"duration\"");
        if (!r.Number(v, "duration", where, layer.duration, 0.001f, kMaxRecipeSeconds))
            return false;
        // Noise can do without a pitch: the frequency stays 0 and the oscillator draws a new value
        // for every sample.
        if (!steady && !sweep && layer.waveform != Waveform::Noise)
            return r.Fail(where, "missing \"pitch\" (or \"startPitch\" and \"endPitch\")");
    } else {
        const json& notes = v["notes"];
        std::string at = Reader::Join(where, "notes");
        // An empty array must not pass, since Layer::Length and LayerVoice take empty notes to
        // mean a single tone, whose duration would be 0 here.
        if (!notes.is_array() || notes.empty())
            return r.Fail(at, "expected a non-empty array of notes");
        for (size_t i = 0; i < notes.size(); ++i) {
            Note note;
            if (!ReadNote(r, notes[i], at + "[" + std::to_string(i) + "]", note)) return false;
            layer.notes.push_back(note);
        }
    }

    if (auto it = v.find("envelope"); it != v.end())
        if (!ReadEnvelope(r, *it, Reader::Join(where, "envelope"), layer.envelope)) return false;
    if (!r.Number(v, "volume", where, layer.volume, 0, 1) ||
        !r.Number(v, "delay", where, layer.delay, 0, kMaxRecipeSeconds))
        return false;
    // Both filters take the same form, a steady cut-off or a [start, end] pair from 10 Hz up. The
    // optional is set only after a successful read, so an absent key leaves the filter off.
    for (auto [key, filter] :
         {std::pair{"lowpass", &layer.lowpass}, std::pair{"highpass", &layer.highpass}}) {
        if (auto it = v.find(key); it != v.end()) {
            Sweep s;
            if (!r.SweepValue(*it, Reader::Join(where, key), s, 10, kMaxPitch)) return false;
            *filter = s;
        }
    }
    // Each duration was limited alone, but a delay or a run of notes can add up to more. This
    // bound on the sum also limits how much memory synthesis asks for.
    if (layer.delay + layer.Length() > kMaxRecipeSeconds)
        return r.Fail(where, "longer than " + Reader::Format(kMaxRecipeSeconds) + " seconds");

    if (top) {
        if (auto it = v.find("layers"); it != v.end()) {
            if (!it->is_array())
                return r.Fail("layers", "expected an array, got " + Reader::TypeName(*it));
            for (size_t i = 0; i < it->size(); ++i) {
                Layer more;
                // Stays empty, as an entry with "layers" of its own has already been refused by
                // then.
                std::vector<Layer> none;
                if (!ReadLayer(r, (*it)[i], "layers[" + std::to_string(i) + "]", false, more, none))
                    return false;
                extra.push_back(std::move(more));
            }
        }
    }
    return true;
}

// --- Synthesis --------------------------------------------------------------------------------

// Smooths the step of a band-limited square or saw at a phase wrap; `t` is the phase in [0, 1),
// `dt` the phase step per sample.
float PolyBlep(float t, float dt) {
    // Just after the wrap: the correction runs from -1 at t = 0 up to 0 at t = dt.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    // Just before the wrap: it climbs from 0 at t = 1 - dt towards 1. With dt = 0 neither branch
    // is taken, so there is no division by zero.
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

class Oscillator {
public:
    // A zero state would stay zero for ever under xorshift, so seed 0 is replaced by 1.
    Oscillator(Waveform w, uint32_t seed) : wave_(w), rng_(seed ? seed : 1) {}

    // One sample at `hz` (0: for noise, a fresh value every sample).
    float Next(float hz) {
        // The phase is counted in cycles: 441 Hz steps by 0.01 per sample. The cap keeps the step
        // below one cycle, so a single subtraction is enough to wrap.
        const float dt = std::min(hz / kSampleRate, 0.5f);
        float out = 0;
        switch (wave_) {
            case Waveform::Sine:
                out = std::sin(2 * kPi * phase_);
                break;
            case Waveform::Square:
                // A square has two steps per cycle: up at phase 0 and down at 0.5. The second
                // PolyBlep is shifted by half a cycle and subtracted to smooth the downward one.
                out = (phase_ < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase_, dt) -
                      PolyBlep(std::fmod(phase_ + 0.5f, 1.0f), dt);
                break;
            case Waveform::Triangle:
                // Runs from -1 at phase 0 to 1 at 0.5 and back. It has corners but no jumps, so it
                // needs no PolyBlep.
                out = 1 - 4 * std::fabs(phase_ - 0.5f);
                break;
            case Waveform::Saw:
                // The raw saw falls from 1 to -1 at the wrap. The correction is 1 just before it
                // and -1 just after, so both sides meet at 0.
                out = 2 * phase_ - 1 - PolyBlep(phase_, dt);
                break;
            case Waveform::Noise:
                // With a pitch, a value is held for a cycle and replaced on the sample that
                // completes it: at 11025 Hz the step is 0.25, so it changes every fourth sample.
                if (hz <= 0 || phase_ + dt >= 1) held_ = Random();
                out = held_;
                break;
        }
        phase_ += dt;
        if (phase_ >= 1) phase_ -= 1;
        return out;
    }

private:
    // xorshift32: cheap, and the same on every platform.
    float Random() {
        rng_ ^= rng_ << 13;
        rng_ ^= rng_ >> 17;
        rng_ ^= rng_ << 5;
        // The top 24 bits fit a float exactly. Divided by 2^23 they span 0 to just under 2, so the
        // result lies in [-1, 1).
        return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 23) - 1;
    }
    Waveform wave_;
    float phase_ = 0;
    float held_ = 0;
    uint32_t rng_;
};

// Two cascaded one-pole stages (12 dB per octave), cut-off in Hz.
class Filter {
public:
    float LowPass(float x, float hz) {
        if (hz != hz_) {  // steady cut-offs skip the exp
            hz_ = hz;
            // Share of the remaining distance each stage covers per sample: about 0.13 at 1000 Hz.
            // The cut-off is capped at 0.45 of the sample rate, 19845 Hz.
            k_ = 1 - std::exp(-2 * kPi * std::min(hz, kSampleRate * 0.45f) / kSampleRate);
        }
        a_ += k_ * (x - a_);
        b_ += k_ * (a_ - b_);
        return b_;
    }
    // What the low-pass removes. It runs on the same state as LowPass, so one Filter must serve
    // one of the two modes; LayerVoice keeps a separate instance for each.
    float HighPass(float x, float hz) { return x - LowPass(x, hz); }

private:
    // Starts at -1, which no cut-off equals, so the first call computes k_.
    float hz_ = -1, k_ = 0;
    float a_ = 0, b_ = 0;
};

// One layer's sound, made in order a block at a time: the clip's samples are kept as 16 bits, and
// a whole clip of floats beside them would double what synthesis holds at its peak.
class LayerVoice {
public:
    // Keeps a reference to the layer, which must stay in place for as long as the voice is used.
    LayerVoice(const Layer& layer, uint32_t seed)
        : layer_(layer),
          osc_(layer.waveform, seed),
          total_(layer.Length()),
          begin_(static_cast<size_t>(std::lround(layer.delay * kSampleRate))),
          count_(static_cast<size_t>(std::lround(total_ * kSampleRate))) {
        // Each tone is (start second, length, pitch sweep, volume).
        if (layer.notes.empty()) {
            tones_.push_back({0, layer.duration, layer.pitch, 1});
        } else {
            float at = 0;
            for (const Note& n : layer.notes) {
                // A rest adds no tone but still moves the time on: notes of 0.2 s, a 0.1 s rest
                // and 0.2 s give tones starting at 0 and 0.3.
                if (n.pitch > 0)  // a rest is silence, noise included
                    tones_.push_back({at, n.duration, Sweep{n.pitch, n.pitch}, n.volume});
                at += n.duration;
            }
        }
    }
    // Adds the clip's samples [from, from + n) into `block`; blocks come in order, back to back.
    void AddTo(float* block, size_t from, size_t n) {
        // Starting at begin_ or later keeps the unsigned `at - begin_` from wrapping. With a delay
        // of 0.1 s, begin_ is 4410: a first block of 4096 gets nothing, and the second starts at
        // its index 314.
        for (size_t at = std::max(from, begin_); at < from + n && at - begin_ < count_; ++at) {
            const size_t i = at - begin_;
            const float t = static_cast<float>(i) / kSampleRate;
            // The tone index only moves forward, and oscillator and filters carry state from
            // sample to sample, which is why blocks must come in order and without gaps.
            while (tone_ < tones_.size() && t >= tones_[tone_].start + tones_[tone_].length)
                ++tone_;
            float x = 0;
            // False during a rest. x is then 0, but the filters below still run, so their tails
            // fade instead of stopping short.
            if (tone_ < tones_.size() && t >= tones_[tone_].start) {
                const Tone& k = tones_[tone_];
                const float local = t - k.start;
                x = osc_.Next(k.pitch.At(local / k.length)) * layer_.envelope.At(local, k.length) *
                    k.volume;
            }
            // Filter sweeps span the whole layer, across all its notes, whereas pitch and envelope
            // follow the single tone.
            const float fraction = total_ > 0 ? t / total_ : 0;
            if (layer_.lowpass) x = low_.LowPass(x, layer_.lowpass->At(fraction));
            if (layer_.highpass) x = high_.HighPass(x, layer_.highpass->At(fraction));
            block[at - from] += x * layer_.volume;
        }
    }

private:
    struct Tone {
        float start, length;
        Sweep pitch;
        float volume;
    };
    const Layer& layer_;
    Oscillator osc_;
    Filter low_, high_;
    // Must stay declared before count_, which is computed from it: members are initialised in
    // declaration order.
    const float total_;
    const size_t begin_, count_;
    std::vector<Tone> tones_;
    size_t tone_ = 0;
};

}  // namespace

namespace {

// The checked layers of a recipe, ready to be synthesised; false with `error` when malformed.
bool ReadRecipe(std::string_view text, std::vector<Layer>& layers, std::string& error) {
    json doc;
    // The parser reports bad syntax by throwing; it is turned into the same false and `error` that
    // the field checks give.
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        error = std::string("malformed JSON: ") + e.what();
        return false;
    }
    Reader reader(error);
    if (!doc.is_object()) return reader.Fail("", "a recipe is a JSON object");
    Layer main;
    layers.clear();
    if (!ReadLayer(reader, doc, "", true, main, layers)) return false;
    // The top-level layer goes in front of the extra ones. The order matters because Synthesise
    // derives each layer's noise seed from its index.
    layers.insert(layers.begin(), std::move(main));
    return true;
}

// The samples the recipe's layers make: as many as its longest layer lasts, delay included.
size_t FramesOf(const std::vector<Layer>& layers) {
    float seconds = 0;
    for (const Layer& l : layers) seconds = std::max(seconds, l.delay + l.Length());
    // Rounds the sum, while LayerVoice rounds delay and length separately, so the two can differ
    // by a sample. AddTo stops at the block's end, so nothing is written past the samples.
    return static_cast<size_t>(std::lround(seconds * kSampleRate));
}

std::vector<int16_t> Synthesise(const std::vector<Layer>& layers) {
    constexpr size_t kBlock = 4096;
    std::vector<int16_t> samples(FramesOf(layers));
    std::vector<LayerVoice> voices;
    voices.reserve(layers.size());
    // Seeds depend on the index alone: noise layers of one recipe differ from each other, yet the
    // same recipe gives the same samples on each run.
    for (size_t i = 0; i < layers.size(); ++i)
        voices.emplace_back(layers[i], 0x5EA5u + 7919u * static_cast<uint32_t>(i));
    float block[kBlock];
    for (size_t from = 0; from < samples.size(); from += kBlock) {
        // The last block may be short: 10000 samples are made as 4096, 4096 and 1808.
        const size_t n = std::min(kBlock, samples.size() - from);
        std::fill(block, block + n, 0.0f);
        for (LayerVoice& v : voices) v.AddTo(block, from, n);
        // Layers are summed at full float range and limited only here, where ToSample clamps
        // whatever goes beyond 16 bits.
        std::transform(block, block + n, samples.begin() + static_cast<long>(from), ToSample);
    }
    return samples;
}

}  // namespace

// On failure `clip` is left as it was and `error` says why. SetSynthesisWhenHeard has no effect
// here.
bool ParseRecipe(std::string_view text, AudioClip& clip, std::string& error) {
    std::vector<Layer> layers;
    if (!ReadRecipe(text, layers, error)) return false;
    clip.samples = Synthesise(layers);
    return true;
}

// A build without threads (the browser's, which has no shared memory) cannot start a worker: a
// clip waiting on one would wait forever. There the samples are made at once.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHaveWorkers = false;
#else
constexpr bool kHaveWorkers = true;
#endif

namespace {
// Atomic, so it may be changed on one thread while another loads a clip.
std::atomic<bool> synthesiseWhenHeard{false};
}  // namespace

// Applies to later loads; a clip already loaded keeps the way it was given.
void SetSynthesisWhenHeard(bool whenHeard) { synthesiseWhenHeard = whenHeard; }

// A bad file or recipe is reported before this returns, even when the samples come later. With
// `onWorker`, `clip` must stay alive at the same address until its pending work is done, because
// the task writes through a pointer to it.
bool LoadRecipeFile(const std::string& path, AudioClip& clip, std::string& error, bool onWorker) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<Layer> layers;
    if (!ReadRecipe(text.str(), layers, error)) {
        error = path + ": " + error;
        return false;
    }
    // Read once, so the choices below agree even if the setting changes meanwhile. Waiting for the
    // first reader needs no thread, so it also works where kHaveWorkers is false.
    const bool whenHeard = onWorker && synthesiseWhenHeard;
    if (!whenHeard && (!onWorker || !kHaveWorkers)) {
        clip.samples = Synthesise(layers);
        return true;
    }
    AudioClip* target = &clip;
    // Must come before `layers` is moved into the task below, and before `pending` is set, since
    // from then on Frames() answers with this number. Synthesise uses the same FramesOf, so the
    // promised length is the one made.
    clip.pendingFrames = FramesOf(layers);
    clip.pending =
        std::async(whenHeard ? std::launch::deferred : std::launch::async, [target,
                                                                            layers =
                                                                                std::move(layers)] {
            // The task owns the layers, as the local ones are gone by the time it may run and the
            // voices refer to them throughout.
            target->samples = Synthesise(layers);
        }).share();
    return true;
}

}  // namespace engine
