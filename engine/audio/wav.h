// WAV files: 16-bit PCM, mono or stereo, any sample rate; read into mono clips at kSampleRate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace engine {

// Decodes a whole WAV file held in memory into `clip.samples` (channels averaged, resampled
// linearly). False with `error` set for anything but well-formed 16-bit PCM; `clip` is then
// untouched.
bool DecodeWav(const std::vector<uint8_t>& bytes, AudioClip& clip, std::string& error);
bool LoadWavFile(const std::string& path, AudioClip& clip, std::string& error);

// A 16-bit PCM WAV file of interleaved samples (tools and tests write clips with it).
std::vector<uint8_t> EncodeWav16(const std::vector<int16_t>& interleaved, int channels,
                                 int sampleRate);

// Linear resampling of mono samples from `fromRate` to kSampleRate.
std::vector<float> ResampleLinear(const std::vector<float>& in, int fromRate);

}  // namespace engine
