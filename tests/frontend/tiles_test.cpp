// Pictures larger than a tile drawn from tiles of their raster cut to what shows, and an opaque
// picture across the output hiding what lies under it. The screen is 540 × 960 and a world unit
// 50 pixels, as in draw_test.cpp.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/frontend/capture.h"
#include "app/frontend/draw.h"
#include "app/frontend/svg_part.h"
#include "app/frontend/view.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "tests/support/scratch_dir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kW = 540, kH = 960;

// Soft edges and a gradient, so that a seam or a shifted tile would show.
constexpr const char* kArt =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" "
    "viewBox=\"-20 -10 200 100\"><defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"1\" "
    "y2=\"1\"><stop offset=\"0\" stop-color=\"#204080\"/><stop offset=\"1\" "
    "stop-color=\"#E0C040\"/></linearGradient></defs><rect x=\"-20\" y=\"-10\" width=\"200\" "
    "height=\"100\" fill=\"url(#g)\"/><circle cx=\"60\" cy=\"40\" r=\"33.3\" fill=\"#FFFFFF\" "
    "fill-opacity=\"0.6\"/><path d=\"M-20 70 C 40 40, 100 100, 180 60 L 180 90 L -20 90 Z\" "
    "fill=\"#30A050\"/></svg>\n";

struct TilesTest : ::testing::Test {
    testsupport::ScratchDir scratch{"tiles"};
    World world;

    void SetUp() override {
        GetLog().Clear();
        fs::create_directories(scratch.path() / "art/t");
        std::ofstream(scratch.path() / "art/t/scene.svg") << kArt;
        std::ofstream(scratch.path() / "art/t/red.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
               "<rect width=\"100\" height=\"100\" fill=\"#FF0000\"/></svg>\n";
        world.resources().SetRoot(scratch.path().string());
        world.SetScreenSize({kW, kH});
        Object* cam = world.CreateObject("Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 9.6f;
    }
    SpriteRenderer* AddSprite(const std::string& picture, Vec2 at, Vec2 scale, int order) {
        Object* o = world.CreateObject(picture);
        o->SetPosition(at);
        o->SetLocalScale({scale.x, scale.y, 1});
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = picture;
        s->order = order;
        return s;
    }
    frontend::Picture Frame() {
        frontend::Picture p;
        std::string error;
        EXPECT_TRUE(frontend::RenderFrame(world, kW, kH, p, error)) << error;
        return p;
    }
};

int Differing(const frontend::Picture& a, const frontend::Picture& b, int tolerance) {
    int n = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i)
        if (std::abs(a.rgba[i] - b.rgba[i]) > tolerance) ++n;
    return n;
}

// Tiles put together are the whole raster: a part is rasterised through a view box of its own,
// which must neither shift nor scale it.
TEST(SvgPartTest, PartsPutTogetherAreTheWholeRaster) {
    testsupport::ScratchDir scratch{"svg-part"};
    const fs::path file = scratch.path() / "scene.svg";
    std::ofstream(file) << kArt;
    auto svg = frontend::ReadSvg(file.string());
    ASSERT_TRUE(svg);
    EXPECT_FLOAT_EQ(svg->boxX, -20);
    EXPECT_FLOAT_EQ(svg->boxWidth, 200);
    const int w = 700, h = 350;
    SDL_Surface* whole = frontend::RasteriseSvgPart(*svg, w, h, 0, 0, w, h);
    ASSERT_NE(whole, nullptr);
    ASSERT_EQ(whole->w, w);
    int worst = 0;
    for (int top = 0; top < h; top += 128)
        for (int left = 0; left < w; left += 256) {
            const int pw = std::min(256, w - left), ph = std::min(128, h - top);
            SDL_Surface* part = frontend::RasteriseSvgPart(*svg, w, h, left, top, pw, ph);
            ASSERT_NE(part, nullptr);
            ASSERT_EQ(part->w, pw);
            ASSERT_EQ(part->h, ph);
            for (int y = 0; y < ph; ++y)
                for (int x = 0; x < pw; ++x) {
                    const auto* a =
                        static_cast<const Uint8*>(part->pixels) + y * part->pitch + x * 4;
                    const auto* b = static_cast<const Uint8*>(whole->pixels) +
                                    (top + y) * whole->pitch + (left + x) * 4;
                    for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(a[c] - b[c]));
                }
            SDL_FreeSurface(part);
        }
    SDL_FreeSurface(whole);
    EXPECT_LE(worst, 3);  // the rasteriser's rounding at soft edges, no more
}

// A large raster is made a band of rows at a time, framed as the whole raster the rasteriser
// would make of the file: one scale on both axes (the smaller of the box asked for), its size
// rounded up. Asked for a box of another shape than the picture's, a band framed on the box
// instead would be stretched across and its edges shifted by up to a pixel.
TEST(SvgPartTest, BandsPutTogetherAreTheRasteriserOwnWholeRaster) {
    testsupport::ScratchDir scratch{"svg-bands"};
    const fs::path file = scratch.path() / "scene.svg";
    std::ofstream(file) << kArt;
    auto svg = frontend::ReadSvg(file.string());
    ASSERT_TRUE(svg);
    EXPECT_FLOAT_EQ(svg->width, 200);
    struct Ask {
        int width, height;
    };
    for (const Ask ask : {Ask{701, 349}, Ask{700, 351}, Ask{433, 217}}) {
        SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
        ASSERT_NE(rw, nullptr);
        SDL_Surface* whole = IMG_LoadSizedSVG_RW(rw, ask.width, ask.height);
        SDL_RWclose(rw);
        ASSERT_NE(whole, nullptr);
        int w = 0, h = 0;
        ASSERT_TRUE(frontend::WholeSize(*svg, ask.width, ask.height, w, h));
        EXPECT_EQ(w, whole->w);
        EXPECT_EQ(h, whole->h);
        int worst = 0, differing = 0;
        for (int top = 0; top < h; top += 64) {
            const int rows = std::min(64, h - top);
            SDL_Surface* band = frontend::RasteriseSvgRows(*svg, ask.width, ask.height, top, rows);
            ASSERT_NE(band, nullptr);
            ASSERT_EQ(band->w, w);
            ASSERT_EQ(band->h, rows);
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < w; ++x) {
                    const auto* a =
                        static_cast<const Uint8*>(band->pixels) + y * band->pitch + x * 4;
                    const auto* b =
                        static_cast<const Uint8*>(whole->pixels) + (top + y) * whole->pitch + x * 4;
                    int d = 0;
                    for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(a[c] - b[c]));
                    worst = std::max(worst, d);
                    differing += d > 0;
                }
            SDL_FreeSurface(band);
        }
        SDL_FreeSurface(whole);
        // Rounding only: an edge lying on one of the rasteriser's five sub-rows of a pixel (the
        // last row of 433 × 217, half covered) may fall on either side of it, a fifth of full.
        EXPECT_LE(worst, 255 / 5 + 1) << ask.width << "x" << ask.height;
        EXPECT_LE(differing, w + w * h / 1000) << ask.width << "x" << ask.height;
    }
}

// The opaque box of a tile is copied without blending, so it must hold only fully opaque pixels;
// the largest such box is taken, however the opaque pixels lie.
TEST(SvgPartTest, OpaqueBoxIsTheLargestFullyOpaqueRectangle) {
    struct Case {
        const char* what;
        std::vector<const char*> rows;  // '#' opaque, '+' nearly opaque, '.' clear
        SDL_Rect box;
    };
    const Case cases[] = {
        {"all opaque", {"####", "####", "####"}, {0, 0, 4, 3}},
        {"all clear", {"....", "...."}, {0, 0, 0, 0}},
        {"a card's soft rim", {".##.", "####", "####", ".##."}, {0, 1, 4, 2}},
        {"an L: the larger arm", {"##....", "##....", "##....", "######"}, {0, 0, 2, 4}},
        {"a nearly opaque pixel is not opaque", {"###", "#+#", "###", "###"}, {0, 2, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int w = static_cast<int>(std::strlen(c.rows[0]));
        const int h = static_cast<int>(c.rows.size());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const char k = c.rows[static_cast<size_t>(y)][x];
                const Uint32 alpha = k == '#' ? 255 : k == '+' ? 254 : 0;
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                    alpha << 24 | 0x336699;
            }
        const SDL_Rect box = frontend::OpaqueBox(s);
        EXPECT_EQ(box.w * box.h, c.box.w * c.box.h);
        if (c.box.w * c.box.h > 0) {
            EXPECT_EQ(box.x, c.box.x);
            EXPECT_EQ(box.y, c.box.y);
            EXPECT_EQ(box.w, c.box.w);
            EXPECT_EQ(box.h, c.box.h);
        }
        SDL_FreeSurface(s);
    }
}

// 60 × 30 units drawn: 3,000 × 1,500 pixels, of which the screen shows a fraction. Only that
// fraction (to the next tile grid line) is rasterised, and it draws what a whole raster would.
TEST_F(TilesTest, AHugePictureIsRasterisedOnlyWhereItShows) {
    AddSprite("t/scene", {3, -2}, {30, 30}, 0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        frontend::FrameRenderer frame(renderer, world);
        frame.Draw(frontend::GameView(kW, kH));
        SDL_RenderFlush(renderer);
        EXPECT_GT(frame.pictures().Bytes(), 0u);
        EXPECT_LE(frame.pictures().Bytes(), size_t{kW + 128} * (kH + 128) * 4);
    }
    // The same part from a whole raster at the drawn size.
    auto svg = frontend::ReadSvg((scratch.path() / "art/t/scene.svg").string());
    ASSERT_TRUE(svg);
    SDL_Surface* whole = frontend::RasteriseSvgPart(*svg, 3000, 1500, 0, 0, 3000, 1500);
    ASSERT_NE(whole, nullptr);
    // The picture's centre is 3 units right of and 2 below the screen's: its top left at
    // (270 + 150 - 1500, 480 + 100 - 750).
    const int ox = 270 + 150 - 1500, oy = 480 + 100 - 750;
    int worst = 0;
    for (int y = 0; y < kH; y += 7)
        for (int x = 0; x < kW; x += 7) {
            const auto* a = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
            const auto* b =
                static_cast<const Uint8*>(whole->pixels) + (y - oy) * whole->pitch + (x - ox) * 4;
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a[c] - b[c]));
        }
    EXPECT_LE(worst, 2);
    SDL_FreeSurface(whole);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// A huge opaque picture across the lower part of the screen hides the sprites under it, which are
// then drawn only above it: the frame is the one drawn with everything under it drawn whole (an
// alpha of 0.9999 draws the same bytes but is not taken as a cover), pixel for pixel.
TEST_F(TilesTest, WhatAnOpaqueCoverHidesIsNotDrawnAndTheFrameIsTheSame) {
    AddSprite("t/red", {0, -2}, {2, 2}, 0);  // 100 px square across the cover's top edge
    AddSprite("t/red", {-3, 6}, {1, 1}, 1);  // above it
    SpriteRenderer* cover = AddSprite("t/scene", {0, -17}, {30, 30}, 2);  // top edge at y 580
    SpriteRenderer* over = AddSprite("t/red", {4, -6}, {1, 1}, 3);        // on the cover
    over->color = {1, 1, 1, 0.5f};
    const frontend::Picture culled = Frame();
    cover->color.a = 0.9999f;
    const frontend::Picture whole = Frame();
    ASSERT_EQ(culled.rgba.size(), whole.rgba.size());
    EXPECT_EQ(Differing(culled, whole, 0), 0);
    // The red square shows above the cover's edge and not below it.
    EXPECT_EQ(culled.At(270, 560)[0], 255);
    EXPECT_NE(culled.At(270, 600), (std::array<uint8_t, 4>{255, 0, 0, 255}));
}

}  // namespace

// SDL's software renderer on a surface handed over draws its pictures from runs; without it, from
// textures. Every way the front end copies a picture (tiles of a large backdrop, a sliced panel
// stretched with a flat middle, a tinted picture once it is drawn at its own size, a
// translucent one, a turned one, a mirrored one, one reaching past the screen's edge) gives the
// same frames, on the window's pixel format and on a screenshot's.
TEST_F(TilesTest, RunsDrawTheFramesTexturesDraw) {
    std::ofstream(scratch.path() / "art/t/panel.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" data-slice=\"20\" width=\"100\" "
           "height=\"80\"><rect x=\"2\" y=\"4\" width=\"96\" height=\"74\" rx=\"12\" "
           "fill=\"#000000\" fill-opacity=\"0.2\"/><rect x=\"4\" y=\"2\" width=\"92\" "
           "height=\"72\" rx=\"10\" fill=\"#FFFFFF\"/><rect x=\"4\" y=\"14\" width=\"92\" "
           "height=\"3\" fill=\"#2E9B78\"/></svg>\n";
    AddSprite("t/scene", {1, -3}, {14, 14}, 0);
    AddSprite("t/panel", {0, 2}, {7, 4}, 1);
    AddSprite("t/scene", {-1, 6}, {1.5f, 1.5f}, 2)->color = {0.8f, 0.5f, 0.3f, 1};
    AddSprite("t/scene", {2.5f, 6}, {1.7f, 1.7f}, 3)->color = {1, 1, 1, 0.6f};
    AddSprite("t/red", {-3, -6}, {0.9f, 0.9f}, 4)->gameObject()->SetRotation(30);
    AddSprite("t/scene", {3, -7}, {1.1f, 1.1f}, 5)->flipX = true;
    AddSprite("t/scene", {5.2f, 0}, {1.5f, 1.5f}, 6);
    // Strings: opaque, half clear, and reaching past the output's edge.
    Object* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    struct Words {
        const char* text;
        Vec2 at;
        Color color;
    };
    for (const Words w : {Words{"Spring", {0, 300}, {1, 1, 1, 1}},
                          Words{"Winter", {-100, -400}, {0.2f, 0.3f, 0.9f, 0.5f}},
                          Words{"Autumn leaves", {-520, 800}, {1, 0.8f, 0.1f, 1}}}) {
        Object* o = world.CreateObject(w.text, canvas);
        o->SetPosition(w.at);
        o->AddComponent<UIRect>()->size = {600, 160};
        auto* text = o->AddComponent<Text>();
        text->text = w.text;
        text->fontSize = 80;
        text->color = w.color;
    }
    world.Step(0);
    const frontend::View view = frontend::GameView(kW, kH);
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGBA32}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        auto frames = [&](bool runs) {
            std::vector<std::vector<Uint8>> out;
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
            {
                frontend::FrameRenderer frame(renderer, world, runs ? surface : nullptr);
                // Past half a second of frames: pictures drawn still are rasterised at their
                // drawn size, and the tinted one is tinted as a copy from the frame after.
                for (int i = 0; i < 34; ++i) {
                    frame.Draw(view);
                    SDL_RenderFlush(renderer);
                    const auto* p = static_cast<const Uint8*>(surface->pixels);
                    out.emplace_back(p, p + static_cast<size_t>(surface->pitch) * kH);
                }
            }
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(surface);
            return out;
        };
        const auto textures = frames(false), runs = frames(true);
        for (size_t i = 0; i < textures.size(); ++i)
            EXPECT_TRUE(textures[i] == runs[i]) << "frame " << i;
    }
}
