/*
 * Checks how FixedCam keeps the visible width of an orthographic camera constant by adjusting its
 * height. It picks a half width once from the screen's height over width, 38 up to 1.58 and 28
 * above, and lets the height follow later changes of the screen. Each test steps a bare world,
 * since the component does its work during a step.
 */
#include "game/core/fixed_cam.h"

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/world.h"

namespace game {
namespace {

struct Screen {
    float w, h;
    float width;         // the half width chosen
    float orthographic;  // half the visible height
};

class FixedCamWidths : public ::testing::TestWithParam<Screen> {};

TEST_P(FixedCamWidths, ChoosesTheWidthByTheScreensShape) {
    const Screen& s = GetParam();
    engine::World world;
    world.SetScreenSize({s.w, s.h});
    engine::Object* o = world.CreateObject("Camera");
    auto* camera = o->AddComponent<engine::Camera>();
    auto* fixed = o->AddComponent<FixedCam>();
    world.Step(1.0f / 60);
    EXPECT_EQ(fixed->FixedCamera, camera);
    EXPECT_FLOAT_EQ(fixed->width, s.width);
    EXPECT_NEAR(fixed->aspectRatio, s.h / s.w, 1e-4);
    EXPECT_NEAR(camera->orthographicSize, s.orthographic, 0.05);
    // The visible width is twice the half width, whatever the height.
    EXPECT_NEAR(camera->orthographicSize * camera->Aspect() * 2, s.width * 2, 1e-3);
}

// The last number is the half width times h / w: 28 * 1920 / 1080 = 49.78, and 38 * 1580 / 1000 =
// 60.04.
INSTANTIATE_TEST_SUITE_P(Aspects, FixedCamWidths,
                         ::testing::Values(Screen{1080, 1920, 28, 49.78f},  // 1.78
                                           Screen{1000, 1580, 38, 60.04f},  // exactly 1.58: squat
                                           Screen{1080, 1710, 28, 44.33f},  // just above 1.58
                                           Screen{1536, 2048, 38, 50.67f},  // 1.33
                                           Screen{1080, 2400, 28, 62.22f}));

TEST(FixedCamTest, WidthIsChosenOnceAndTheHeightFollowsTheScreen) {
    engine::World world;
    world.SetScreenSize({1080, 1920});
    engine::Object* o = world.CreateObject("Camera");
    auto* camera = o->AddComponent<engine::Camera>();
    auto* fixed = o->AddComponent<FixedCam>();
    world.Step(1.0f / 60);
    // The new shape, 0.75, would choose 38 if the width were picked again. It stays 28, so the
    // height becomes 28 * 1080 / 1440 = 21.
    world.SetScreenSize({1440, 1080});  // turned to landscape
    world.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(fixed->width, 28);
    EXPECT_NEAR(camera->orthographicSize, 28 * 1080.0f / 1440, 1e-3);
}

TEST(FixedCamTest, WithoutACameraNothingHappens) {
    engine::World world;
    engine::Object* o = world.CreateObject("NoCamera");
    auto* fixed = o->AddComponent<FixedCam>();
    world.Step(1.0f / 60);
    // A second step covers the repeated height update as well as the start.
    world.Step(1.0f / 60);
    EXPECT_EQ(fixed->FixedCamera, nullptr);
}

}  // namespace
}  // namespace game
