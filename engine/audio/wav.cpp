/*
 * Turns 16-bit PCM WAV bytes into mono samples at the engine's rate, and writes WAV bytes from
 * interleaved samples. LoadWavFile reads a file whole and hands it to DecodeWav, which walks the
 * chunks, checks the format, averages the channels as floats and passes them through
 * ResampleLinear and ToSamples. The clip is assigned only in the last step, so a refused file
 * leaves it as it was.
 */
#include "engine/audio/wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// Files are read whole; anything bigger than this is not a sound effect.
constexpr size_t kMaxFileBytes = 64u << 20;
// This bound also keeps an accepted rate inside int, which the cast before resampling relies on.
constexpr int kMaxRate = 384000;
// Below this no real recording is made; and resampling up from a tiny rate would make a small
// file into gigabytes of samples.
constexpr int kMinRate = 4000;

// Assembled byte by byte, so neither the host's byte order nor the pointer's alignment matters:
// 0x44 0xAC reads as 0xAC44, 44100.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    // Each byte is widened before its shift; a plain byte would promote to int, and shifting it by
    // 24 could reach the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Writes little-endian fields into a buffer sized up front.
struct Writer {
    // The buffer must already have room for every field: writes are not bounds-checked and do not
    // grow it.
    std::vector<uint8_t>& out;
    size_t at = 0;
    void U16(uint16_t v) {
        out[at++] = static_cast<uint8_t>(v & 0xFF);
        out[at++] = static_cast<uint8_t>(v >> 8);
    }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
    }
    void Tag(const char* tag) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(tag[i]);
    }
};

}  // namespace

std::vector<float> ResampleLinear(const std::vector<float>& in, int fromRate) {
    // Empty input has to leave here, because the loop below takes in.size() - 1 and in.back().
    if (fromRate == kSampleRate || in.empty() || fromRate <= 0) return in;
    // Input samples per output sample. From half of kSampleRate the step is 0.5, so 100 samples
    // become 200.
    const double step = static_cast<double>(fromRate) / kSampleRate;
    const size_t outCount = static_cast<size_t>(
        std::max<double>(1, std::llround(static_cast<double>(in.size()) / step)));
    std::vector<float> out(outCount);
    for (size_t i = 0; i < outCount; ++i) {
        double pos = static_cast<double>(i) * step;
        size_t a = static_cast<size_t>(pos);
        // The last input sample has no right-hand neighbour to blend with, so it is held. With 100
        // samples and a step of 0.5, output 199 falls at 99.5 and takes sample 99.
        if (a >= in.size() - 1) {
            out[i] = in.back();
            continue;
        }
        float t = static_cast<float>(pos - static_cast<double>(a));
        out[i] = in[a] + (in[a + 1] - in[a]) * t;
    }
    return out;
}

bool DecodeWav(const std::vector<uint8_t>& bytes, AudioClip& clip, std::string& error) {
    const size_t size = bytes.size();
    const uint8_t* b = bytes.data();
    // The size test comes first because the compares read 12 bytes. The length stored at offset 4
    // is not consulted; the real byte count bounds the walk.
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    uint16_t channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* data = nullptr;
    size_t dataBytes = 0;
    size_t pos = 12;
    // Each pass needs a whole 8-byte chunk header; fewer bytes left at the end are ignored.
    // Unknown chunks are stepped over.
    while (pos + 8 <= size) {
        const uint8_t* chunk = b + pos;
        const size_t length = U32(chunk + 4);
        // The loop condition keeps this subtraction from wrapping, whereas adding an untrusted
        // length to pos could overflow a 32-bit size_t.
        if (length > size - pos - 8) {
            error = "chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) +
                    "' runs past the end of the file";
            return false;
        }
        const uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end at byte 16 of the body.
            if (length < 16) {
                error = "format chunk too short";
                return false;
            }
            uint16_t format = U16(body);
            channels = U16(body + 2);
            rate = U32(body + 4);
            bits = U16(body + 14);
            if (format == kFormatExtensible) {
                // The sub-format GUID starts with the plain format code.
                if (length < 40 || U16(body + 24) != kFormatPcm) {
                    error = "unsupported extensible format (only PCM)";
                    return false;
                }
            } else if (format != kFormatPcm) {
                error = "unsupported format " + std::to_string(format) + " (only PCM)";
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && !data) {
            // Only remembered here: samples are decoded after the walk, so the format chunk may
            // come before or after. The first data chunk wins.
            data = body;
            dataBytes = length;
        }
        // A length of 5 advances 14 bytes. If the final pad byte is absent, pos lands one past the
        // end, which simply ends the loop.
        pos += 8 + length + (length & 1);  // chunks are padded to an even size
    }
    if (!haveFormat) {
        error = "no format chunk";
        return false;
    }
    if (!data) {
        error = "no data chunk";
        return false;
    }
    if (bits != 16) {
        error = std::to_string(bits) + "-bit samples (only 16-bit)";
        return false;
    }
    if (channels != 1 && channels != 2) {
        error = std::to_string(channels) + " channels (only mono or stereo)";
        return false;
    }
    if (rate < kMinRate || rate > kMaxRate) {
        error = "sample rate " + std::to_string(rate) + " out of range";
        return false;
    }
    const size_t frameBytes = 2u * channels;
    // Integer division drops a partial last frame: 10 bytes of stereo give 2 frames.
    const size_t frames = dataBytes / frameBytes;
    std::vector<float> mono(frames);
    for (size_t i = 0; i < frames; ++i) {
        const uint8_t* f = data + i * frameBytes;
        float sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += static_cast<float>(static_cast<int16_t>(U16(f + 2 * c))) / 32768.0f;
        mono[i] = sum / static_cast<float>(channels);
    }
    clip.samples = ToSamples(ResampleLinear(mono, static_cast<int>(rate)));
    return true;
}

bool LoadWavFile(const std::string& path, AudioClip& clip, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    // A failed tellg gives -1, so the sign is tested before the cast to an unsigned size.
    if (length < 0 || static_cast<size_t>(length) > kMaxFileBytes) {
        error = path + ": too large or unreadable";
        return false;
    }
    in.seekg(0);
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    if (length > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), length)) {
        error = "cannot read " + path;
        return false;
    }
    if (!DecodeWav(bytes, clip, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// `interleaved` counts samples across all channels, so stereo holds two per frame; its length is
// not checked against `channels`.
std::vector<uint8_t> EncodeWav16(const std::vector<int16_t>& interleaved, int channels,
                                 int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
    // 44 is the 12-byte RIFF header, the 24-byte format chunk and the 8-byte data chunk header.
    std::vector<uint8_t> out(44 + dataBytes);
    Writer w{out};
    w.Tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36.
    w.U32(36 + dataBytes);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.U32(16);
    w.U16(kFormatPcm);
    w.U16(static_cast<uint16_t>(channels));
    w.U32(static_cast<uint32_t>(sampleRate));
    w.U32(static_cast<uint32_t>(sampleRate * channels * 2));  // bytes per second
    w.U16(static_cast<uint16_t>(channels * 2));               // bytes per frame
    w.U16(16);
    w.Tag("data");
    w.U32(dataBytes);
    // The cast keeps the two's complement bits: -2 becomes 0xFFFE, stored as FE FF.
    for (int16_t s : interleaved) w.U16(static_cast<uint16_t>(s));
    return out;
}

}  // namespace engine
