/*
 * Drives buttons, masks, scroll views, scene faders, raw input and bound actions the way a running
 * game would, with pointer events and whole frames. Most UI tests queue a press, move or release
 * on the world's input, step a frame so that the components see it, and then read the click count
 * or the content's position. The fader tests count frames against the fade's speed and look at the
 * overlay's alpha and the active scene. Several tests destroy or replace an object part way
 * through, and step a frame so that it is really gone before going on.
 */
#include <gtest/gtest.h>

#include "engine/fader.h"
#include "engine/log.h"
#include "engine/scene/registry.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "tests/support/code_scenes.h"

using namespace engine;

namespace {

// The frame counts in the fader tests are worked out from this step: a fade at speed 2 takes 30
// frames, at speed 4 it takes 15.
constexpr float kFrame = 1.0f / 60;

// The order of the fields matters: canvas is created from world in its initialiser, so world must
// be declared first.
struct UiTest : ::testing::Test {
    World world;
    Object* canvas = world.CreateObject("Canvas");
    int clicks = 0;

    void SetUp() override {
        world.SetScreenSize({540, 960});  // half the reference: one canvas unit is half a pixel
        canvas->AddComponent<Canvas>();
    }
    // Position and size are in canvas units, with (0, 0) at the screen's centre, pixel (270, 480).
    // Without a parent the button goes straight under the canvas. Clicks on every button made here
    // add to the one counter.
    Button* MakeButton(const char* name, Vec2 at, Vec2 size, Object* parent = nullptr) {
        Object* o = world.CreateObject(name, parent ? parent : canvas);
        o->SetLocalPosition(at);
        o->AddComponent<UIRect>()->size = size;
        auto* b = o->AddComponent<Button>();
        b->onClick.Add([this] { ++clicks; });
        return b;
    }
    // Press and release fall in separate frames, as with a real tap, and each gets its own Step to
    // be handled in. Both points are in screen pixels.
    void Tap(Vec2 screen, Vec2 releaseAt) {
        world.input().PressPointer(screen);
        world.Step(kFrame);
        world.input().ReleasePointer(releaseAt);
        world.Step(kFrame);
    }
};

TEST_F(UiTest, CanvasScalesFromTheReferenceScreenAroundItsCentre) {
    Canvas* c = canvas->GetComponent<Canvas>();
    EXPECT_FLOAT_EQ(c->ScaleFactor(), 0.5f);
    // Canvas (540, -960) is halved to (270, -480) and added to the screen's centre (270, 480),
    // which gives (540, 0), the bottom right corner.
    Vec2 s = c->CanvasToScreen({540, -960});
    EXPECT_FLOAT_EQ(s.x, 540);
    EXPECT_FLOAT_EQ(s.y, 0);
    world.SetScreenSize({1000, 960});  // wider than tall-enough: height decides, centred
    // The scale is still 0.5, from the height, but the centre has moved to x = 500. The 270 pixels
    // right of it are 540 canvas units.
    Vec2 p = c->ScreenToCanvas({500 + 270, 480});
    EXPECT_FLOAT_EQ(p.x, 540);
    EXPECT_FLOAT_EQ(p.y, 0);
}

TEST_F(UiTest, ClickNeedsPressAndReleaseInsideAnInteractableButton) {
    Button* b = MakeButton("Play", {0, 0}, {200, 100});  // 100 × 50 pixels around (270, 480)
    Tap({300, 490}, {300, 490});
    EXPECT_EQ(clicks, 1);
    Tap({300, 490}, {10, 10});  // slid off before letting go
    EXPECT_EQ(clicks, 1);
    Tap({10, 10}, {300, 490});  // pressed elsewhere
    EXPECT_EQ(clicks, 1);
    b->interactable = false;
    // A button that is not interactable must refuse both ways in: the pointer, and a direct call
    // to Press.
    Tap({300, 490}, {300, 490});
    b->Press();
    EXPECT_EQ(clicks, 1);
    b->interactable = true;
    b->Press();
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, MasksClipPressesAndHiddenButtonsTakeNone) {
    Object* window = world.CreateObject("Window", canvas);
    window->AddComponent<UIRect>()->size = {100, 100};
    window->AddComponent<RectMask>();
    MakeButton("Half", {100, 0}, {200, 100}, window);  // spans canvas x 0..200; window ends at 50
    Tap({270 + 10, 480}, {270 + 10, 480});             // canvas x 20: inside both
    EXPECT_EQ(clicks, 1);
    Tap({270 + 60, 480}, {270 + 60, 480});  // canvas x 120: outside the window
    EXPECT_EQ(clicks, 1);
    // Only the window is hidden; the button's own flag stays on. The same tap that counted above
    // must now find nothing.
    window->SetActive(false);
    Tap({270 + 10, 480}, {270 + 10, 480});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ScrollViewPositionIsNormalisedAndClampedAlongItsAxes) {
    Object* view = world.CreateObject("Scroll", canvas);
    view->AddComponent<UIRect>()->size = {400, 400};
    auto* scroll = view->AddComponent<ScrollView>();
    Object* content = world.CreateObject("Content", view);
    auto* rect = content->AddComponent<UIRect>();
    rect->size = {400, 1400};
    rect->pivot = {0.5f, 1};  // hangs from the window's top edge
    // The content's top edge sits at 200, the top of a window 400 high. It is 1400 high, so it can
    // travel 1000 units, and the normalised position runs from 1 at the top to 0 after all 1000.
    content->SetLocalPosition({0, 200});
    scroll->content = rect;
    scroll->horizontal = false;
    scroll->movementType = MovementType::Clamped;

    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1);  // at the top
    // 500 of the 1000 units takes the position from 1 to 0.5. The 300 sideways is dropped because
    // horizontal is off.
    scroll->Drag({300, 500});                            // content up: towards the bottom
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0.5f);
    EXPECT_FLOAT_EQ(content->Position().x, 0);  // no horizontal scrolling
    // Far more than the 500 units left, so the clamp has to stop the content at its bottom edge.
    scroll->Drag({0, 5000});
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0);
    // 0.25 means three quarters of the way down: 750 units of travel on top of the starting 200.
    scroll->SetNormalizedPosition({0, 0.25f});
    EXPECT_NEAR(content->Position().y, 200 + 750, 1e-3);
}

TEST_F(UiTest, DraggingAScrollViewDoesNotClickTheButtonUnderIt) {
    Object* view = world.CreateObject("Scroll", canvas);
    view->AddComponent<UIRect>()->size = {1000, 1000};
    auto* scroll = view->AddComponent<ScrollView>();
    Object* content = world.CreateObject("Content", view);
    auto* rect = content->AddComponent<UIRect>();
    rect->size = {1000, 3000};
    scroll->content = rect;
    MakeButton("Item", {0, 0}, {300, 300}, content);
    world.input().PressPointer({270, 480});
    world.Step(kFrame);
    // The content moves with the pointer, so the button is still under it at release. Position
    // alone would make this a click; only the drag rules it out.
    world.input().MovePointer({270, 530});  // 50 pixels: 100 canvas units
    world.Step(kFrame);
    world.input().ReleasePointer({270, 530});
    world.Step(kFrame);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->Position().y, 100, 1e-3);
}

TEST(FaderTest, FadesInOnStartThenOutOverOneOverSpeedSecondsAndLoads) {
    enginetest::CodeScenes scenes;
    scenes.scenes["A"] = [](World& w) {
        w.NewObject("Fader")->AddComponent<SceneFader>()->speed = 2;
    };
    scenes.scenes["B"] = [](World& w) { w.NewObject("InB"); };
    World world;
    world.SetSceneProvider(&scenes);
    world.SetBuildList({"A", "B"});
    world.LoadSceneNow("A");
    auto* fader = world.FindObjectOfType<SceneFader>();
    world.Step(kFrame);
    EXPECT_GT(fader->Alpha(), 0.9f);
    // Fading in at speed 2 takes 30 frames. One has run and 31 more follow, so rounding in the
    // summed time cannot leave a trace of alpha.
    for (int i = 0; i < 31; ++i) world.Step(kFrame);
    EXPECT_FLOAT_EQ(fader->Alpha(), 0);
    fader->FadeTo("B");
    fader->FadeTo("B");          // a second request does not load twice
    world.time().timeScale = 0;  // fades run on unscaled time
    // 29 frames bring alpha to about 29 / 30, not yet opaque, so scene A must still be active. The
    // two steps below finish the fade and let the load happen.
    for (int i = 0; i < 29; ++i) world.Step(kFrame);
    EXPECT_EQ(world.ActiveScene().name, "A");
    EXPECT_GT(fader->Alpha(), 0.9f);
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(world.ActiveScene().name, "B");
}

TEST(FaderTest, FadingToAnUnknownSceneLiftsTheOverlayAgain) {
    World world;
    auto* fader = world.CreateObject("Fader")->AddComponent<SceneFader>();
    // Nowhere is not in the build list, so the load itself is refused once the fade is complete.
    world.SetBuildList({"A"});
    // Lets the opening fade finish first, so that the frames counted below belong to FadeTo alone.
    for (int i = 0; i < 70; ++i) world.Step(kFrame);
    fader->FadeTo("Nowhere");
    for (int i = 0; i < 61; ++i) world.Step(kFrame);
    EXPECT_GT(fader->Alpha(), 0.9f);  // faded out; the load was refused
    for (int i = 0; i < 62; ++i) world.Step(kFrame);
    EXPECT_FLOAT_EQ(fader->Alpha(), 0);
}

TEST(FaderTest, ASceneThatFailsToBuildLiftsTheOverlayAndLaterFadesStillWork) {
    enginetest::CodeScenes scenes;  // "Broken" is listed but cannot be built
    scenes.scenes["A"] = [](World& w) {
        w.NewObject("Fader")->AddComponent<SceneFader>()->speed = 4;
    };
    scenes.scenes["C"] = [](World& w) { w.NewObject("InC"); };
    World world;
    world.SetSceneProvider(&scenes);
    world.SetBuildList({"A", "Broken", "C"});
    world.LoadSceneNow("A");
    auto* fader = world.FindObjectOfType<SceneFader>();
    for (int i = 0; i < 20; ++i) world.Step(kFrame);
    // This name is in the build list, so unlike an unknown scene it gets as far as being built
    // before it fails.
    fader->FadeTo("Broken");
    // 15 frames out and 15 back in, with room to spare: the overlay must be clear again over the
    // scene that stayed.
    for (int i = 0; i < 40; ++i) world.Step(kFrame);
    EXPECT_EQ(world.ActiveScene().name, "A");
    EXPECT_FLOAT_EQ(fader->Alpha(), 0);
    // The failed request must be over and done with by now, or the fader would still be busy and
    // this one would go nowhere.
    fader->FadeTo("C");
    for (int i = 0; i < 20; ++i) world.Step(kFrame);
    EXPECT_EQ(world.ActiveScene().name, "C");
}

TEST(InputTest, EdgesLastOneFrameAndTouchesAge) {
    // No world owns this Input, so the test ends the frames itself.
    Input in;
    in.PressPointer({1, 2});
    in.ReleasePointer({3, 4});  // both in one frame
    // Both edges survive within the frame, so a tap shorter than a frame is not lost, though the
    // pointer is no longer held.
    EXPECT_TRUE(in.PointerDown());
    EXPECT_TRUE(in.PointerUp());
    EXPECT_FALSE(in.PointerHeld());
    in.EndFrame();
    EXPECT_FALSE(in.PointerDown());
    EXPECT_FALSE(in.PointerUp());
    in.SetTouches({{0, {5, 5}, TouchPhase::Began}, {1, {6, 6}, TouchPhase::Ended}});
    // Ending the frame drops the touch that ended and turns the one that began into a stationary
    // one.
    in.EndFrame();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Stationary);
    in.SetAxis("Horizontal", -1);
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), -1);
    EXPECT_EQ(in.GetAxisRaw("Vertical"), 0);
}

}  // namespace

namespace {

TEST(ActionTest, BoundActionToADestroyedTargetIsSkipped) {
    World world;
    // The action below names its component and method as strings, which are looked up in this
    // registry.
    engine::RegisterEngineComponents(world.registry());
    Object* target = world.CreateObject("Target");
    auto* fader = target->AddComponent<SceneFader>();
    (void)fader;
    ActionList list;
    list.Add(BoundAction{target, "SceneFader", "FadeTo", std::string("Nowhere")});
    world.Destroy(target);
    // Destroy only marks the target; the object is freed at the end of the frame, so the action is
    // invoked on one that is really gone.
    world.Step(1.0f / 60);
    // Cleared so that the single line expected below can only come from Invoke.
    GetLog().Clear();
    list.Invoke(world);
    ASSERT_EQ(GetLog().Lines().size(), 1u);
    EXPECT_NE(GetLog().Lines()[0].text.find("gone"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(UiTest, AButtonHiddenOrReplacedBetweenPressAndReleaseTakesNoClick) {
    Button* b = MakeButton("Close", {0, 0}, {200, 100});
    world.input().PressPointer({270, 480});
    world.Step(kFrame);
    b->gameObject()->SetActive(false);
    world.input().ReleasePointer({270, 480});
    world.Step(kFrame);
    EXPECT_EQ(clicks, 0);

    // Shown again, the button gets a new press, and this time it is destroyed before the release.
    b->gameObject()->SetActive(true);
    world.input().PressPointer({270, 480});
    world.Step(kFrame);
    world.Destroy(b->gameObject());
    // This step frees the button with the press still held. A press remembered by address alone
    // could then match the new button, which lies in the same place.
    world.Step(kFrame);
    MakeButton("Other", {0, 0}, {200, 100});  // may well reuse the freed address
    world.input().ReleasePointer({270, 480});
    world.Step(kFrame);
    EXPECT_EQ(clicks, 0);
}

}  // namespace

namespace {

TEST_F(UiTest, ScrollViewOutlivesItsContent) {
    Object* view = world.CreateObject("Scroll", canvas);
    view->AddComponent<UIRect>()->size = {400, 400};
    auto* scroll = view->AddComponent<ScrollView>();
    Object* content = world.CreateObject("Content", view);
    scroll->content = content->AddComponent<UIRect>();
    world.Destroy(content);
    // Frees the content while the scroll view still refers to it, which is the state the calls
    // below must cope with.
    world.Step(kFrame);
    scroll->Drag({0, 100});  // nothing left to move, and nothing freed is touched
    EXPECT_EQ(scroll->Content(), nullptr);
    EXPECT_EQ(scroll->NormalizedPosition().y, 0);
}

}  // namespace
