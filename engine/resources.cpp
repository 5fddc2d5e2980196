/*
 * Turns resource names into files under the assets folder, then answers how large a picture is or
 * which audio clip a sound name stands for. A name has to pass SafeName before a path is built
 * from it, and file extensions are tried in a fixed order. Picture sizes come from the first bytes
 * of the PNG or SVG, without decoding, and stay in `sizes_` until the root changes. Clips are kept
 * per Resources in `clips_`, with failures described in `clipErrors_`; behind them a process-wide
 * FileCache lets several Resources share one loaded clip.
 */
#include "engine/resources.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/audio/recipe.h"
#include "engine/audio/wav.h"
#include "engine/file_cache.h"
#include "engine/log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Names come from scene files and code; none may reach outside the assets folder.
bool SafeName(const std::string& name, const char* kind) {
    // A backslash or colon can act as a separator or drive mark on Windows, and a zero byte would
    // end the name early in a C string, so the file opened would differ from the name checked.
    bool ok = !name.empty() && name.front() != '/' && name.find('\\') == std::string::npos &&
              name.find(':') == std::string::npos && name.find('\0') == std::string::npos;
    // Compares whole steps only: "a/../b" splits into "a", ".." and "b" and is refused, while
    // "a..b" is one step and passes.
    for (size_t start = 0; ok && start <= name.size();) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (std::string_view(name).substr(start, end - start) == "..") ok = false;
        start = end + 1;
    }
    if (!ok) GetLog().Error(std::string("Resources: refused ") + kind + " name \"" + name + "\"");
    return ok;
}

// The error_code overload keeps a failing lookup from throwing; an error counts as no file.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Returns at most `limit` bytes. A shorter file sets the stream's fail state, but gcount still
// tells how much arrived, so the text is cut to that; a file that cannot be opened gives an empty
// string.
std::string ReadHead(const std::string& path, size_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string text(limit, '\0');
    in.read(text.data(), static_cast<std::streamsize>(limit));
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

// The first IHDR chunk follows the 8-byte signature: width and height, big-endian.
std::optional<Vec2> PngSize(const std::string& path) {
    // 24 bytes reach the end of the height: 8 of signature, 4 of chunk length, "IHDR" at 12, width
    // at 16 and height at 20.
    std::string head = ReadHead(path, 24);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (head.size() < 24 || std::memcmp(head.data(), kSignature, 8) != 0 ||
        head.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(head[at + i]);
        return v;
    };
    uint32_t w = be32(16), h = be32(20);
    // Up to 2^24 a float holds every whole number exactly, so the casts below lose nothing.
    if (w == 0 || h == 0 || w > (1u << 24) || h > (1u << 24)) return std::nullopt;
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

// The value of attribute `name` in the tag text `tag` ("<svg ... >"), if present.
std::optional<std::string> Attribute(std::string_view tag, std::string_view name) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // The name must follow white space, so that looking for "width" does not stop at
        // "stroke-width"; the '=' test below rules out longer names that merely begin with it.
        bool boundary = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (boundary && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                size_t close = tag.find(tag[p], p + 1);
                if (close == std::string_view::npos) return std::nullopt;
                return std::string(tag.substr(p + 1, close - p - 1));
            }
            return std::nullopt;
        }
        at += name.size();
    }
    return std::nullopt;
}

// An SVG length in pixels (CSS units at 96 per inch); none for percentages and unknown units.
std::optional<float> SvgLength(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    // Written as !(v > 0) so that NaN is refused along with zero and negative lengths.
    if (end == begin || !(v > 0) || v > 1e6) return std::nullopt;
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    static const std::pair<const char*, double> kUnits[] = {
        {"", 1},    {"px", 1},         {"pt", 96.0 / 72}, {"pc", 16},
        {"in", 96}, {"cm", 96 / 2.54}, {"mm", 96 / 25.4}};
    // "10pt" leaves the unit "pt" and gives 10 * 96 / 72, about 13.33 pixels; "100%" leaves "%",
    // matches nothing and gives none.
    for (auto [name, scale] : kUnits)
        if (unit == name) return static_cast<float>(v * scale);
    return std::nullopt;
}

std::optional<Vec2> SvgSize(const std::string& path) {
    // The root element's attributes are near the top; a generous head covers long preambles.
    std::string text = ReadHead(path, 64 * 1024);
    size_t at = 0;
    for (;;) {
        at = text.find("<svg", at);
        if (at == std::string::npos) return std::nullopt;
        char next = at + 4 < text.size() ? text[at + 4] : '\0';
        // Passes over longer tag names that only start with "<svg". At the end of the text `next`
        // is a zero byte, which also fails here, and the following find ends the search.
        if (std::isspace(static_cast<unsigned char>(next)) || next == '>' || next == '/') break;
        at += 4;
    }
    size_t close = text.find('>', at);
    if (close == std::string::npos) return std::nullopt;
    std::string_view tag = std::string_view(text).substr(at, close - at);

    std::optional<float> w, h;
    if (auto a = Attribute(tag, "width")) w = SvgLength(*a);
    if (auto a = Attribute(tag, "height")) h = SvgLength(*a);
    if (w && h) return Vec2{*w, *h};

    // Reached when a side is absent or has no pixel length, such as "100%". With a viewBox of "0 0
    // 200 100", a width of 50 alone gives 50 by 25, a height of 50 alone gives 100 by 50, and
    // neither gives 200 by 100.
    std::optional<Vec2> box;
    if (auto a = Attribute(tag, "viewBox")) {
        std::string numbers = *a;
        for (char& c : numbers)
            if (c == ',') c = ' ';
        std::istringstream in(numbers);
        float x, y, bw, bh;
        if (in >> x >> y >> bw >> bh && bw > 0 && bh > 0) box = Vec2{bw, bh};
    }
    if (!box) return std::nullopt;
    // One given side keeps the box's proportions.
    if (w) return Vec2{*w, *w * box->y / box->x};
    if (h) return Vec2{*h * box->x / box->y, *h};
    return box;
}

}  // namespace

Resources::Resources(std::string assetRoot) : root_(std::move(assetRoot)) {}

Resources::~Resources() = default;

std::string Resources::PictureFile(const std::string& resourcePath) const {
    if (!SafeName(resourcePath, "picture")) return {};
    const std::string base = root_ + "/art/" + resourcePath;
    for (const char* ext : {".svg", ".png"})
        if (IsFile(base + ext)) return base + ext;
    return {};
}

std::optional<Vec2> Resources::PictureSize(const std::string& resourcePath) const {
    // A known picture is answered from memory: drawing asks for sizes every frame, and must not
    // ask the file system (or allocate) to do so. A change of root forgets them all.
    if (auto it = sizes_.find(resourcePath); it != sizes_.end()) return it->second;
    const std::string file = PictureFile(resourcePath);
    if (file.empty()) return std::nullopt;
    std::optional<Vec2> size = file.ends_with(".svg") ? SvgSize(file) : PngSize(file);
    if (!size) GetLog().Warning("Resources: cannot read the size of " + file);
    // An unreadable size is stored as well, so its warning is not repeated on each request. A
    // picture with no file returned earlier and is not stored, so one added later is found.
    sizes_[resourcePath] = size;
    return size;
}

const AudioClip* Resources::Clip(const std::string& name) {
    if (!SafeName(name, "sound")) return nullptr;
    const std::string base = root_ + "/sounds/" + name;
    // Keyed by file base, so clips already handed out stay valid across a change of root.
    if (auto it = clips_.find(base); it != clips_.end()) {
        if (!it->second) GetLog().Error(clipErrors_[base]);
        return it->second.get();
    }
    std::string file;
    std::optional<FileVersion> key;
    for (const char* ext : {".json", ".wav"})
        if ((key = VersionOf(base + ext))) {
            file = base + ext;
            break;
        }
    std::shared_ptr<const AudioClip> shared;
    std::string error;
    if (!key) {
        error = "no " + base + ".json or .wav";
    } else {
        auto& cache = FileCache<AudioClip>::Process();
        // Another Resources may have loaded this same file version already; then nothing is read
        // again.
        shared = cache.Find(*key);
        if (!shared) {
            auto clip = std::make_shared<AudioClip>();
            clip->name = name;
            // Recipes are checked here and synthesised on a worker: no scene load waits for one.
            bool ok = file.ends_with(".json") ? LoadRecipeFile(file, *clip, error, true)
                                              : LoadWavFile(file, *clip, error);
            // `shared` is set only after a successful load, so a partly filled clip never reaches
            // the cache and the null test below catches the failure.
            if (ok) cache.Put(*key, shared = std::move(clip));
        }
    }
    if (!shared) {
        clipErrors_[base] = "Resources: sound \"" + name + "\": " + error;
        GetLog().Error(clipErrors_[base]);
    }
    // A failure is stored as null, so asking again repeats the logged error without touching the
    // files. Entries are not replaced or erased, which keeps the returned pointer valid as long as
    // this object lives.
    return (clips_[base] = std::move(shared)).get();
}

}  // namespace engine
