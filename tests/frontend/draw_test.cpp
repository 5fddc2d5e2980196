// What the front end draws, read back as pixels from frames of small code-built scenes. The screen
// is 540 × 960 and the camera shows 19.2 units across its height, so a world unit is 50 pixels and
// a canvas unit half a pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/frontend/capture.h"
#include "app/frontend/draw.h"
#include "app/frontend/frontend.h"
#include "app/frontend/view.h"
#include "engine/camera.h"
#include "engine/fader.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "tests/support/scratch_dir.h"

using namespace engine;
using frontend::Picture;
namespace fs = std::filesystem;

namespace {

constexpr int kW = 540, kH = 960;
using Rgb = std::array<int, 3>;
constexpr Rgb kGrey{128, 128, 128}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0},
    kYellow{255, 255, 0};

void WriteSvg(const fs::path& file, int w, int h, const std::string& body) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w
                        << "\" height=\"" << h << "\" viewBox=\"0 0 " << w << " " << h << "\">"
                        << body << "</svg>\n";
}

struct DrawTest : ::testing::Test {
    testsupport::ScratchDir scratch{"front"};
    fs::path assets = scratch.path();
    World world;
    Camera* camera = nullptr;

    void SetUp() override {
        GetLog().Clear();
        WriteSvg(assets / "art/t/white.svg", 100, 100,
                 "<rect width=\"100\" height=\"100\" fill=\"#FFFFFF\"/>");
        WriteSvg(assets / "art/t/red.svg", 100, 100,
                 "<rect width=\"100\" height=\"100\" fill=\"#FF0000\"/>");
        WriteSvg(assets / "art/t/blue.svg", 100, 100,
                 "<rect width=\"100\" height=\"100\" fill=\"#0000FF\"/>");
        // Left half red, right half blue: shows turns and mirroring.
        WriteSvg(assets / "art/t/halves.svg", 200, 100,
                 "<rect width=\"100\" height=\"100\" fill=\"#FF0000\"/>"
                 "<rect x=\"100\" width=\"100\" height=\"100\" fill=\"#0000FF\"/>");
        world.resources().SetRoot(assets.string());
        world.SetScreenSize({kW, kH});
        Object* cam = world.CreateObject("Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 9.6f;
        camera->backgroundColor = {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
    }

    SpriteRenderer* AddSprite(const std::string& name, const std::string& picture, Vec2 at,
                              int order = 0, Object* parent = nullptr) {
        Object* o = world.CreateObject(name, parent);
        o->SetPosition(at);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = picture;
        s->order = order;
        return s;
    }

    Picture Frame() {
        Picture p;
        std::string error;
        EXPECT_TRUE(frontend::RenderFrame(world, kW, kH, p, error)) << error;
        return p;
    }
};

::testing::AssertionResult Near(const Picture& p, int x, int y, Rgb want, int tolerance = 4) {
    auto px = p.At(x, y);
    for (int i = 0; i < 3; ++i)
        if (std::abs(px[i] - want[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") is " << int(px[0]) << "," << int(px[1])
                   << "," << int(px[2]) << ", wanted " << want[0] << "," << want[1] << ","
                   << want[2];
    return ::testing::AssertionSuccess();
}

TEST_F(DrawTest, SpriteLandsWhereTheCameraPutsIt) {
    camera->gameObject()->SetPosition({1, -1});
    auto* s = AddSprite("Red", "t/red", {2, 3});
    s->gameObject()->SetLocalScale({2, 2, 1});
    Picture p = Frame();
    // (2, 3) seen from (1, -1): one unit right of the centre and four up; a 100-pixel square.
    EXPECT_TRUE(Near(p, 320, 280, kRed));
    EXPECT_TRUE(Near(p, 320 + 46, 280 - 46, kRed));
    EXPECT_TRUE(Near(p, 320 - 46, 280 + 46, kRed));
    EXPECT_TRUE(Near(p, 320 + 54, 280, kGrey));
    EXPECT_TRUE(Near(p, 320, 280 + 54, kGrey));
    EXPECT_TRUE(Near(p, 270, 480, kGrey));
    EXPECT_EQ(camera->WorldToScreenPoint({2, 3}).x, 320);  // the same mapping the game uses
}

TEST_F(DrawTest, SortingOrderFirstThenHierarchyOrder) {
    // Same place: the higher order wins whatever the hierarchy; equal orders, the later object.
    AddSprite("RedHigh", "t/red", {-3, 0}, 5);
    AddSprite("BlueLow", "t/blue", {-3, 0}, 1);
    AddSprite("BlueFirst", "t/blue", {3, 0}, 2);
    AddSprite("RedSecond", "t/red", {3, 0}, 2);
    Object* parent = world.CreateObject("Parent");
    AddSprite("BlueChild", "t/blue", {0, 5}, 0, parent);
    AddSprite("GreenLater", "t/white", {0, 5}, 0)->color = {0, 1, 0, 1};
    Picture p = Frame();
    EXPECT_TRUE(Near(p, 270 - 150, 480, kRed));
    EXPECT_TRUE(Near(p, 270 + 150, 480, kRed));
    EXPECT_TRUE(Near(p, 270, 480 - 250, kGreen));
}

// A stretched picture far larger than the screen: the part that shows is drawn, in proportion,
// and reaches every edge of the output.
TEST_F(DrawTest, AHugeStretchedPictureShowsItsPartInProportion) {
    // 80 × 40 units, 4,000 × 2,000 pixels: past the largest raster, so it is drawn stretched. Its
    // red half ends at its centre, 2 units right of the screen's: x 370.
    auto* s = AddSprite("Huge", "t/halves", {2, 0});
    s->gameObject()->SetLocalScale({40, 40, 1});
    Picture p = Frame();
    EXPECT_TRUE(Near(p, 366, 480, kRed));
    EXPECT_TRUE(Near(p, 374, 480, kBlue));
    for (int y : {0, kH - 1}) {
        EXPECT_TRUE(Near(p, 0, y, kRed));
        EXPECT_TRUE(Near(p, kW - 1, y, kBlue));
    }
}

struct TurnCase {
    const char* name;
    float rotation;
    Vec3 scale;
    bool flipX;
    Vec2 sampleA, sampleB;  // pixel offsets from the sprite's centre, SDL's y down
    Rgb colourA, colourB;
};

TEST_F(DrawTest, RotationScaleAndMirroringFollowTheTransform) {
    // The picture is 2 × 1 units (100 × 50 pixels): red on its left half, blue on its right.
    const TurnCase cases[] = {
        {"plain", 0, {1, 1, 1}, false, {-30, 0}, {30, 0}, kRed, kBlue},
        {"quarter turn: right half on top", 90, {1, 1, 1}, false, {0, 30}, {0, -30}, kRed, kBlue},
        {"half turn", 180, {1, 1, 1}, false, {-30, 0}, {30, 0}, kBlue, kRed},
        {"flipped", 0, {1, 1, 1}, true, {-30, 0}, {30, 0}, kBlue, kRed},
        {"mirrored by a negative scale", 0, {-1, 1, 1}, false, {-30, 0}, {30, 0}, kBlue, kRed},
        {"stretched", 0, {2, 1, 1}, false, {-90, 0}, {90, 0}, kRed, kBlue},
        {"squashed: nothing 20 px up", 0, {1, 0.5f, 1}, false, {-30, -20}, {-30, 0}, kGrey, kRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* s = AddSprite(c.name, "t/halves", {0, 0});
        s->gameObject()->SetRotation(c.rotation);
        s->gameObject()->SetLocalScale(c.scale);
        s->flipX = c.flipX;
        Picture p = Frame();
        EXPECT_TRUE(Near(p, 270 + int(c.sampleA.x), 480 + int(c.sampleA.y), c.colourA));
        EXPECT_TRUE(Near(p, 270 + int(c.sampleB.x), 480 + int(c.sampleB.y), c.colourB));
        world.Destroy(s->gameObject());
        world.Step(0);
    }
}

TEST_F(DrawTest, ColourTintsAndAlphaBlends) {
    AddSprite("Green", "t/white", {-3, 0})->color = {0, 1, 0, 1};
    AddSprite("HalfRed", "t/red", {3, 0})->color = {1, 1, 1, 0.5f};
    Picture p = Frame();
    EXPECT_TRUE(Near(p, 120, 480, kGreen));
    EXPECT_TRUE(Near(p, 420, 480, {191, 64, 64}));
}

TEST_F(DrawTest, PicturesAreRasterisedAtTheSizeTheyAreDrawn) {
    // A 10 × 5 pixel picture drawn 200 px wide: stretched from its own size, the edge between its
    // halves would blur across 20 px; rasterised at the drawn size it stays sharp.
    WriteSvg(assets / "art/t/tiny.svg", 10, 5,
             "<rect width=\"5\" height=\"5\" fill=\"#FF0000\"/>"
             "<rect x=\"5\" width=\"5\" height=\"5\" fill=\"#0000FF\"/>");
    AddSprite("Tiny", "t/tiny", {0, 0})->gameObject()->SetLocalScale({40, 40, 1});
    Picture p = Frame();
    EXPECT_TRUE(Near(p, 270 - 3, 480, kRed, 12));
    EXPECT_TRUE(Near(p, 270 + 3, 480, kBlue, 12));
    EXPECT_TRUE(Near(p, 270 - 97, 480, kRed));
    EXPECT_TRUE(Near(p, 270 - 103, 480, kGrey));
}

TEST_F(DrawTest, SlicedPicturesKeepTheirCornersWhenStretched) {
    // A 100 × 100 picture with a 20-pixel blue corner square and a declared 40-pixel border,
    // stretched to 8 × 2 units (400 × 100 px): the corner keeps its 20 px instead of growing to 80.
    fs::create_directories(assets / "art/t");
    std::ofstream(assets / "art/t/sliced.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" data-slice=\"40\" width=\"100\" "
           "height=\"100\"><rect width=\"100\" height=\"100\" fill=\"#FF0000\"/>"
           "<rect width=\"20\" height=\"20\" fill=\"#0000FF\"/></svg>\n";
    auto* s = AddSprite("Sliced", "t/sliced", {0, 0});
    s->size = {8, 2};
    Picture p = Frame();
    const int left = 270 - 200, top = 480 - 50;
    EXPECT_TRUE(Near(p, left + 5, top + 5, kBlue));
    EXPECT_TRUE(Near(p, left + 15, top + 15, kBlue));
    EXPECT_TRUE(Near(p, left + 40, top + 10, kRed));  // stretched whole, this would be blue
    EXPECT_TRUE(Near(p, left + 200, top + 50, kRed));
    EXPECT_TRUE(Near(p, left + 395, top + 95, kRed));
    EXPECT_TRUE(Near(p, left + 405, top + 50, kGrey));
}

TEST_F(DrawTest, SlicedPicturesLeaveNoSeamsAndFillWhereTheirBordersMeet) {
    // A red picture whose 50-pixel border is half its height (the borders meet in the middle),
    // drawn at fractional sizes and places over the grey background: every pixel well inside it is
    // red, with no seam between the pieces and no empty middle strip.
    fs::create_directories(assets / "art/t");
    std::ofstream(assets / "art/t/pill.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" data-slice=\"50\" width=\"300\" "
           "height=\"100\"><rect width=\"300\" height=\"100\" fill=\"#FF0000\"/></svg>\n";
    auto* s = AddSprite("Pill", "t/pill", {0.013f, -0.027f});
    for (Vec2 size : {Vec2{4.27f, 1.93f}, Vec2{7.31f, 2.61f}, Vec2{2.03f, 1.37f}}) {
        s->size = size;
        Picture p = Frame();
        int hw = static_cast<int>(size.x * 25) - 2, hh = static_cast<int>(size.y * 25) - 2;
        int grey = 0;
        for (int y = 480 - hh; y <= 480 + hh; ++y)
            for (int x = 270 - hw; x <= 270 + hw; ++x) grey += !Near(p, x, y, kRed, 40);
        EXPECT_EQ(grey, 0) << size.x << " x " << size.y;
    }
}

TEST_F(DrawTest, PngPicturesDrawAtTheirOwnSize) {
    // A 100 × 100 PNG made by the front end itself: another world's blue frame.
    World painter;
    Object* cam = painter.CreateObject("Camera");
    cam->AddComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
    fs::create_directories(assets / "art/t");
    std::string error;
    ASSERT_TRUE(
        frontend::SaveScreenshot(painter, (assets / "art/t/shot.png").string(), 100, 100, error))
        << error;
    AddSprite("Png", "t/shot", {-2, 0});  // one unit: 50 px
    Picture p = Frame();
    EXPECT_TRUE(Near(p, 170, 480, kBlue));
    EXPECT_TRUE(Near(p, 170 + 22, 480 - 22, kBlue));
    EXPECT_TRUE(Near(p, 170 + 28, 480, kGrey));
}

TEST_F(DrawTest, HiddenObjectsAreNotDrawn) {
    Object* parent = world.CreateObject("Parent");
    AddSprite("Child", "t/red", {0, 0}, 0, parent);
    AddSprite("Own", "t/red", {4, 0})->gameObject()->SetActive(false);
    parent->SetActive(false);
    Picture p = Frame();
    EXPECT_TRUE(Near(p, 270, 480, kGrey));
    EXPECT_TRUE(Near(p, 470, 480, kGrey));
}

struct CanvasTest : DrawTest {
    Object* canvas = nullptr;
    void SetUp() override {
        DrawTest::SetUp();
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    Object* Widget(const std::string& name, Object* parent, Vec2 at, Vec2 size) {
        Object* o = world.CreateObject(name, parent);
        o->SetPosition(at);
        o->AddComponent<UIRect>()->size = size;
        return o;
    }
    Image* Fill(Object* o, Color c, const std::string& picture = "") {
        auto* image = o->AddComponent<Image>();
        image->color = c;
        image->sprite = picture;
        return image;
    }
};

TEST_F(CanvasTest, ImagesSitAtTheirRectOverTheWorld) {
    AddSprite("Under", "t/red", {-3, 6}, 100);
    // Canvas (-300, 600) is 150 px left of the centre and 300 up: pixel (120, 180); 100 × 50 px.
    Fill(Widget("Blue", canvas, {-300, 600}, {200, 100}), {0, 0, 1, 1});
    Fill(Widget("Picture", canvas, {300, 0}, {200, 200}), {1, 1, 1, 1}, "t/red");
    Picture p = Frame();
    EXPECT_TRUE(Near(p, 120, 180, kBlue));
    EXPECT_TRUE(Near(p, 120 + 46, 180 + 22, kBlue));
    EXPECT_TRUE(Near(p, 120 + 54, 180, kGrey));
    EXPECT_TRUE(Near(p, 120, 180 + 28, kGrey));
    EXPECT_TRUE(Near(p, 420, 480, kRed));
    EXPECT_TRUE(Near(p, 420 + 54, 480, kGrey));
}

TEST_F(CanvasTest, PivotPlacesTheRect) {
    Object* o = Widget("Corner", canvas, {0, 0}, {200, 200});
    o->GetComponent<UIRect>()->pivot = {0, 1};  // the object is the rect's top-left corner
    Fill(o, {0, 0, 1, 1});
    Picture p = Frame();
    EXPECT_TRUE(Near(p, 270 + 50, 480 + 50, kBlue));
    EXPECT_TRUE(Near(p, 270 - 10, 480 + 50, kGrey));
    EXPECT_TRUE(Near(p, 270 + 50, 480 - 10, kGrey));
}

TEST_F(CanvasTest, MasksClipTheirContentAndNest) {
    // A 200 × 200 mask (100 px) round a 600 × 100 bar: only the middle of the bar shows.
    Object* mask = Widget("Mask", canvas, {0, 0}, {200, 200});
    mask->AddComponent<Mask>()->showMaskGraphic = false;
    Fill(mask, {1, 0, 0, 1});
    Fill(Widget("Bar", mask, {0, 0}, {600, 100}), {1, 1, 0, 1});
    // A rect mask inside another, offset: the content shows only where both overlap.
    Object* outer = Widget("Outer", canvas, {0, -600}, {400, 400});
    outer->AddComponent<RectMask>();
    Object* inner = Widget("Inner", outer, {200, -600}, {400, 400});
    inner->AddComponent<RectMask>();
    Fill(Widget("Content", inner, {0, -600}, {1000, 1000}), {0, 0, 1, 1});
    Picture p = Frame();
    EXPECT_TRUE(Near(p, 270, 480, kYellow));
    EXPECT_TRUE(Near(p, 270 + 46, 480, kYellow));
    EXPECT_TRUE(Near(p, 270 + 54, 480, kGrey));   // bar clipped
    EXPECT_TRUE(Near(p, 270, 480 + 40, kGrey));   // mask graphic hidden
    EXPECT_TRUE(Near(p, 270 + 50, 780, kBlue));   // inside both
    EXPECT_TRUE(Near(p, 270 - 50, 780, kGrey));   // inside the outer only
    EXPECT_TRUE(Near(p, 270 + 150, 780, kGrey));  // inside the inner only
}

TEST_F(CanvasTest, ScrollViewWindowClipsItsContent) {
    Object* view = Widget("Scroll", canvas, {0, 0}, {400, 400});
    auto* scroll = view->AddComponent<ScrollView>();
    Object* content = Widget("Content", view, {0, 0}, {400, 1600});
    Fill(content, {0, 1, 0, 1});
    scroll->content = content->GetComponent<UIRect>();
    Picture p = Frame();
    EXPECT_TRUE(Near(p, 270, 480 - 95, kGreen));
    EXPECT_TRUE(Near(p, 270, 480 - 105, kGrey));
    EXPECT_TRUE(Near(p, 270, 480 + 105, kGrey));
}

TEST_F(CanvasTest, HigherSortingOrderDrawsLater) {
    Object* top = world.CreateObject("Top");
    top->AddComponent<Canvas>()->sortingOrder = 2;
    Fill(Widget("Red", top, {0, 0}, {200, 200}), {1, 0, 0, 1});
    Fill(Widget("Blue", canvas, {0, 0}, {200, 200}), {0, 0, 1, 1});
    Picture p = Frame();
    EXPECT_TRUE(Near(p, 270, 480, kRed));
}

TEST_F(CanvasTest, ButtonsShadeTheirPictureWhenHeldOrOff) {
    Object* held = Widget("Held", canvas, {-300, 0}, {200, 200});
    Fill(held, {1, 1, 1, 1}, "t/white");
    held->AddComponent<Button>()->SetPressed(true);
    Object* off = Widget("Off", canvas, {300, 0}, {200, 200});
    Fill(off, {1, 1, 1, 1}, "t/white");
    off->AddComponent<Button>()->interactable = false;
    Picture p = Frame();
    EXPECT_TRUE(Near(p, 120, 480, {217, 217, 217}));
    EXPECT_TRUE(Near(p, 420, 480, {164, 164, 164}));  // 0.78 white at half opacity over grey
}

int BrightPixels(const Picture& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += p.At(x, y)[0] > 200;
    return n;
}

TEST_F(CanvasTest, TextAndLabelsAreDrawnInTheirBoxes) {
    Object* o = Widget("Text", canvas, {0, 600}, {800, 200});
    auto* text = o->AddComponent<Text>();
    text->text = "Level 12";
    text->fontSize = 96;
    text->color = {1, 1, 1, 1};
    world.Step(0);  // labels live for the frame after the step that drew them
    world.DrawLabel({10, 900, 300, 40, "Label"});
    Picture p = Frame();
    for (const auto& l : GetLog().Lines())
        if (l.text.find("no sans-serif font") != std::string::npos) GTEST_SKIP() << l.text;
    // The text box is 400 × 100 px round (270, 180): white glyphs inside, none beside it.
    EXPECT_GT(BrightPixels(p, 70, 130, 470, 230), 200);
    EXPECT_EQ(BrightPixels(p, 0, 0, 60, 130), 0);
    EXPECT_GT(BrightPixels(p, 10, 900, 310, 940), 50);
}

TEST_F(DrawTest, FaderOverlayCoversEverything) {
    AddSprite("Red", "t/red", {0, 0}, 100);
    Object* f = world.CreateObject("Fader");
    auto* fader = f->AddComponent<SceneFader>();
    world.Step(0);  // its start raises the overlay fully, to fade in from it
    ASSERT_EQ(fader->Alpha(), 1);
    Picture p = Frame();
    EXPECT_TRUE(Near(p, 270, 480, {33, 33, 33}));
    EXPECT_TRUE(Near(p, 10, 10, {33, 33, 33}));

    world.Step(0.5f);
    world.Step(0);
    float a = fader->Alpha();
    ASSERT_GT(a, 0.05f);
    ASSERT_LT(a, 0.95f);
    p = Frame();
    int want = static_cast<int>(std::lround(255 * (1 - a) + 33 * a));
    EXPECT_TRUE(Near(p, 270, 480, {want, int(std::lround(33 * a)), int(std::lround(33 * a))}, 5));
}

// A picture tinted alike frame after frame is copied from a tinted copy of it (SDL's software
// renderer blends while tinting several times slower): it draws what tinting it as it was copied
// drew, its soft rim included, to the rounding.
TEST_F(DrawTest, ATintHeldFrameAfterFrameDrawsWhatTintingAsItIsCopiedDrew) {
    WriteSvg(assets / "art/t/disc.svg", 100, 100,
             "<circle cx=\"50\" cy=\"50\" r=\"40\" fill=\"#FFFFFF\"/>");
    AddSprite("Disc", "t/disc", {0, 0})->color = {0.2f, 0.6f, 0.8f, 1};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    auto pixel = [&](int x, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                               y * surface->pitch)[x];
    };
    std::vector<Uint32> first;
    int worst = 0;
    {
        frontend::FrameRenderer frame(renderer, world);
        for (int i = 0; i < 3; ++i) {
            frame.Draw(frontend::GameView(kW, kH));
            SDL_RenderFlush(renderer);
            for (int y = 420; y < 540; ++y)
                for (int x = 210; x < 330; ++x) {
                    if (i == 0) {
                        first.push_back(pixel(x, y));
                        continue;
                    }
                    const Uint32 was = first[static_cast<size_t>((y - 420) * 120 + x - 210)];
                    for (int c = 0; c < 24; c += 8)
                        worst =
                            std::max(worst, std::abs(static_cast<int>((pixel(x, y) >> c) & 255) -
                                                     static_cast<int>((was >> c) & 255)));
                }
        }
    }
    EXPECT_EQ(pixel(270, 480) & 0xFFFFFF, 0x3399CCu);  // the tint, where the disc is solid
    EXPECT_LE(worst, 2);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST_F(DrawTest, MissingPictureIsLoggedAndSkipped) {
    AddSprite("Ghost", "t/none", {0, 0});
    Picture p = Frame();
    EXPECT_TRUE(Near(p, 270, 480, kGrey));
    int errors = 0;
    for (const auto& l : GetLog().Lines())
        errors += l.level == LogLevel::Error && l.text.find("t/none") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

TEST_F(DrawTest, ScreenshotWritesThePngThatTheFrameShows) {
    AddSprite("Red", "t/red", {1, 1});
    fs::path out = assets / "shot.png";
    std::string error;
    ASSERT_TRUE(frontend::SaveScreenshot(world, out.string(), kW, kH, error)) << error;
    Picture png, frame = Frame();
    ASSERT_TRUE(frontend::ReadPng(out.string(), png, error)) << error;
    ASSERT_EQ(png.width, kW);
    ASSERT_EQ(png.height, kH);
    EXPECT_EQ(png.rgba, frame.rgba);
    EXPECT_EQ(world.ScreenSize(), (Vec2{kW, kH}));  // the world's own size is put back
}

TEST_F(DrawTest, ScreenshotRefusesNonsense) {
    std::string error;
    EXPECT_FALSE(frontend::SaveScreenshot(world, (assets / "a.png").string(), 0, 100, error));
    EXPECT_NE(error.find("out of range"), std::string::npos);
    error.clear();
    EXPECT_FALSE(
        frontend::SaveScreenshot(world, (assets / "no/such/dir/a.png").string(), 10, 10, error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

}  // namespace
