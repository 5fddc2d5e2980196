// Rasters held as runs: they decode to the pixels they were made from, and drawing them gives
// exactly what SDL_BlitSurface of those pixels gives, for every copy the front end makes of
// them. The blend RunRaster works out itself is checked against SDL for every source alpha,
// source value and destination value.
#include "app/frontend/run_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using frontend::RunBand;
using frontend::RunRaster;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface Make(int w, int h, Uint32 format) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
}

Uint32& At(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                     static_cast<size_t>(y) * s->pitch)[x];
}

// A picture as the game's art is: long runs of one value (flat fills, clear margins), short
// runs of two, and stretches where every pixel differs (soft edges), over every alpha.
Surface Art(int w, int h, Uint32 format, bool opaque) {
    Surface s = Make(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint32 v;
            if (x < w / 4)
                v = 0x00000000u;  // clear
            else if (x < w / 2)
                v = 0xFF3080C0u + static_cast<Uint32>(y / 7);  // flat, changing down the rows
            else if (x % 5 < 2)
                v = 0x80E0A040u;  // runs of two
            else
                v = static_cast<Uint32>(x * 2654435761u ^ y * 40503u);  // every pixel its own
            At(s.get(), x, y) = opaque ? v | 0xFF000000u : v;
        }
    return s;
}

// What lies under a copy: every value, the unused byte varied too.
Surface Under(int w, int h, Uint32 format) {
    Surface s = Make(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) At(s.get(), x, y) = static_cast<Uint32>(x * 97 + y * 40503u);
    return s;
}

bool Same(SDL_Surface* a, SDL_Surface* b, std::string& where) {
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (At(a, x, y) != At(b, x, y)) {
                char line[120];
                std::snprintf(line, sizeof line, "(%d, %d): %08x, SDL %08x", x, y, At(a, x, y),
                              At(b, x, y));
                where = line;
                return false;
            }
    return true;
}

TEST(RunRasterTest, DecodesToThePixelsItWasMadeFrom) {
    for (int w : {1, 2, 3, 7, 64, 517}) {
        Surface art = Art(w, 5, SDL_PIXELFORMAT_ARGB8888, false);
        auto runs = RunRaster::Encode(art.get(), SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(runs);
        Surface back(runs->Decode({0, 0, w, 5}));
        ASSERT_TRUE(back);
        std::string where;
        EXPECT_TRUE(Same(back.get(), art.get(), where)) << w << " wide, at " << where;
        // A part starting inside a run.
        std::vector<Uint32> row(static_cast<size_t>(w));
        runs->DecodeRow(3, w / 3, w, row.data());
        for (int x = w / 3; x < w; ++x) EXPECT_EQ(row[x - w / 3], At(art.get(), x, 3));
    }
    // Repeated runs of every length a fill handles its own way.
    Surface steps = Make(300, 1, SDL_PIXELFORMAT_RGB888);
    for (int x = 0, length = 3, value = 0; x < 300; x += length++, ++value)
        for (int i = x; i < std::min(300, x + length); ++i)
            At(steps.get(), i, 0) = 0xFF000000u | value;
    auto stepRuns = RunRaster::Encode(steps.get(), SDL_PIXELFORMAT_RGB888);
    std::vector<Uint32> decoded(300);
    stepRuns->DecodeRow(0, 0, 300, decoded.data());
    for (int x = 0; x < 300; ++x) EXPECT_EQ(decoded[x], At(steps.get(), x, 0)) << x;
    // The rasteriser's byte order is read as the window's.
    Surface abgr = Make(1, 1, SDL_PIXELFORMAT_ABGR8888);
    At(abgr.get(), 0, 0) = 0x80112233u;
    auto runs = RunRaster::Encode(abgr.get(), SDL_PIXELFORMAT_ARGB8888);
    Uint32 pixel = 0;
    runs->DecodeRow(0, 0, 1, &pixel);
    EXPECT_EQ(pixel, 0x80332211u);
    EXPECT_FALSE(
        RunRaster::Encode(Make(1, 1, SDL_PIXELFORMAT_RGB565).get(), SDL_PIXELFORMAT_ARGB8888));
}

TEST(RunRasterTest, FlatArtTakesAFractionOfItsPixels) {
    Surface s = Make(512, 512, SDL_PIXELFORMAT_RGB888);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) At(s.get(), x, y) = x < 300 ? 0xFF102030u : 0xFF405060u;
    auto runs = RunRaster::Encode(s.get(), SDL_PIXELFORMAT_RGB888);
    EXPECT_LT(runs->bytes(), 512u * 512u * 4u / 50u);
}

// Every copy the front end makes of a raster (formats, blending, modulation), onto the
// surfaces it draws on (the window's, a screenshot's), placed part outside the target and
// clipped: the same pixels as SDL's blit of the decoded raster.
TEST(RunRasterTest, DrawsWhatSdlBlitsFromThePixels) {
    struct Copy {
        Uint32 format;
        bool opaque;
        SDL_BlendMode mode;
        SDL_Color mod;
    };
    const SDL_Color white{255, 255, 255, 255};
    const Copy copies[] = {
        {SDL_PIXELFORMAT_RGB888, true, SDL_BLENDMODE_NONE, white},
        {SDL_PIXELFORMAT_RGB888, true, SDL_BLENDMODE_BLEND, {255, 255, 255, 77}},
        {SDL_PIXELFORMAT_RGB888, true, SDL_BLENDMODE_BLEND, {255, 255, 255, 128}},
        {SDL_PIXELFORMAT_RGB888, true, SDL_BLENDMODE_BLEND, {200, 120, 40, 255}},
        {SDL_PIXELFORMAT_ARGB8888, false, SDL_BLENDMODE_BLEND, white},
        {SDL_PIXELFORMAT_ARGB8888, false, SDL_BLENDMODE_NONE, white},
        {SDL_PIXELFORMAT_ARGB8888, false, SDL_BLENDMODE_BLEND, {255, 255, 255, 77}},
        {SDL_PIXELFORMAT_ARGB8888, false, SDL_BLENDMODE_BLEND, {200, 120, 40, 255}},
        {SDL_PIXELFORMAT_ARGB8888, false, SDL_BLENDMODE_BLEND, {200, 120, 40, 99}},
    };
    const Uint32 targets[] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888,
                              SDL_PIXELFORMAT_ABGR8888};
    const SDL_Rect clips[] = {{0, 0, 200, 150}, {13, 21, 101, 77}};
    RunBand band;
    for (const Copy& c : copies)
        for (Uint32 targetFormat : targets)
            for (const SDL_Rect& clip : clips) {
                Surface art = Art(180, 150, c.format, c.opaque);
                auto runs = RunRaster::Encode(art.get(), c.format);
                ASSERT_TRUE(runs);
                Surface ours = Under(200, 150, targetFormat), sdl = Under(200, 150, targetFormat);
                SDL_SetClipRect(ours.get(), &clip);
                SDL_SetClipRect(sdl.get(), &clip);
                SDL_SetSurfaceBlendMode(art.get(), c.mode);
                SDL_SetSurfaceColorMod(art.get(), c.mod.r, c.mod.g, c.mod.b);
                SDL_SetSurfaceAlphaMod(art.get(), c.mod.a);
                // Reaching past the target's left and bottom, from inside the raster.
                const SDL_Rect src{7, 3, 170, 140};
                SDL_Rect to{-9, 20, 0, 0};
                runs->Draw(ours.get(), src, to.x, to.y, c.mode, c.mod, band);
                SDL_BlitSurface(art.get(), &src, sdl.get(), &to);
                std::string where;
                EXPECT_TRUE(Same(ours.get(), sdl.get(), where))
                    << SDL_GetPixelFormatName(c.format) << " onto "
                    << SDL_GetPixelFormatName(targetFormat) << ", blend " << c.mode << ", mod "
                    << int{c.mod.r} << "," << int{c.mod.g} << "," << int{c.mod.b} << ","
                    << int{c.mod.a} << ", clip " << clip.x << ": " << where;
            }
}

// The blend worked out along the runs (pixels with alpha onto the window's format), for every
// source alpha, every source channel value and every destination value: the raster's row holds
// 256 values at one alpha (clear and opaque ones in runs, the rest one by one), each drawn
// onto 256 rows of destination values.
TEST(RunRasterTest, BlendsAsSdlForEveryAlphaAndValue) {
    RunBand band;
    Surface sdl = Make(256, 256, SDL_PIXELFORMAT_RGB888);
    Surface ours = Make(256, 256, SDL_PIXELFORMAT_RGB888);
    Surface row = Make(256, 1, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(row.get(), SDL_BLENDMODE_BLEND);
    int wrong = 0;
    for (Uint32 alpha = 0; alpha < 256; ++alpha) {
        for (Uint32 x = 0; x < 256; ++x)  // each channel another value
            At(row.get(), static_cast<int>(x), 0) =
                alpha << 24 | x << 16 | (255 - x) << 8 | ((x * 37) & 0xFFu);
        auto runs = RunRaster::Encode(row.get(), SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                At(sdl.get(), x, y) = At(ours.get(), x, y) =
                    static_cast<Uint32>(y) * 0x010101u | static_cast<Uint32>(x ^ y) << 24;
        for (int y = 0; y < 256; ++y) {
            SDL_Rect to{0, y, 256, 1};
            SDL_BlitSurface(row.get(), nullptr, sdl.get(), &to);
            runs->Draw(ours.get(), {0, 0, 256, 1}, 0, y, SDL_BLENDMODE_BLEND, {255, 255, 255, 255},
                       band);
        }
        std::string where;
        if (!Same(ours.get(), sdl.get(), where) && ++wrong < 5)
            ADD_FAILURE() << "alpha " << alpha << " at " << where;
    }
    EXPECT_EQ(wrong, 0);
}

// Tinted as decoded, then blended: what SDL gives blending a copy it tinted itself (an
// unblended copy with colour modulation), whose arithmetic Modulate repeats for every value.
TEST(RunRasterTest, TintsFirstAsSdlsModulatingCopy) {
    Surface values = Make(256, 1, SDL_PIXELFORMAT_ARGB8888);
    Surface tinted = Make(256, 1, SDL_PIXELFORMAT_ARGB8888);
    for (Uint32 v = 0; v < 256; ++v) At(values.get(), static_cast<int>(v), 0) = 0xFF000000u | v;
    SDL_SetSurfaceBlendMode(values.get(), SDL_BLENDMODE_NONE);
    int wrong = 0;
    for (int by = 0; by < 256; ++by) {
        SDL_SetSurfaceColorMod(values.get(), 255, 255, static_cast<Uint8>(by));
        SDL_BlitSurface(values.get(), nullptr, tinted.get(), nullptr);
        for (int v = 0; v < 256; ++v)
            if ((At(tinted.get(), v, 0) & 0xFFu) !=
                RunRaster::Modulate(static_cast<Uint8>(v), static_cast<Uint8>(by)))
                ++wrong;
    }
    EXPECT_EQ(wrong, 0);

    const SDL_Color tint{200, 120, 40, 255};
    Surface art = Art(120, 40, SDL_PIXELFORMAT_ARGB8888, false);
    auto runs = RunRaster::Encode(art.get(), SDL_PIXELFORMAT_ARGB8888);
    Surface copy = Make(120, 40, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(art.get(), SDL_BLENDMODE_NONE);
    SDL_SetSurfaceColorMod(art.get(), tint.r, tint.g, tint.b);
    SDL_BlitSurface(art.get(), nullptr, copy.get(), nullptr);
    SDL_SetSurfaceBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ABGR8888}) {
        Surface ours = Under(120, 40, format), sdl = Under(120, 40, format);
        RunBand band;
        runs->Draw(ours.get(), {0, 0, 120, 40}, 0, 0, SDL_BLENDMODE_BLEND, tint, band, true);
        SDL_BlitSurface(copy.get(), nullptr, sdl.get(), nullptr);
        std::string where;
        EXPECT_TRUE(Same(ours.get(), sdl.get(), where)) << SDL_GetPixelFormatName(format) << where;
    }
}

}  // namespace
