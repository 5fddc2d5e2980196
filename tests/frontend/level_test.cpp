// The shipped first level drawn by the front end after a real headless run: the dot, its knob and
// the chrome sit where the scene puts them, a solved board stays in view while the completion
// backdrop slides in behind it, and then shows the completion screen.
// Positions come from the running scene itself, so moving a piece in the scene file moves the
// sampled pixels with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "app/frontend/capture.h"
#include "app/harness/runner.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "tests/support/scratch_dir.h"

using namespace engine;
using frontend::Picture;
namespace fs = std::filesystem;

namespace {

constexpr int kW = 540, kH = 960;

struct LevelFrameTest : ::testing::Test {
    testsupport::ScratchDir scratch{"front-level"};
    fs::path data = scratch / "data";
    std::unique_ptr<harness::ScriptRunner> runner;  // after the folder, so it goes first

    void TearDown() override { runner.reset(); }

    World& world() { return runner->session()->world(); }

    // Plays `script` headless and draws its last frame.
    Picture Play(const std::string& script) {
        harness::SessionOptions options;
        options.assets = SEASONS_SOURCE_DIR "/assets";
        options.dataDir = data.string();
        runner = std::make_unique<harness::ScriptRunner>(options);
        std::ostringstream out;
        EXPECT_EQ(runner->Run(script, out), 0) << out.str();
        Picture p;
        if (!runner->session()) return p;
        // The positions below map through the picture's size, as the frame does.
        world().SetScreenSize({kW, kH});
        std::string error;
        EXPECT_TRUE(frontend::RenderFrame(world(), kW, kH, p, error)) << error;
        return p;
    }

    Object* Must(const std::string& path) {
        Object* o = world().FindPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // Picture pixel of a world point, rows from the top.
    std::array<int, 2> WorldPixel(Vec2 p) {
        Vec2 s = world().MainCamera()->WorldToScreenPoint(p);
        return {static_cast<int>(s.x), static_cast<int>(kH - s.y)};
    }
    std::array<int, 2> CanvasPixel(Object* widget, Vec2 offset = {}) {
        Canvas* canvas = widget->GetComponentInParent<Canvas>();
        Vec2 s = canvas->CanvasToScreen(widget->Position().xy() + offset);
        return {static_cast<int>(s.x), static_cast<int>(kH - s.y)};
    }
};

bool Bright(std::array<uint8_t, 4> px) { return px[0] > 215 && px[1] > 215 && px[2] > 215; }
bool Dark(std::array<uint8_t, 4> px) { return px[0] < 110 && px[1] < 110 && px[2] < 110; }
std::string Show(std::array<uint8_t, 4> px) {
    return std::to_string(px[0]) + "," + std::to_string(px[1]) + "," + std::to_string(px[2]);
}

// Pixels within `radius` of a point whose test holds.
template <class F>
int Count(const Picture& p, std::array<int, 2> at, int rx, int ry, F&& test) {
    int n = 0;
    for (int y = at[1] - ry; y <= at[1] + ry; ++y)
        for (int x = at[0] - rx; x <= at[0] + rx; ++x) n += test(p.At(x, y));
    return n;
}

// World units. The art puts the dot's socket 2.25 above its centre (the dot is 10 across); the
// knob rests 2.25 below; the tile's body shows 3.5 to the side.
constexpr float kSocket = 2.25f;
constexpr float kBody = 3.5f;

TEST_F(LevelFrameTest, FirstLevelShowsTheDotTheKnobAndTheChrome) {
    Picture p = Play("start\nwait 1.5\nexpect scene Level1\n");
    ASSERT_GT(p.width, 0);
    Object* dot = Must("/Board/Dot1");
    Object* knob = Must("/Board/Dot1/Knob");
    ASSERT_TRUE(dot && knob);
    Color tint = dot->GetComponent<SpriteRenderer>()->color;
    Vec2 centre = dot->Position().xy();

    // The tile's body beside the slot shows the dot's colour.
    auto body =
        p.At(WorldPixel(centre + Vec2{kBody, 0})[0], WorldPixel(centre + Vec2{kBody, 0})[1]);
    EXPECT_NEAR(body[0], tint.r * 240, 30) << Show(body);
    EXPECT_NEAR(body[1], tint.g * 240, 30) << Show(body);
    EXPECT_NEAR(body[2], tint.b * 240, 30) << Show(body);
    // Off: the white knob at rest low on the tile, the socket above it an open dark hole.
    auto k = WorldPixel(knob->Position().xy());
    EXPECT_TRUE(Bright(p.At(k[0], k[1]))) << Show(p.At(k[0], k[1]));
    EXPECT_LT(knob->Position().y, centre.y);
    auto socket = WorldPixel(centre + Vec2{0, kSocket});
    EXPECT_GT(Count(p, socket, 6, 6, Dark), 100);

    // The chrome: the heading's dark letters, the restart button's blue face round its icon.
    Object* heading = Must("/Chrome/Heading");
    ASSERT_NE(heading, nullptr);
    auto* rect = heading->GetComponent<UIRect>();
    float scale = heading->GetComponentInParent<Canvas>()->ScaleFactor();
    int inkPixels = Count(p, CanvasPixel(heading), int(rect->size.x * scale / 2),
                          int(rect->size.y * scale / 2), Dark);
    EXPECT_GT(inkPixels, 100);
    Object* restart = Must("/Chrome/RestartButton");
    ASSERT_NE(restart, nullptr);
    auto face = CanvasPixel(restart, {-60, 0});
    auto px = p.At(face[0], face[1]);
    EXPECT_GT(px[2], px[0] + 60) << Show(px);
    auto icon = CanvasPixel(restart, {0, 0});
    EXPECT_GT(Count(p, icon, 20, 20, Bright), 50);
    // Nothing over the top half of the screen but the background and the heading.
    auto sky = p.At(kW / 2, kH / 4);
    EXPECT_FALSE(Dark(sky)) << Show(sky);
}

TEST_F(LevelFrameTest, ATappedDotSeatsItsKnobInTheSocket) {
    Picture p = Play("start\nwait 1.5\ntap /Board/Dot1\n");
    ASSERT_GT(p.width, 0);
    Object* dot = Must("/Board/Dot1");
    Object* knob = Must("/Board/Dot1/Knob");
    ASSERT_TRUE(dot && knob);
    Vec2 centre = dot->Position().xy();
    for (int i = 0; i < 600 && knob->Position().y < centre.y + kSocket - 0.01f; ++i)
        world().Step(1.0f / 60);
    ASSERT_NEAR(knob->Position().y, centre.y + kSocket, 0.01f);
    // The solve starts the completion screen; set it aside to see nothing but the board.
    for (const char* cover : {"/Chrome/Backdrop", "/Chrome/CompletePanel"})
        if (Object* o = Must(cover)) o->SetActive(false);
    std::string error;
    ASSERT_TRUE(frontend::RenderFrame(world(), kW, kH, p, error)) << error;
    auto socket = WorldPixel(centre + Vec2{0, kSocket});
    EXPECT_TRUE(Bright(p.At(socket[0], socket[1]))) << Show(p.At(socket[0], socket[1]));
    EXPECT_EQ(Count(p, socket, 6, 6, Dark), 0);
    // The rest spot below is empty now: the slot's tinted colour, not the white knob.
    auto rest = WorldPixel(centre - Vec2{0, kSocket});
    EXPECT_FALSE(Bright(p.At(rest[0], rest[1]))) << Show(p.At(rest[0], rest[1]));
}

TEST_F(LevelFrameTest, ASolvedBoardShowsTheCompletionScreen) {
    Picture p = Play(
        "start\nwait 1.5\ntap /Board/Dot1\nwait 4\nexpect active /Chrome/CompletePanel true\n");
    ASSERT_GT(p.width, 0);
    Object* dot = Must("/Board/Dot1");
    Object* panel = Must("/Chrome/CompletePanel");
    Object* next = Must("/Chrome/CompletePanel/NextButton");
    ASSERT_TRUE(dot && panel && next);
    // The panel has come over the board: the dot's colour is gone from its place.
    Color tint = dot->GetComponent<SpriteRenderer>()->color;
    auto at = WorldPixel(dot->Position().xy() + Vec2{kBody, 0});
    auto px = p.At(at[0], at[1]);
    float dr = px[0] - tint.r * 240, dg = px[1] - tint.g * 240, db = px[2] - tint.b * 240;
    EXPECT_GT(dr * dr + dg * dg + db * db, 60.0f * 60.0f) << Show(px);
    // The card is white round its title, the next button blue, its label light on it.
    auto card = CanvasPixel(panel, {-380, 0});
    EXPECT_TRUE(Bright(p.At(card[0], card[1]))) << Show(p.At(card[0], card[1]));
    auto button = CanvasPixel(next, {-200, 0});
    auto b = p.At(button[0], button[1]);
    EXPECT_GT(b[2], b[0] + 60) << Show(b);
    Object* title = Must("/Chrome/CompletePanel/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_GT(Count(p, CanvasPixel(title), 150, 30, Dark), 100);
}

TEST_F(LevelFrameTest, TheSolvedBoardStaysInViewHalfASecondAfterTheWinningTap) {
    Picture p = Play("start\nwait 1.5\ntap /Board/Dot1\nwait 0.5\nexpect store LevelReached 2\n");
    ASSERT_GT(p.width, 0);
    Object* dot = Must("/Board/Dot1");
    Object* panel = Must("/Chrome/CompletePanel");
    Object* backdrop = Must("/Chrome/Backdrop");
    ASSERT_TRUE(dot && panel && backdrop);
    EXPECT_FALSE(panel->ActiveInHierarchy());
    // The backdrop is on its way down, behind the board.
    EXPECT_LT(backdrop->Position().y, 100);
    Vec2 centre = dot->Position().xy();
    // The dot shows lit: its colour beside the slot, the knob seated in the socket.
    Color tint = dot->GetComponent<SpriteRenderer>()->color;
    auto body =
        p.At(WorldPixel(centre + Vec2{kBody, 0})[0], WorldPixel(centre + Vec2{kBody, 0})[1]);
    EXPECT_NEAR(body[0], tint.r * 240, 30) << Show(body);
    EXPECT_NEAR(body[1], tint.g * 240, 30) << Show(body);
    EXPECT_NEAR(body[2], tint.b * 240, 30) << Show(body);
    auto socket = WorldPixel(centre + Vec2{0, kSocket});
    EXPECT_TRUE(Bright(p.At(socket[0], socket[1]))) << Show(p.At(socket[0], socket[1]));
    EXPECT_EQ(Count(p, socket, 6, 6, Dark), 0);
}

TEST_F(LevelFrameTest, TheBackdropFillsAWideWindowEdgeToEdgeWhileItSlides) {
    Play("start\nwait 1.5\ntap /Board/Dot1\nwait 0.5\n");
    ASSERT_TRUE(runner->session());
    // At 1920 x 1080 the game's view is an 810-pixel column; the backdrop carries on to the edges.
    Picture wide;
    std::string error;
    ASSERT_TRUE(frontend::RenderFrame(world(), 1920, 1080, wide, error)) << error;
    Color bg = world().MainCamera()->backgroundColor;
    auto isBackground = [&](std::array<uint8_t, 4> px) {
        return std::abs(px[0] - bg.r * 255) < 4 && std::abs(px[1] - bg.g * 255) < 4 &&
               std::abs(px[2] - bg.b * 255) < 4;
    };
    // Every row the backdrop covers in the column it covers out to both edges, and it covers
    // most of the column by now.
    int covered = 0;
    for (int y = 0; y < 1080; y += 8) {
        bool inColumn = !isBackground(wide.At(600, y));
        covered += inColumn;
        if (!inColumn) continue;
        EXPECT_FALSE(isBackground(wide.At(0, y))) << "row " << y;
        EXPECT_FALSE(isBackground(wide.At(1919, y))) << "row " << y;
    }
    EXPECT_GT(covered, 1080 / 8 / 2);
}

}  // namespace
