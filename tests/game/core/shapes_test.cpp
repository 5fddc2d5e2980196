/*
 * Checks helpers shared by the game's pieces: an eased step towards a target, the same step
 * applied to a background object, a one-time completion signal and a pointer hit test. The first
 * is tested on plain numbers, the slide and the hit test in a world that supplies the frame time
 * and the camera.
 */
#include "game/core/shapes.h"

#include <gtest/gtest.h>

#include "engine/shapes.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

struct ApproachCase {
    float dt, speed;
    engine::Vec2 expected;
};

class Approach : public ::testing::TestWithParam<ApproachCase> {};

TEST_P(Approach, StepsAFractionOfTheWayClampedToTheTarget) {
    engine::Vec2 p = EasedApproach({0, 30}, {6, 0}, GetParam().dt, GetParam().speed);
    EXPECT_NEAR(p.x, GetParam().expected.x, 1e-5);
    EXPECT_NEAR(p.y, GetParam().expected.y, 1e-5);
}

// The fraction is dt × speed, limited to 1: 0.25 × 2 = 0.5 goes halfway from (0, 30) to (6, 0),
// which is (3, 15).
INSTANTIATE_TEST_SUITE_P(Table, Approach,
                         ::testing::Values(ApproachCase{1.0f / 60, 2, {0.2f, 29}},  // 1/30
                                           ApproachCase{0.25f, 2, {3, 15}},
                                           ApproachCase{0.5f, 2, {6, 0}},  // k reaches 1
                                           ApproachCase{3, 2, {6, 0}},     // clamped, no overshoot
                                           ApproachCase{0, 2, {0, 30}}));

TEST(SharedShapes, SlidingBackgroundMovesLocallyAndFlattensDepth) {
    testing::GameWorld g;
    engine::Object* parent = g.world.CreateObject("Piece");
    parent->SetLocalPosition({5, 5, 0});
    engine::Object* bg = g.world.CreateObject("Bg", parent);
    bg->SetLocalPosition({0, -1, 2});
    // Sets the frame time that the slide uses: 0.25 × 2 is half the way, so local y goes from -1
    // to 0. The parent's offset of 5 plays no part.
    g.Frame(0.25f);
    SlideBackground(bg, {0, 1}, 2);
    EXPECT_EQ(bg->LocalPosition(), (engine::Vec3{0, 0, 0}));
}

TEST(SharedShapes, CompletionWatchReportsOnlyTheFirstPass) {
    // The caller owns this flag; it is what lets the watch report a pass once.
    bool completed = false;
    EXPECT_FALSE(CompletionWatch(completed, false));
    EXPECT_TRUE(CompletionWatch(completed, true));
    EXPECT_FALSE(CompletionWatch(completed, true));
    EXPECT_FALSE(CompletionWatch(completed, false));
    EXPECT_TRUE(completed);  // never cleared
}

TEST(SharedShapes, HitTestGoesThroughTheMainCamera) {
    testing::GameWorld g;
    g.Load("Level1", [](engine::World& w) { testing::AddCamera(w); });
    engine::Object* piece = g.world.CreateObject("Piece");
    piece->SetLocalPosition({2, -3, 0});
    auto* box = piece->AddComponent<engine::BoxShape>();
    engine::Camera* cam = g.world.MainCamera();
    // 0.4 from the centre on both axes is inside the box; the later press at 0.6 is outside.
    g.world.input().PressPointer(cam->WorldToScreenPoint({2.4f, -3.4f}));
    EXPECT_TRUE(PointerHits(box));
    g.world.input().PressPointer(cam->WorldToScreenPoint({2.6f, -3}));
    EXPECT_FALSE(PointerHits(box));
    EXPECT_FALSE(PointerHits(nullptr));
}

}  // namespace
}  // namespace game
