// A picture the front end has drawn once is known: later frames ask the file system nothing about
// it. Shown by taking the files away after the first frame: every later frame must be the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "app/frontend/draw.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "tests/support/scratch_dir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kW = 540, kH = 960;  // 50 pixels to a world unit (see draw_test.cpp)

struct KnownPicturesTest : ::testing::Test {
    testsupport::ScratchDir scratch{"known"};
    fs::path assets = scratch.path();
    World world;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;

    void SetUp() override {
        GetLog().Clear();
        fs::create_directories(assets / "art/t");
        world.resources().SetRoot(assets.string());
        world.SetScreenSize({kW, kH});
        Object* cam = world.CreateObject("Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 9.6f;
        camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
        target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }

    uint32_t Pixel(int x, int y) const {
        return static_cast<const uint32_t*>(target->pixels)[y * target->pitch / 4 + x];
    }
};

TEST_F(KnownPicturesTest, LaterFramesDrawKnownPicturesWithoutTheirFiles) {
    // Plain, at its own size (2 × 1 units at 100 pixels to a unit), and sliced (a declared border, stretched to 8 × 2 units so that it is drawn in nine
    // pieces): a 20-pixel blue corner square on red.
    std::ofstream(assets / "art/t/sliced.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" data-slice=\"40\" width=\"100\" "
           "height=\"100\"><rect width=\"100\" height=\"100\" fill=\"#FF0000\"/>"
           "<rect width=\"20\" height=\"20\" fill=\"#0000FF\"/></svg>\n";
    std::ofstream(assets / "art/t/plain.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
           "<rect width=\"200\" height=\"100\" fill=\"#00FF00\"/></svg>\n";
    Object* sliced = world.CreateObject("Sliced");
    auto* s = sliced->AddComponent<SpriteRenderer>();
    s->sprite = "t/sliced";
    s->size = {8, 2};
    Object* plain = world.CreateObject("Plain");
    plain->SetPosition({0, 5});
    plain->AddComponent<SpriteRenderer>()->sprite = "t/plain";

    frontend::FrameRenderer frame(renderer, world);
    frame.Draw({0, 0, 540, 960});
    SDL_RenderFlush(renderer);
    const int corner[2] = {270 - 200 + 5, 480 - 50 + 5}, middle[2] = {270, 480},
              top[2] = {270 + 40, 230};
    const uint32_t before[3] = {Pixel(corner[0], corner[1]), Pixel(middle[0], middle[1]),
                                Pixel(top[0], top[1])};
    ASSERT_NE(before[0], before[1]);  // the blue corner and the red middle

    fs::remove_all(assets / "art");
    for (int i = 0; i < 3; ++i) {
        frame.Draw({0, 0, 540, 960});
        SDL_RenderFlush(renderer);
        EXPECT_EQ(Pixel(corner[0], corner[1]), before[0]) << "frame " << i;
        EXPECT_EQ(Pixel(middle[0], middle[1]), before[1]) << "frame " << i;
        EXPECT_EQ(Pixel(top[0], top[1]), before[2]) << "frame " << i;
    }
    EXPECT_TRUE(GetLog().Lines().empty()) << GetLog().Lines().front().text;
}

// The window prepares its first frame on a worker before the renderer exists: the pictures are
// rasterised then, and the frame drawn once the renderer is attached is the one drawn directly.
TEST_F(KnownPicturesTest, AFramePreparedBeforeItsRendererDrawsTheSame) {
    std::ofstream(assets / "art/t/plain.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
           "<rect width=\"200\" height=\"100\" fill=\"#00FF00\"/></svg>\n";
    world.CreateObject("Plain")->AddComponent<SpriteRenderer>()->sprite = "t/plain";
    const int inside[2] = {270 + 40, 480 - 20}, outside[2] = {270 + 60, 480};
    uint32_t direct[2];
    {
        frontend::FrameRenderer frame(renderer, world);
        frame.Draw({0, 0, kW, kH});
        SDL_RenderFlush(renderer);
        direct[0] = Pixel(inside[0], inside[1]);
        direct[1] = Pixel(outside[0], outside[1]);
    }
    ASSERT_NE(direct[0], direct[1]);
    SDL_FillRect(target, nullptr, 0);

    frontend::FrameRenderer frame(nullptr, world);
    std::thread([&] { frame.Prepare({0, 0, kW, kH}, {kW, kH}); }).join();
    EXPECT_EQ(frame.pictures().TextureCount(), 1u);
    fs::remove_all(assets / "art");  // drawn from what Prepare rasterised
    frame.Attach(renderer);
    frame.Draw({0, 0, kW, kH});
    SDL_RenderFlush(renderer);
    EXPECT_EQ(Pixel(inside[0], inside[1]), direct[0]);
    EXPECT_EQ(Pixel(outside[0], outside[1]), direct[1]);
    EXPECT_TRUE(GetLog().Lines().empty()) << GetLog().Lines().front().text;
}

}  // namespace
