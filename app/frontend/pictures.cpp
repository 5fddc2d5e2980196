#include "app/frontend/pictures.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "engine/log.h"

namespace frontend {

namespace {

constexpr int kStepsPerOctave = 4;
constexpr int kPngKey = INT_MAX;    // PNG files load once, at their own size
constexpr float kMaxSide = 4096;    // pixels; larger rasters are drawn stretched instead
constexpr int64_t kKeepFrames = 2;  // never evict what the last frames drew
// Frames a picture is drawn at one size before it is rasterised at that size: an eased approach
// settles through many sizes, each held a frame or two.
constexpr int64_t kSteadyFrames = 30;
// Tiles of a picture whose size changes come in the same steps as whole rasters.
constexpr float kTileStepsPerOctave = kStepsPerOctave;
constexpr float kMaxTiled = 1 << 20;  // pixels a side; a picture drawn larger is not drawn tiled
constexpr float kSameSize = 0.05f;    // pixels
constexpr size_t kMostRasterThreads = 3;               // beside the caller's
constexpr size_t kMaxExactBytes = 1080u * 1920u * 4u;  // a screen; larger ones are drawn stretched
// A whole raster held as runs is rasterised a band of rows of at most this many bytes at a time.
constexpr size_t kBandBytes = 1u << 20;

int StepOf(float scale) {
    return static_cast<int>(std::ceil(std::log2(scale) * kStepsPerOctave - 1e-4f));
}

float ScaleOf(int step) { return std::exp2(static_cast<float>(step) / kStepsPerOctave); }

// A tile's opaque box is all of it: it is copied without blending.
bool Covers(const SDL_Rect& solid, const SDL_Surface* part) {
    return solid.x == 0 && solid.y == 0 && solid.w == part->w && solid.h == part->h;
}

// Whether a raster is kept when the picture is rasterised at another size: a tile of the same
// raster `tiled`. (The rasters at exactly a drawn size, GetExact's, are kept apart, in
// Picture::exact, for another item drawing the picture at its own size this frame.)
bool StaysBeside(int, const PictureCache::TiledRaster*) { return false; }
bool StaysBeside(const std::array<int, 4>& tile, const PictureCache::TiledRaster* tiled) {
    return tiled && tile[0] == tiled->width && tile[1] == tiled->height;
}

bool EndsWith(const std::string& s, const char* tail) {
    size_t n = std::char_traits<char>::length(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, const engine::Resources& resources)
    : renderer_(renderer), resources_(resources) {}

PictureCache::~PictureCache() {
    auto free = [](Entry& e) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        if (e.raster) SDL_FreeSurface(e.raster);
    };
    for (auto& [path, picture] : pictures_) {
        for (auto& [step, e] : picture.textures) free(e);
        for (auto& [size, e] : picture.exact) free(e);
        for (auto& [key, e] : picture.tiles) free(e);
    }
}

float PictureCache::BucketScale(float wanted) {
    if (!(wanted > 0)) return ScaleOf(StepOf(1e-3f));
    return ScaleOf(StepOf(wanted));
}

void PictureCache::Failed(Picture& picture, const std::string& resourcePath,
                          const std::string& why) {
    if (picture.failed) return;
    picture.failed = true;
    engine::GetLog().Error("Front end: cannot draw picture \"" + resourcePath + "\": " + why);
}

PictureCache::Picture& PictureCache::Know(const std::string& resourcePath) {
    auto known = pictures_.find(resourcePath);
    if (known != pictures_.end()) return known->second;
    Picture& p = pictures_[resourcePath];
    p.file = resources_.PictureFile(resourcePath);
    p.svg = EndsWith(p.file, ".svg");
    if (!p.file.empty()) p.size = resources_.PictureSize(resourcePath);
    return p;
}

PictureCache::Entry* PictureCache::Find(const std::string& resourcePath, float pixelWidth,
                                        float pixelHeight) {
    if (resourcePath.empty()) return nullptr;
    Picture& p = Know(resourcePath);
    if (p.failed) return nullptr;
    if (p.file.empty()) {
        Failed(p, resourcePath, "no such file under " + resources_.Root() + "/art");
        return nullptr;
    }
    int key = kPngKey;
    float scale = 0;  // 0: a PNG, at its own size
    engine::Vec2 fileSize;
    if (p.svg) {
        if (!p.size || p.size->x <= 0 || p.size->y <= 0) {
            Failed(p, resourcePath, "its size cannot be read");
            return nullptr;
        }
        fileSize = *p.size;
        // The raster covers the drawn size on both axes; the renderer stretches the rest.
        float wanted = std::max(pixelWidth / fileSize.x, pixelHeight / fileSize.y);
        key = StepOf(std::max(wanted, 1e-3f));
        while (key > INT_MIN / 2 && std::max(fileSize.x, fileSize.y) * ScaleOf(key) > kMaxSide)
            --key;
        scale = ScaleOf(key);
    }
    auto it = p.textures.find(key);
    if (it == p.textures.end() && p.svg && (keepRuns_ || !renderer_)) {
        LetGoOfOtherSizes(p.textures);
        auto runs =
            RasteriseInBands(p, std::max(1, static_cast<int>(std::lround(fileSize.x * scale))),
                             std::max(1, static_cast<int>(std::lround(fileSize.y * scale))));
        if (runs) it = Keep(p.textures, key, Entry{.runs = std::move(runs)});
    }
    if (it == p.textures.end()) {
        LetGoOfOtherSizes(p.textures);
        SDL_Surface* raster = Rasterise(p.file, fileSize, scale);
        if (!raster) {
            Failed(p, resourcePath, IMG_GetError());
            return nullptr;
        }
        it = Keep(p.textures, key, Entry{.raster = raster});
        // Prepared before there is a renderer: held as runs at once, so that a large picture's
        // pixels do not wait beside the first frame's tiles being rasterised (a texture, if one
        // is wanted, is made from the runs).
        if (!renderer_) ToRuns(it->second);
    }
    return Ready(p, resourcePath, it->second) ? &it->second : nullptr;
}

PictureCache::Raster PictureCache::GetRaster(const std::string& resourcePath, float pixelWidth,
                                             float pixelHeight) {
    Entry* entry = Find(resourcePath, pixelWidth, pixelHeight);
    return entry ? Of(*entry) : Raster{};
}

PictureCache::Raster PictureCache::GetExactRaster(const std::string& resourcePath, int width,
                                                  int height) {
    if (!renderer_ || resourcePath.empty() || width <= 0 || height <= 0 ||
        static_cast<size_t>(width) * static_cast<size_t>(height) * 4 > kMaxExactBytes)
        return {};
    Picture& p = Know(resourcePath);
    if (p.failed || !p.svg || p.file.empty()) return {};
    std::erase_if(p.held, [&](const Picture::Held& h) { return h.frame < frame_ - 1; });
    auto held = std::find_if(p.held.begin(), p.held.end(), [&](const Picture::Held& h) {
        return h.width == width && h.height == height;
    });
    if (held == p.held.end()) held = p.held.insert(p.held.end(), {width, height, frame_, frame_});
    held->frame = frame_;
    const bool steady = frame_ - held->since >= kSteadyFrames;
    auto it = p.exact.find({width, height});
    if (it != p.exact.end()) {
        it->second.lastUsed = frame_;
        return Of(it->second);
    }
    if (!steady) return {};
    std::unique_ptr<RunRaster> runs = keepRuns_ ? RasteriseInBands(p, width, height) : nullptr;
    SDL_Surface* raster = runs ? nullptr : RasteriseBox(p.file, width, height);
    if (!runs && !raster) return {};  // Get's texture still draws it
    // The size steps go (the one drawn this frame included: it is not drawn again), and so do
    // the exact rasters of sizes no longer drawn.
    for (auto old = p.textures.begin(); old != p.textures.end();) Drop(p.textures, old++);
    for (auto old = p.exact.begin(); old != p.exact.end();) {
        if (frame_ - old->second.lastUsed > kKeepFrames)
            Drop(p.exact, old++);
        else
            ++old;
    }
    auto made = Keep(p.exact, std::pair{width, height},
                     Entry{.raster = raster, .lastUsed = frame_, .runs = std::move(runs)});
    if (!Realise(made->second)) {
        Drop(p.exact, made);
        return {};
    }
    return Of(made->second);
}

template <class Map>
typename Map::iterator PictureCache::Keep(Map& map, const typename Map::key_type& key, Entry e) {
    e.bytes = e.runs ? e.runs->bytes()
                     : static_cast<size_t>(e.raster->w) * static_cast<size_t>(e.raster->h) * 4;
    bytes_ += e.bytes;
    ++textures_;
    return map.emplace(key, std::move(e)).first;
}

PictureCache::Entry PictureCache::TileEntry(SDL_Surface* part, const SDL_Rect& solid, int left,
                                            int top, int width, int height) {
    Entry e{.raster = part,
            .lastUsed = frame_,
            .opaque = Covers(solid, part),
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .solid = solid};
    // An opaque tile is held without its alpha, as the window's own format (RGB888), so that its
    // plain copy is a word-for-word one (see Upload).
    e.runs = RunRaster::Encode(part, e.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888);
    if (e.runs) {
        SDL_FreeSurface(part);
        e.raster = nullptr;
    }
    return e;
}

bool PictureCache::Ready(Picture& p, const std::string& resourcePath, Entry& entry) {
    entry.lastUsed = frame_;
    if (renderer_ && !entry.texture && !(keepRuns_ && entry.runs) && !Realise(entry)) {
        Failed(p, resourcePath, SDL_GetError());
        return false;
    }
    return true;
}

template <class Map>
void PictureCache::LetGoOfOtherSizes(Map& map, const TiledRaster* tiled) {
    if (bytes_ <= budget_) return;
    for (auto it = map.begin(); it != map.end();) {
        if (!StaysBeside(it->first, tiled) && it->second.lastUsed < frame_)
            Drop(map, it++);
        else
            ++it;
    }
}

template <class Map>
void PictureCache::Drop(Map& textures, typename Map::iterator it) {
    bytes_ -= it->second.bytes;
    --textures_;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    if (it->second.raster) SDL_FreeSurface(it->second.raster);
    textures.erase(it);
}

std::unique_ptr<RunRaster> PictureCache::RasteriseInBands(Picture& p, int askWidth, int askHeight) {
    if (!p.document) p.document = ReadSvg(p.file);
    int width = 0, height = 0;
    if (!p.document || !WholeSize(*p.document, askWidth, askHeight, width, height) ||
        static_cast<size_t>(width) * static_cast<size_t>(height) * 4 <= kBandBytes)
        return nullptr;  // rasterised whole
    const int rows = std::max(16, static_cast<int>(kBandBytes / (4 * static_cast<size_t>(width))));
    std::unique_ptr<RunRaster> whole;
    for (int top = 0; top < height; top += rows) {
        SDL_Surface* band =
            RasteriseSvgRows(*p.document, askWidth, askHeight, top, std::min(rows, height - top));
        if (!band) return nullptr;
        std::unique_ptr<RunRaster> runs = RunRaster::Encode(band, SDL_PIXELFORMAT_ARGB8888);
        SDL_FreeSurface(band);
        if (!runs || (whole && !whole->Append(*runs))) return nullptr;
        if (!whole) whole = std::move(runs);
    }
    whole->Fit();
    return whole;
}

SDL_Surface* PictureCache::RasteriseBox(const std::string& file, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return surface;
}

void PictureCache::Prepare(const std::string& resourcePath, float pixelWidth, float pixelHeight) {
    Find(resourcePath, pixelWidth, pixelHeight);
}

SDL_Surface* PictureCache::Rasterise(const std::string& file, engine::Vec2 fileSize, float scale) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* surface = nullptr;
    if (scale > 0) {
        // The rasteriser keeps the aspect ratio inside the box it is given.
        int w = std::max(1, static_cast<int>(std::lround(fileSize.x * scale)));
        int h = std::max(1, static_cast<int>(std::lround(fileSize.y * scale)));
        surface = IMG_LoadSizedSVG_RW(rw, w, h);
    } else {
        surface = IMG_Load_RW(rw, 0);
    }
    SDL_RWclose(rw);
    return surface;
}

namespace {

void SwapRedAndBlue(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) std::swap(row[4 * x], row[4 * x + 2]);
    }
}

}  // namespace

void PictureCache::ToRuns(Entry& entry) {
    if (!entry.raster) return;
    // A whole picture has alpha, and is held as its texture would be (see Upload).
    entry.runs = RunRaster::Encode(entry.raster, SDL_PIXELFORMAT_ARGB8888);
    if (!entry.runs) return;  // a format runs do not hold: it stays a raster
    SDL_FreeSurface(entry.raster);
    entry.raster = nullptr;
    bytes_ -= entry.bytes;
    entry.bytes = entry.runs->bytes();
    bytes_ += entry.bytes;
}

bool PictureCache::Realise(Entry& entry) {
    if (keepRuns_) ToRuns(entry);
    return (keepRuns_ && entry.runs) || Upload(entry);
}

bool PictureCache::Upload(Entry& entry) {
    if (!entry.raster && entry.runs) {
        // A texture of a raster held as runs (a tile, or a picture prepared before there was a
        // renderer): its pixels are already in the texture's order.
        SDL_Surface* pixels = entry.runs->Decode({0, 0, entry.runs->width(), entry.runs->height()});
        if (!pixels) return false;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, pixels);
        SDL_FreeSurface(pixels);
        if (!texture) return false;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        bytes_ -= entry.bytes;
        entry.bytes = static_cast<size_t>(entry.runs->width()) *
                      static_cast<size_t>(entry.runs->height()) * 4;
        bytes_ += entry.bytes;
        entry.runs.reset();
        entry.texture = texture;
        return true;
    }
    // The rasteriser writes bytes R, G, B, A; windows and SDL's own textures hold B, G, R, A
    // (ARGB8888 as a 32-bit word). Swapped in place and viewed so, the texture has the output's
    // order, and a copy is a plain copy or blend rather than a per-pixel conversion (that was
    // most of an animated frame's time). An opaque tile is viewed without its alpha, as the
    // window's own format (RGB888): its copy is then a memory copy, not a pixel-by-pixel one
    // that drops the alpha.
    SDL_Surface* view = nullptr;
    if (entry.raster->format->format == SDL_PIXELFORMAT_ABGR8888) {
        view = SDL_CreateRGBSurfaceWithFormatFrom(
            entry.raster->pixels, entry.raster->w, entry.raster->h, 32, entry.raster->pitch,
            entry.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888);
        if (view) SwapRedAndBlue(entry.raster);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, view ? view : entry.raster);
    if (view) {
        SDL_FreeSurface(view);
        if (!texture) SwapRedAndBlue(entry.raster);  // back as it was labelled
    }
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_FreeSurface(entry.raster);
    entry.raster = nullptr;
    entry.texture = texture;
    return true;
}

bool PictureCache::Tiled(const std::string& resourcePath, float drawnWidth, float drawnHeight,
                         TiledRaster& out) {
    if (resourcePath.empty() || !(drawnWidth > 0) || !(drawnHeight > 0) ||
        std::max(drawnWidth, drawnHeight) <= kTile || std::max(drawnWidth, drawnHeight) > kMaxTiled)
        return false;
    Picture& p = Know(resourcePath);
    if (p.failed || !p.svg || p.file.empty() || !p.size || p.size->x <= 0 || p.size->y <= 0)
        return false;
    // A drawn size is worked out from the picture's placement, so a picture sliding by changes it
    // in its last bits.
    const bool same = std::fabs(p.tiledWidth - drawnWidth) < kSameSize &&
                      std::fabs(p.tiledHeight - drawnHeight) < kSameSize;
    if (same && p.tiledFrame == frame_) {  // asked again in the same frame (prepared, then drawn)
        out = p.tiled;
        return true;
    }
    const bool fresh = p.tiledFrame < frame_ - 1;  // not drawn in the last frame
    if (!same || fresh) p.tiledSince = frame_;
    const bool exact = fresh || (same && p.tiled.exact) || frame_ - p.tiledSince >= kSteadyFrames;
    TiledRaster r;
    r.exact = exact;
    r.fresh = fresh;
    if (exact) {
        r.width = std::max(1, static_cast<int>(std::lround(drawnWidth)));
        r.height = std::max(1, static_cast<int>(std::lround(drawnHeight)));
    } else {
        const float wanted = std::max(drawnWidth / p.size->x, drawnHeight / p.size->y);
        const float step = std::ceil(std::log2(wanted) * kTileStepsPerOctave - 1e-4f);
        const float scale = std::exp2(step / kTileStepsPerOctave);
        r.width = std::max(1, static_cast<int>(std::lround(p.size->x * scale)));
        r.height = std::max(1, static_cast<int>(std::lround(p.size->y * scale)));
    }
    p.tiledWidth = drawnWidth;
    p.tiledHeight = drawnHeight;
    p.tiledFrame = frame_;
    p.tiled = r;
    out = r;
    return true;
}

PictureCache::Tile PictureCache::GetTile(const std::string& resourcePath, const TiledRaster& raster,
                                         int left, int top, int width, int height,
                                         const SDL_Rect& shows) {
    Picture& p = Know(resourcePath);
    if (p.failed || width <= 0 || height <= 0) return {};
    const TileKey key{raster.width, raster.height, left / kTile, top / kTile};
    auto it = p.tiles.find(key);
    const SDL_Rect need = raster.exact ? shows : SDL_Rect{left, top, width, height};
    const bool holds = it != p.tiles.end() && it->second.left <= need.x &&
                       it->second.top <= need.y &&
                       it->second.left + it->second.width >= need.x + need.w &&
                       it->second.top + it->second.height >= need.y + need.h;
    if (!holds) {
        if (!p.document) p.document = ReadSvg(p.file);
        if (!p.document) {
            Failed(p, resourcePath, "its root tag cannot be read");
            return {};
        }
        int l = left, t = top, r = left + width, b = top + height;
        if (it == p.tiles.end() && raster.exact && raster.fresh && shows.w > 0 && shows.h > 0) {
            l = shows.x;
            t = shows.y;
            r = shows.x + shows.w;
            b = shows.y + shows.h;
        }
        if (!renderer_ && it == p.tiles.end()) {  // made with the others, on a few threads
            for (const Noted& n : noted_)
                if (n.picture == &p && n.key == key) return {};
            noted_.push_back({&p, key, raster, l, t, r - l, b - t});
            return {};
        }
        if (it == p.tiles.end()) LetGoOfOtherSizes(p.tiles, &raster);
        if (it != p.tiles.end()) {  // widened: what it held and what shows now
            l = std::min(l, it->second.left);
            t = std::min(t, it->second.top);
            r = std::max(r, it->second.left + it->second.width);
            b = std::max(b, it->second.top + it->second.height);
            Drop(p.tiles, it);
        }
        SDL_Surface* part =
            RasteriseSvgPart(*p.document, raster.width, raster.height, l, t, r - l, b - t);
        if (!part) {
            Failed(p, resourcePath, IMG_GetError());
            return {};
        }
        it = Keep(p.tiles, key, TileEntry(part, OpaqueBox(part), l, t, r - l, b - t));
    }
    const Entry& entry = it->second;
    if (!Ready(p, resourcePath, it->second)) return {};
    return {entry.texture, entry.texture ? nullptr : entry.runs.get(),
            entry.left,    entry.top,
            entry.width,   entry.height,
            entry.opaque,  entry.solid};
}

void PictureCache::RasteriseNotedTiles() {
    // Each tile becomes runs on the thread that rasterised it: the pixels held at once are a
    // tile's on each thread, not the whole first frame's.
    std::vector<std::optional<Entry>> made(noted_.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < noted_.size();) {
            const Noted& n = noted_[i];
            SDL_Surface* part = RasteriseSvgPart(*n.picture->document, n.raster.width,
                                                 n.raster.height, n.left, n.top, n.width, n.height);
            if (part) made[i] = TileEntry(part, OpaqueBox(part), n.left, n.top, n.width, n.height);
        }
    };
    const size_t helpers =
        std::min<size_t>(noted_.size() / 2, std::max(1u, std::thread::hardware_concurrency()) - 1);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < std::min<size_t>(helpers, kMostRasterThreads); ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    for (size_t i = 0; i < noted_.size(); ++i) {
        const Noted& n = noted_[i];
        if (!made[i]) continue;  // drawn later, made then (or failing then, with its message)
        Keep(n.picture->tiles, n.key, std::move(*made[i]));
    }
    noted_.clear();
}

void PictureCache::Listed(const std::string& resourcePath) {
    if (!resourcePath.empty()) Know(resourcePath).listed = frame_;
}

void PictureCache::Trim() {
    if (bytes_ <= budget_) return;
    for (auto& [path, picture] : pictures_) {
        if (picture.listed == frame_) continue;
        while (!picture.textures.empty()) Drop(picture.textures, picture.textures.begin());
        while (!picture.exact.empty()) Drop(picture.exact, picture.exact.begin());
        while (!picture.tiles.empty()) Drop(picture.tiles, picture.tiles.begin());
    }
}

void PictureCache::EndFrame() {
    ++frame_;
    if (bytes_ <= budget_) return;
    // The least recently drawn first; what the last frames drew stays.
    std::vector<std::pair<int64_t, std::function<void()>>> old;
    auto consider = [&](auto& map) {
        for (auto it = map.begin(); it != map.end(); ++it)
            if (frame_ - it->second.lastUsed > kKeepFrames)
                old.push_back({it->second.lastUsed, [this, &map, it] { Drop(map, it); }});
    };
    for (auto& [path, picture] : pictures_) {
        consider(picture.textures);
        consider(picture.exact);
        consider(picture.tiles);
    }
    std::stable_sort(old.begin(), old.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [used, drop] : old) {
        if (bytes_ <= budget_) break;
        drop();
    }
}

}  // namespace frontend
