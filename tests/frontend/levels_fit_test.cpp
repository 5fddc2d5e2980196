// Every built level fits every screen: each level runs headless in the game's view of a tall
// phone, a landscape monitor and a squat tablet, is drawn at that size, and every piece's shape
// must lie inside the view (so inside the picture, and never under the window's edge).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>

#include "app/frontend/capture.h"
#include "app/frontend/view.h"
#include "app/harness/runner.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/shapes.h"
#include "game/core/progress.h"

using namespace engine;

namespace {

struct Size {
    int w, h;
};

// World points that outline a shape: a circle's rim at 32 points, a box's corners, a polygon's.
std::vector<Vec2> Outline(const Shape2D& shape) {
    std::vector<Vec2> local;
    if (auto* c = dynamic_cast<const CircleShape*>(&shape)) {
        for (int i = 0; i < 32; ++i) {
            float a = 2 * 3.14159265f * i / 32;
            local.push_back(shape.offset + Vec2{std::cos(a), std::sin(a)} * c->radius);
        }
    } else if (auto* b = dynamic_cast<const BoxShape*>(&shape)) {
        for (Vec2 k : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}})
            local.push_back(shape.offset + Vec2{k.x * b->size.x / 2, k.y * b->size.y / 2});
    } else if (auto* p = dynamic_cast<const PolygonShape*>(&shape)) {
        for (Vec2 q : p->points) local.push_back(shape.offset + q);
    }
    Affine2 m = shape.gameObject()->WorldMatrix();
    for (Vec2& v : local) v = m.Apply(v);
    return local;
}

class LevelsFit : public ::testing::TestWithParam<Size> {};

TEST_P(LevelsFit, EveryPieceOfEveryLevelLiesInsideTheView) {
    const Size size = GetParam();
    frontend::View view =
        frontend::GameView(static_cast<float>(size.w), static_cast<float>(size.h));
    harness::SessionOptions options;
    options.assets = SEASONS_SOURCE_DIR "/assets";
    options.persist = false;
    options.screenSize = {view.width, view.height};

    // The levels of the build list, gaps left out.
    std::vector<int> levels;
    {
        harness::Session probe(options);
        std::string error;
        ASSERT_TRUE(probe.Prepare(error)) << error;
        for (const std::string& scene : probe.world().BuildList())
            if (int n = game::progress::LevelNumber(scene)) levels.push_back(n);
    }
    ASSERT_FALSE(levels.empty());
    for (int n : levels) {
        SCOPED_TRACE("Level" + std::to_string(n) + " at " + std::to_string(size.w) + "x" +
                     std::to_string(size.h));
        harness::ScriptRunner runner(options);
        std::ostringstream out;
        std::string script = "set store LevelReached " + std::to_string(n) +
                             "\nstart\nframes 2\nexpect scene Level" + std::to_string(n) + "\n";
        ASSERT_EQ(runner.Run(script, out), 0) << out.str();
        World& world = runner.session()->world();
        frontend::Picture picture;
        std::string error;
        ASSERT_TRUE(frontend::RenderFrame(world, size.w, size.h, picture, error)) << error;
        ASSERT_EQ(picture.width, size.w);
        Camera* camera = world.MainCamera();
        ASSERT_NE(camera, nullptr);
        auto shapes = world.FindObjectsOfType<Shape2D>();
        EXPECT_FALSE(shapes.empty());
        for (Shape2D* shape : shapes) {
            for (Vec2 p : Outline(*shape)) {
                Vec2 s = camera->WorldToScreenPoint(p);
                EXPECT_TRUE(s.x >= 0 && s.x <= view.width && s.y >= 0 && s.y <= view.height)
                    << shape->gameObject()->Path() << ": (" << p.x << ", " << p.y
                    << ") is outside the view at (" << s.x << ", " << s.y << ") of " << view.width
                    << "x" << view.height;
            }
            // Something is drawn where the piece is: not the bare camera background.
            Vec2 c = camera->WorldToScreenPoint(shape->gameObject()->Position().xy());
            auto px = picture.At(static_cast<int>(view.x + c.x),
                                 static_cast<int>(view.y + view.height - c.y));
            Color bg = camera->backgroundColor;
            EXPECT_FALSE(std::abs(px[0] - bg.r * 255) < 3 && std::abs(px[1] - bg.g * 255) < 3 &&
                         std::abs(px[2] - bg.b * 255) < 3)
                << shape->gameObject()->Path() << " is not drawn";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelsFit,
                         ::testing::Values(Size{1080, 2400}, Size{1920, 1080}, Size{1536, 2048}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });

}  // namespace
