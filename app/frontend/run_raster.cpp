#include "app/frontend/run_raster.h"

#include <algorithm>
#include <cstring>

namespace frontend {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Shorter stretches of one value stay inside a literal run: a repeated run of two costs as much
// as two literal pixels, and breaking a literal run costs a header.
constexpr int kShortestRepeat = 3;
// Rows blended through SDL at a time: a band of a tile's width is 128 KB.
constexpr int kBandRows = 64;

Uint32* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                     static_cast<size_t>(y) * s->pitch);
}

Uint32 SwapRedAndBlue(Uint32 v) {
    return (v & 0xFF00FF00u) | (v >> 16 & 0xFFu) | (v & 0xFFu) << 16;
}

// Whether SDL copies a surface of `format` onto `target` word for word (SDL_BlitCopy): the same
// format, no blending, no modulation.
bool PlainCopy(const SDL_Surface* target, Uint32 format, SDL_BlendMode mode, SDL_Color mod) {
    return target->format->format == format && mode == SDL_BLENDMODE_NONE &&
           (mod.r & mod.g & mod.b & mod.a) == 255;
}

// `n` copies of `v` from `at`, sixteen bytes a store; the last stores of a run overlap the ones
// before them rather than going a pixel at a time.
void Fill(Uint32* at, int n, Uint32 v) {
    using Four = Uint32 __attribute__((vector_size(16)));
    const Four four = {v, v, v, v};
    auto put = [&four](Uint32* to) { std::memcpy(to, &four, 16); };
    if (n >= 8) {
        Uint32* const end = at + n;
        for (; at + 8 <= end; at += 8) {
            put(at);
            put(at + 4);
        }
        if (at < end) {
            put(end - 8);
            put(end - 4);
        }
    } else if (n >= 4) {
        put(at);
        put(at + n - 4);
    } else {
        for (; n > 0; --n) *at++ = v;
    }
}

// Whether SDL blends a surface of `format` onto `target` with the per-pixel alpha blitter whose
// arithmetic Blend repeats: ARGB8888 onto the window's RGB888, blended, unmodulated.
bool PixelBlend(const SDL_Surface* target, Uint32 format, SDL_BlendMode mode, SDL_Color mod) {
    return target->format->format == SDL_PIXELFORMAT_RGB888 && format == SDL_PIXELFORMAT_ARGB8888 &&
           mode == SDL_BLENDMODE_BLEND && (mod.r & mod.g & mod.b & mod.a) == 255;
}

// That blitter's pixel: nothing where the source is clear, the source pixel where it is
// opaque, else each channel weighted with >> 8 in place of / 255 (the
// unused byte as a channel of 255). The tests hold it to SDL_BlitSurface for every alpha,
// source and destination value.
Uint32 Blend(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const Uint32 b = 255 - a;
    auto channel = [&](int shift, Uint32 from) {
        return ((from * a >> 8) + ((d >> shift & 0xFFu) * b >> 8)) << shift;
    };
    return channel(0, s & 0xFFu) | channel(8, s >> 8 & 0xFFu) | channel(16, s >> 16 & 0xFFu) |
           channel(24, 255);
}

// A pixel's red, green and blue through a tint's tables; alpha (or the unused byte) kept.
Uint32 Tinted(Uint32 v, const Uint8* tint) {
    return (v & 0xFF000000u) | Uint32{tint[v >> 16 & 0xFFu]} << 16 |
           Uint32{tint[256 + (v >> 8 & 0xFFu)]} << 8 | tint[512 + (v & 0xFFu)];
}

}  // namespace

RunBand::~RunBand() { Release(); }

SDL_Surface* RunBand::Get(Uint32 format, int width, int rows) {
    if (surface_ &&
        (surface_->format->format != format || surface_->w < width || surface_->h < rows))
        Release();
    if (!surface_) surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, rows, 32, format);
    return surface_;
}

void RunBand::Release() {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

std::unique_ptr<RunRaster> RunRaster::Encode(SDL_Surface* surface, Uint32 format) {
    if (!surface || !surface->format || surface->format->BytesPerPixel != 4) return nullptr;
    const Uint32 from = surface->format->format;
    const bool swap = from == SDL_PIXELFORMAT_ABGR8888;
    // Without alpha only as pixels without alpha: the unused byte is no alpha.
    if (!swap && from != SDL_PIXELFORMAT_ARGB8888 &&
        !(from == SDL_PIXELFORMAT_RGB888 && format == SDL_PIXELFORMAT_RGB888))
        return nullptr;
    auto raster = std::make_unique<RunRaster>();
    raster->width_ = surface->w;
    raster->height_ = surface->h;
    raster->format_ = format;
    raster->rows_.reserve(static_cast<size_t>(surface->h));
    std::vector<Uint32> row(static_cast<size_t>(surface->w));
    std::vector<uint32_t>& out = raster->words_;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        const Uint32* in = Row(surface, y);  // read only
        for (int x = 0; x < surface->w; ++x) row[x] = swap ? SwapRedAndBlue(in[x]) : in[x];
        raster->rows_.push_back(static_cast<uint32_t>(out.size()));
        const int w = surface->w;
        // The length of the stretch of one value starting at `x`.
        auto same = [&](int x) {
            int end = x + 1;
            while (end < w && row[end] == row[x]) ++end;
            return end - x;
        };
        for (int x = 0; x < w;) {
            const int repeat = same(x);
            if (repeat >= kShortestRepeat) {
                out.push_back(static_cast<uint32_t>(repeat) << 1);
                out.push_back(row[x]);
                x += repeat;
                continue;
            }
            // A literal run, up to the next stretch long enough to repeat.
            int end = x + repeat;
            while (end < w) {
                const int next = same(end);
                if (next >= kShortestRepeat) break;
                end += next;
            }
            out.push_back(static_cast<uint32_t>(end - x) << 1 | 1u);
            out.insert(out.end(), row.begin() + x, row.begin() + end);
            x = end;
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    out.shrink_to_fit();
    return raster;
}

std::unique_ptr<RunRaster> RunRaster::Striped(int width, const std::vector<Uint32>& values,
                                              Uint32 format) {
    auto raster = std::make_unique<RunRaster>();
    raster->width_ = width;
    raster->height_ = static_cast<int>(values.size());
    raster->format_ = format;
    for (Uint32 v : values) {
        raster->rows_.push_back(static_cast<uint32_t>(raster->words_.size()));
        raster->words_.push_back(static_cast<uint32_t>(width) << 1);
        raster->words_.push_back(v);
    }
    return raster;
}

std::unique_ptr<RunRaster> RunRaster::Repeated(const Uint32* row, int width, int height,
                                               Uint32 format) {
    Surface one(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Uint32*>(row), width, 1, 32,
                                                   width * 4, format));
    if (!one) return nullptr;
    auto raster = Encode(one.get(), format);
    if (raster) raster->rows_.assign(static_cast<size_t>(height), 0);  // one row, shared
    if (raster) raster->height_ = height;
    return raster;
}

bool RunRaster::Append(const RunRaster& below) {
    if (below.width_ != width_ || below.format_ != format_) return false;
    const auto shift = static_cast<uint32_t>(words_.size());
    for (uint32_t start : below.rows_) rows_.push_back(start + shift);
    words_.insert(words_.end(), below.words_.begin(), below.words_.end());
    height_ += below.height_;
    return true;
}

bool RunRaster::OneValueARow(const SDL_Rect& part, std::vector<Uint32>& values) const {
    values.clear();
    for (int y = part.y; y < part.y + part.h; ++y) {
        // The run holding the part's left edge must be a repeated one reaching its right edge.
        const uint32_t* w = words_.data() + rows_[static_cast<size_t>(y)];
        int x = 0;
        for (;;) {
            const int length = static_cast<int>(*w >> 1);
            const bool literal = *w & 1u;
            if (x + length > part.x) {
                if (literal || x + length < part.x + part.w) return false;
                values.push_back(w[1]);
                break;
            }
            w += literal ? length + 1 : 2;
            x += length;
        }
    }
    return true;
}

bool RunRaster::RowsAlike(const SDL_Rect& part) const {
    std::vector<Uint32> first(static_cast<size_t>(part.w)), row(first.size());
    DecodeRow(part.y, part.x, part.x + part.w, first.data());
    for (int y = part.y + 1; y < part.y + part.h; ++y) {
        if (rows_[static_cast<size_t>(y)] == rows_[static_cast<size_t>(part.y)]) continue;
        DecodeRow(y, part.x, part.x + part.w, row.data());
        if (row != first) return false;
    }
    return true;
}

void RunRaster::TintTables(SDL_Color by, Uint8 (&tables)[3 * 256]) {
    for (int v = 0; v < 256; ++v) {
        tables[v] = Modulate(static_cast<Uint8>(v), by.r);
        tables[256 + v] = Modulate(static_cast<Uint8>(v), by.g);
        tables[512 + v] = Modulate(static_cast<Uint8>(v), by.b);
    }
}

void RunRaster::DecodeRow(int y, int x0, int x1, Uint32* out, const Uint8* tint) const {
    auto tinted = [tint](Uint32 v) { return Tinted(v, tint); };
    if (x0 >= x1) return;
    const uint32_t* w = words_.data() + rows_[static_cast<size_t>(y)];
    // 1. The runs wholly left of the part.
    int x = 0;
    for (;;) {
        const int length = static_cast<int>(*w >> 1);
        if (x + length > x0) break;
        w += *w & 1u ? length + 1 : 2;
        x += length;
    }
    // 2. The runs across it, the first and last cut to it.
    Uint32* at = out;
    for (int from = x0; from < x1;) {
        const uint32_t header = *w++;
        const int length = static_cast<int>(header >> 1);
        const int to = std::min(x + length, x1), n = to - from;
        if (!(header & 1u)) {
            Fill(at, n, tint ? tinted(*w) : *w);
            ++w;
        } else {
            const uint32_t* v = w + (from - x);
            if (tint)
                for (int i = 0; i < n; ++i) at[i] = tinted(v[i]);
            else
                std::memcpy(at, v, static_cast<size_t>(n) * 4);
            w += length;
        }
        at += n;
        x += length;
        from = to;
    }
}

void RunRaster::BlendRow(int y, int x0, int x1, Uint32* out, const Uint8* tint) const {
    const uint32_t* w = words_.data() + rows_[static_cast<size_t>(y)];
    int x = 0;
    while (x < x1) {
        const uint32_t header = *w++;
        const int length = static_cast<int>(header >> 1);
        const bool literal = header & 1u;
        const int from = std::max(x, x0), to = std::min(x + length, x1);
        Uint32* at = out + (from - x0);
        if (from < to && literal && tint) {
            for (int i = from; i < to; ++i, ++at) *at = Blend(Tinted(w[i - x], tint), *at);
        } else if (from < to && literal) {
            for (int i = from; i < to; ++i, ++at) *at = Blend(w[i - x], *at);
        } else if (from < to) {
            // One value along the run: a clear run is skipped, an opaque one is a fill.
            const Uint32 v = tint ? Tinted(*w, tint) : *w, alpha = v >> 24;
            if (alpha == 255)
                Fill(at, to - from, v);
            else if (alpha != 0)
                for (int i = from; i < to; ++i, ++at) *at = Blend(v, *at);
        }
        w += literal ? length : 1;
        x += length;
    }
}

SDL_Surface* RunRaster::Decode(const SDL_Rect& src) const {
    SDL_Rect whole{0, 0, width_, height_}, part;
    if (!SDL_IntersectRect(&src, &whole, &part)) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, format_);
    if (s) Write(s, part.x, part.y, part.x + part.w, part.y + part.h, 0, 0);
    return s;
}

void RunRaster::Write(SDL_Surface* target, int x0, int y0, int x1, int y1, int dx, int dy,
                      const Uint8* tint) const {
    const bool lock = SDL_MUSTLOCK(target);
    if (lock && SDL_LockSurface(target) != 0) return;
    for (int y = y0; y < y1; ++y) DecodeRow(y, x0, x1, Row(target, dy + y - y0) + dx, tint);
    if (lock) SDL_UnlockSurface(target);
}

void RunRaster::Draw(SDL_Surface* target, const SDL_Rect& src, int x, int y, SDL_BlendMode mode,
                     SDL_Color mod, RunBand& band, bool tintFirst) const {
    // 1. What of `src` lands inside the raster and the target's clip, as SDL's blit clips it.
    SDL_Rect part;
    const SDL_Rect whole{0, 0, width_, height_};
    if (!SDL_IntersectRect(&src, &whole, &part)) return;
    x += part.x - src.x;
    y += part.y - src.y;
    const SDL_Rect at{x, y, part.w, part.h};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&at, &target->clip_rect, &shown)) return;
    part = {part.x + shown.x - x, part.y + shown.y - y, shown.w, shown.h};
    // 2. A plain copy: the pixel values go down as they are, each repeated run as one fill.
    if (tintFirst && (mod.r & mod.g & mod.b) == 255) tintFirst = false;
    if (!tintFirst && PlainCopy(target, format_, mode, mod)) {
        Write(target, part.x, part.y, part.x + part.w, part.y + part.h, shown.x, shown.y);
        return;
    }
    // 3. Tinted first: the tint is worked out once a run, as SDL's modulating copy computes it.
    Uint8 tint[3 * 256];
    if (tintFirst) {
        TintTables(mod, tint);
        mod.r = mod.g = mod.b = 255;
    }
    const Uint8* tints = tintFirst ? tint : nullptr;
    // 4. A blend whose arithmetic is known, along the runs.
    if (PixelBlend(target, format_, mode, mod)) {
        const bool lock = SDL_MUSTLOCK(target);
        if (lock && SDL_LockSurface(target) != 0) return;
        for (int row = 0; row < part.h; ++row)
            BlendRow(part.y + row, part.x, part.x + part.w, Row(target, shown.y + row) + shown.x,
                     tints);
        if (lock) SDL_UnlockSurface(target);
        return;
    }
    // 5. Anything else SDL blends from a band of decoded rows, with the settings the texture
    // would have had: the same blitter, so the same pixels.
    SDL_Surface* scratch = band.Get(format_, part.w, kBandRows);
    if (!scratch) return;
    SDL_SetSurfaceBlendMode(scratch, mode);
    SDL_SetSurfaceColorMod(scratch, mod.r, mod.g, mod.b);
    SDL_SetSurfaceAlphaMod(scratch, mod.a);
    for (int top = 0; top < part.h; top += kBandRows) {
        const int rows = std::min(kBandRows, part.h - top);
        Write(scratch, part.x, part.y + top, part.x + part.w, part.y + top + rows, 0, 0, tints);
        SDL_Rect from{0, 0, part.w, rows}, to{shown.x, shown.y + top, part.w, rows};
        SDL_BlitSurface(scratch, &from, target, &to);
    }
}

}  // namespace frontend
