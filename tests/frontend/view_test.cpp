// The game's view in a window of any shape: never wider than 3:4 nor taller than 9:21, centred,
// with the world's backdrop drawn out to the window's edges and the interface inside the view.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/frontend/capture.h"
#include "app/frontend/input_feed.h"
#include "app/frontend/view.h"
#include "engine/camera.h"
#include "engine/fader.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "tests/support/scratch_dir.h"

using namespace engine;
using frontend::GameView;
using frontend::View;
namespace fs = std::filesystem;

namespace {

struct ViewCase {
    float w, h;
    View want;
};

TEST(GameView, ClampsTheShapeAndCentresIt) {
    const ViewCase cases[] = {
        {540, 960, {0, 0, 540, 960}},       // 9:16, a phone: the whole window
        {1080, 2400, {0, 0, 1080, 2400}},   // 9:20, a tall phone: still inside 9:21
        {1536, 2048, {0, 0, 1536, 2048}},   // 3:4 exactly
        {1920, 1080, {555, 0, 810, 1080}},  // landscape: a 3:4 column
        {1000, 1000, {125, 0, 750, 1000}},  // square
        {900, 2800, {0, 350, 900, 2100}},   // taller than 9:21: a 9:21 band
        {0, 100, {0, 0, 0, 100}},           // a window with no size stays as it is
    };
    for (const ViewCase& c : cases) {
        View v = GameView(c.w, c.h);
        EXPECT_FLOAT_EQ(v.x, c.want.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.width, c.want.width) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.height, c.want.height) << c.w << "x" << c.h;
    }
}

TEST(GameView, PointerPositionsAreTheViewsOwn) {
    Input input;
    frontend::InputFeed feed(input);
    // A 1920 × 1080 window at single density: the view is the column from x 555 to 1365.
    feed.SetSizes({1920, 1080}, {1920, 1080}, GameView(1920, 1080));
    feed.BeginFrame();
    feed.MouseDown(555 + 405, 1080 - 100);
    feed.EndFrame();
    EXPECT_EQ(input.PointerPosition(), (Vec2{405, 100}));
    // Beside the column: past the view's left edge.
    feed.MouseMove(100, 540);
    EXPECT_EQ(input.PointerPosition(), (Vec2{-455, 540}));
}

// A wide window: the grey camera background everywhere, a red world backdrop wider than the view
// reaching the window's edges, a blue canvas widget as wide as the reference screen inside the
// column, and a fader's overlay over the whole window.
struct WideWindowTest : ::testing::Test {
    testsupport::ScratchDir scratch{"view"};
    fs::path assets = scratch.path();
    World world;

    void SetUp() override {
        fs::create_directories(assets / "art/t");
        for (auto [name, fill] : {std::pair{"red", "#FF0000"}, std::pair{"blue", "#0000FF"}})
            std::ofstream(assets / "art/t" / (std::string(name) + ".svg"))
                << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" "
                   "viewBox=\"0 0 100 100\"><rect width=\"100\" height=\"100\" fill=\""
                << fill << "\"/></svg>\n";
        world.resources().SetRoot(assets.string());
        Object* cam = world.CreateObject("Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 10;
        camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
        // The backdrop: 100 units wide and 4 tall across the middle of the world.
        Object* backdrop = world.CreateObject("Backdrop");
        auto* s = backdrop->AddComponent<SpriteRenderer>();
        s->sprite = "t/red";
        s->size = {100, 4};
        Object* ui = world.CreateObject("Canvas");
        ui->AddComponent<Canvas>();
        Object* bar = world.CreateObject("Bar", ui);
        bar->SetLocalPosition({0, 600, 0});
        bar->AddComponent<UIRect>()->size = {1080, 100};
        bar->AddComponent<Image>()->sprite = "t/blue";
    }

    frontend::Picture Frame(int w, int h) {
        frontend::Picture p;
        std::string error;
        EXPECT_TRUE(frontend::RenderFrame(world, w, h, p, error)) << error;
        return p;
    }
};

bool Is(std::array<uint8_t, 4> px, int r, int g, int b) {
    return std::abs(px[0] - r) < 8 && std::abs(px[1] - g) < 8 && std::abs(px[2] - b) < 8;
}

TEST_F(WideWindowTest, TheBackdropReachesTheEdgesAndTheInterfaceStaysInTheColumn) {
    frontend::Picture p = Frame(1920, 1080);
    ASSERT_EQ(p.width, 1920);
    // The world's middle row is red from edge to edge; no bars beside the column.
    for (int x : {0, 300, 960, 1600, 1919}) EXPECT_TRUE(Is(p.At(x, 540), 255, 0, 0)) << x;
    // Above it the camera's background, in the column and beside it alike.
    EXPECT_TRUE(Is(p.At(10, 100), 128, 128, 128));
    EXPECT_TRUE(Is(p.At(960, 100), 128, 128, 128));
    // The canvas fits the 1080 × 1920 reference screen into the column's height (1080 / 1920 of a
    // unit a pixel): the bar is 607 pixels wide round the middle, 338 pixels above it.
    int row = 540 - 338;
    EXPECT_TRUE(Is(p.At(665, row), 0, 0, 255));
    EXPECT_TRUE(Is(p.At(1255, row), 0, 0, 255));
    EXPECT_TRUE(Is(p.At(645, row), 128, 128, 128));
    EXPECT_TRUE(Is(p.At(1275, row), 128, 128, 128));
    // The world maps through the view: its width is the column's after the frame, as before.
    EXPECT_EQ(world.ScreenSize(), (Vec2{1080, 1920}));
}

TEST_F(WideWindowTest, AFadeDarkensTheWholeWindow) {
    Object* fade = world.CreateObject("Fader");
    auto* fader = fade->AddComponent<SceneFader>();
    world.Step(1.0f / 60);  // faders start dark
    ASSERT_GT(fader->Alpha(), 0.99f);
    frontend::Picture p = Frame(1920, 1080);
    for (int x : {0, 960, 1919}) EXPECT_TRUE(Is(p.At(x, 100), 33, 33, 33)) << x;
}

TEST_F(WideWindowTest, ATallWindowShowsTheBackdropAboveAndBelowTheBand) {
    // 400 × 1600 is taller than 9:21: a 400 × 933 band in the middle. The backdrop, 4 of the
    // band's 20 units tall, sits across its middle; the bar stays inside the band.
    frontend::Picture p = Frame(400, 1600);
    EXPECT_TRUE(Is(p.At(200, 800), 255, 0, 0));
    EXPECT_TRUE(Is(p.At(200, 20), 128, 128, 128));
    EXPECT_TRUE(Is(p.At(200, 1580), 128, 128, 128));
    float scale = 400.0f / 1080;  // canvas units to pixels: the band's width fits the reference
    EXPECT_TRUE(Is(p.At(200, 800 - static_cast<int>(600 * scale)), 0, 0, 255));
}

}  // namespace
