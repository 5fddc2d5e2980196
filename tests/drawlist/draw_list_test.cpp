// The frame's draw list, which both front ends draw: what it holds for small code-built scenes.
// The view is 540 × 960 and the camera shows 19.2 units across its height, so a world unit is 50
// pixels.
#include "app/drawlist/draw_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "tests/support/scratch_dir.h"

using namespace engine;
using drawlist::DrawList;
using drawlist::Item;
namespace fs = std::filesystem;

namespace {

constexpr float kW = 540, kH = 960;

struct DrawListTest : ::testing::Test {
    testsupport::ScratchDir scratch{"drawlist"};
    fs::path assets = scratch.path();
    World world;
    drawlist::Builder builder{world};
    DrawList list;

    void SetUp() override {
        GetLog().Clear();
        Svg("t/square", 100, 100, "");
        // A panel with 20-unit corners for nine-slicing.
        Svg("t/panel", 100, 100, " data-slice=\"20\"");
        world.resources().SetRoot(assets.string());
        world.SetScreenSize({kW, kH});
        Object* cam = world.CreateObject("Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize = 9.6f;
    }
    void Svg(const std::string& name, int w, int h, const std::string& attributes) {
        fs::path file = assets / "art" / (name + ".svg");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w
                            << "\" height=\"" << h << "\"" << attributes << "><rect width=\"" << w
                            << "\" height=\"" << h << "\" fill=\"#FFF\"/></svg>\n";
    }
    SpriteRenderer* Sprite(const std::string& picture, Vec2 at) {
        Object* o = world.CreateObject(picture);
        o->SetPosition(at);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = picture;
        return s;
    }
    // The view at `view` of an output `output` pixels large.
    void Build(Rect view = {0, 0, kW, kH}, Vec2 output = {kW, kH}) {
        world.Step(1 / 60.0f);
        builder.Build(list, view, output);
    }
};

// Equal frames have equal digests; a sprite moved by a pixel, or a view moved in the output,
// changes it.
TEST_F(DrawListTest, TheDigestFollowsWhatIsDrawn) {
    SpriteRenderer* s = Sprite("t/square", {0, 0});
    Build();
    uint64_t first = drawlist::Digest(list);
    Build();
    EXPECT_EQ(drawlist::Digest(list), first);
    s->gameObject()->SetPosition({0.02f, 0});  // one pixel
    Build();
    uint64_t moved = drawlist::Digest(list);
    EXPECT_NE(moved, first);
    Build({10, 0, kW, kH}, {kW + 20, kH});
    EXPECT_NE(drawlist::Digest(list), moved);
}

// In a wider output the world goes on past the view's edges, placed by the view; what lies off
// the output is left out.
TEST_F(DrawListTest, SpritesPastTheViewAreKeptAndOffTheOutputLeftOut) {
    Sprite("t/square", {0, 0});
    Sprite("t/square", {-7, 0});   // 350 px left of the centre: past the view, inside the output
    Sprite("t/square", {-30, 0});  // off the output altogether
    Build({300, 0, kW, kH}, {kW + 600, kH});
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.view.x, 300);
    EXPECT_FLOAT_EQ(list.items[0].quad.center.x, 300 + kW / 2);
    EXPECT_FLOAT_EQ(list.items[0].quad.center.y, kH / 2);
    EXPECT_FLOAT_EQ(list.items[1].quad.center.x, 300 + kW / 2 - 350);
    for (const Item& i : list.items) EXPECT_EQ(i.clip, -1);
}

// A stretched sliced picture is nine pieces whose edges fall on whole pixels and meet exactly,
// the corners at the lesser axis' scale.
TEST_F(DrawListTest, AStretchedSlicedPictureIsNinePiecesOnWholePixels) {
    SpriteRenderer* s = Sprite("t/panel", {0.013f, 0.007f});
    s->gameObject()->SetLocalScale({4.1f, 1.3f, 1});
    Build();
    ASSERT_EQ(list.items.size(), 9u);
    float left = 1e9, right = -1e9, top = 1e9, bottom = -1e9, area = 0;
    for (const Item& i : list.items) {
        Rect b = i.quad.Bounds();
        for (float e : {b.x, b.y, b.x + b.width, b.y + b.height}) EXPECT_FLOAT_EQ(e, std::round(e));
        left = std::min(left, b.x), right = std::max(right, b.x + b.width);
        top = std::min(top, b.y), bottom = std::max(bottom, b.y + b.height);
        area += b.width * b.height;
        EXPECT_EQ(i.rasterSize.y, list.items[0].rasterSize.y);  // one raster for every piece
    }
    EXPECT_FLOAT_EQ(area, (right - left) * (bottom - top));  // no gap, no overlap
    // The top left corner: the picture's first fifth each way, drawn at the lesser scale.
    const Item& corner = list.items[0];
    EXPECT_FLOAT_EQ(corner.u1, 0.2f);
    EXPECT_FLOAT_EQ(corner.v1, 0.2f);
    EXPECT_NEAR(corner.quad.Width(), corner.quad.Height(), 1.0f);
}

}  // namespace
