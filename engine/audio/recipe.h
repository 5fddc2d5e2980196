// Sound recipes: small JSON descriptions that the engine synthesises into clips, so the game ships
// no recorded audio. A recipe is one layer, optionally with more layers mixed over it:
//
//   { "waveform": "sine",              sine | square | triangle | saw | noise   (default sine)
//     "pitch": 660,                    Hz, steady; or "startPitch" and "endPitch" for a sweep
//     "duration": 0.25,                seconds
//     "envelope": { "attack": 0.005, "decay": 0.08, "sustain": 0.4, "release": 0.1 },
//     "volume": 0.5,                   0..1
//     "delay": 0,                      seconds from the clip's start
//     "lowpass": [3000, 800],          Hz, steady or [start, end]; "highpass" likewise
//     "notes": [ { "pitch": "C5", "duration": 0.5, "volume": 0.8 }, { "pitch": "rest", ... } ],
//     "layers": [ { ...a layer... } ],  top level only
//     "comment": "free text" }
//
// A layer plays either one tone (pitch or startPitch/endPitch, and duration) or a list of notes
// (Hz or names such as "A4", "F#3", "Bb5", or "rest"), each shaped by the layer's envelope. Sweeps
// of pitch and filter cut-off are exponential. The envelope's release ends at the tone's (or
// note's) end. Noise takes no pitch, or one at which it is resampled for a rougher, lower sound;
// it is generated from a fixed seed, so a recipe always yields the same samples.
#pragma once

#include <string>
#include <string_view>

#include "engine/audio/audio.h"

namespace engine {

// Longest clip a recipe may describe, in seconds.
inline constexpr float kMaxRecipeSeconds = 60;

// Synthesises the recipe in `json` into `clip.samples`. Strict: malformed JSON, an unknown field,
// a wrong type or a value out of range is refused with `error` naming the field; `clip` is then
// untouched. Never throws.
bool ParseRecipe(std::string_view json, AudioClip& clip, std::string& error);
// As ParseRecipe from a file. With `onWorker` the recipe is checked at once (errors are reported
// here) and synthesised on a worker thread, the clip's `pending` set until its samples are made:
// loading a scene then waits for no sound.
bool LoadRecipeFile(const std::string& path, AudioClip& clip, std::string& error,
                    bool onWorker = false);
// For a process where nothing listens (the headless runner): recipes loaded `onWorker` are still
// checked at once and know their length, but their samples are made only when first read
// (AudioClip::Ready, or a mixer rendering them), on the reader's thread. Off by default.
void SetSynthesisWhenHeard(bool whenHeard);

}  // namespace engine
