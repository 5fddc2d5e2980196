#include "game/puzzles/clocks/rotate_object.h"

#include <gtest/gtest.h>

#include "game/puzzles/clocks/dial.h"
#include "tests/game/puzzles/clocks/dial_world.h"

namespace game {
namespace {

using testing::GameWorld;

class RotateObjectTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { g.world.SetReverseOrder(GetParam()); }
    // `tell`: from the scene's second step on, Played("ClockTick") counts one-shots only and
    // Played("ClockTick:Play") the source's own playback.
    void Start(RotateObject::step system, float start = 0, bool popup = false, bool tell = false) {
        g.Load("Level30", [&](engine::World& w) {
            testing::AddLevelChrome(w);
            if (popup) w.NewObject("Help")->SetTag("Popup");
            dial = testing::AddDial(w, system, start);
            dial->onButtonUp.Add([this] { ++notified; });
        });
        if (tell) GameWorld::TellPlayFromOneShot();
        g.Frame();
    }
    void Turn(float degrees, bool release = true) {
        testing::TurnAround(g, dial->gameObject(), degrees, 2, release);
    }
    GameWorld g;
    RotateObject* dial = nullptr;
    int notified = 0;
};

TEST_P(RotateObjectTest, SceneStartTurnsToTheStartingPositionTicksAndLogs) {
    Start(RotateObject::step::Six, 120);
    EXPECT_FLOAT_EQ(dial->gameObject()->Rotation(), 240);
    EXPECT_GE(g.Played("ClockTick"), 1);
    EXPECT_EQ(GameWorld::LogCount("setted"), 1);
    EXPECT_EQ(notified, 0);
    EXPECT_FLOAT_EQ(dial->limitCounter, 30);  // until the first release
}

TEST_P(RotateObjectTest, ADragFollowsThePointerAndTheReleaseSnapsAndNotifies) {
    Start(RotateObject::step::Four);
    Turn(70, /*release=*/false);
    EXPECT_NEAR(dial->angleZ, 70, 0.01);
    EXPECT_TRUE(dial->isOverlap);
    testing::Release(g);
    EXPECT_FLOAT_EQ(dial->targetAngle, 90);
    EXPECT_FLOAT_EQ(dial->gameObject()->Rotation(), 270);
    EXPECT_FLOAT_EQ(dial->limitCounter, 90);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(GameWorld::LogCount("setted"), 2);
    EXPECT_FALSE(dial->isOverlap);
}

TEST_P(RotateObjectTest, ATapWithoutTurningIsAFullRelease) {
    Start(RotateObject::step::Six, 60);
    int ticks = g.Played("ClockTick");
    g.TapAt({0, 2});
    EXPECT_FLOAT_EQ(dial->targetAngle, 60);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(g.Played("ClockTick"), ticks + 1);
}

TEST_P(RotateObjectTest, ReleasingFarOutsideTheDialStillSnaps) {
    Start(RotateObject::step::Twelve);
    Turn(40, false);
    g.world.input().MovePointer(g.world.MainCamera()->WorldToScreenPoint({5, 9}));
    g.Frame();
    testing::Release(g);
    EXPECT_EQ(notified, 1);
    EXPECT_FLOAT_EQ(dial->targetAngle, SnapAngle(dial->angleZ, 12));
}

TEST_P(RotateObjectTest, ASlowTurnAcrossTwelveTicksAtTheCrossing) {
    Start(RotateObject::step::Twelve, 330);
    dial->limitCounter = 90;  // scene data: only the crossing can tick
    g.Seconds(0.2f);          // the start tick and its counter reset are over
    // Half a degree a frame clockwise from eleven o'clock, 35° in all: twelve is passed at the
    // 60th frame, where the world z jumps from 0 to nearly 360.
    engine::Camera* cam = g.world.MainCamera();
    auto at = [&](float cw) {
        float a = (90 - cw) * engine::kDegToRad;
        return cam->WorldToScreenPoint({2 * std::cos(a), 2 * std::sin(a)});
    };
    g.world.input().PressPointer(at(330));
    g.Frame();
    int before = g.Played("ClockTick");
    int crossed = -1;
    for (int i = 1; i <= 70; ++i) {
        g.world.input().MovePointer(at(330 + 0.5f * static_cast<float>(i)));
        g.Frame();
        if (crossed < 0 && g.Played("ClockTick") > before) crossed = i;
    }
    EXPECT_EQ(g.Played("ClockTick"), before + 1);
    EXPECT_GE(crossed, 59);
    EXPECT_LE(crossed, 61);
}

// The snap's tick is the source's own playback, the counter's a one-shot: at scene start the turn
// to the starting position is one of each (the counter hears the jump from a world z of 0), and
// every release adds one snap tick.
TEST_P(RotateObjectTest, TheSnapTickIsPlayedAndTheCountersTickIsAOneShot) {
    Start(RotateObject::step::Six, 120, false, /*tell=*/true);
    EXPECT_EQ(g.Played("ClockTick:Play"), 1);
    EXPECT_EQ(g.Played("ClockTick"), 1);
    g.Seconds(0.5f);
    EXPECT_EQ(g.Played("ClockTick:Play"), 1);
    g.TapAt({0, 2});
    EXPECT_EQ(g.Played("ClockTick:Play"), 2);
    EXPECT_EQ(g.Played("ClockTick"), 1);
}

// The counter ticks past its limit, strictly: a turn of exactly the step angle is silent, a hair
// more ticks. Turned by hand, between frames, so the degrees are exact.
TEST_P(RotateObjectTest, TheCounterTicksOnlyPastExactlyItsLimit) {
    Start(RotateObject::step::Twelve, 90, false, /*tell=*/true);
    g.Seconds(0.2f);  // the start's tick and counter reset are over
    int ticks = g.Played("ClockTick");
    engine::Object* o = dial->gameObject();
    o->SetEulerAngles({0, 0, 270 - 30});
    g.Frame();
    EXPECT_EQ(g.Played("ClockTick"), ticks);
    EXPECT_FLOAT_EQ(dial->counter, -30);
    o->SetEulerAngles({0, 0, 270 - 30.5f});
    g.Frame();
    EXPECT_EQ(g.Played("ClockTick"), ticks + 1);
    EXPECT_FLOAT_EQ(dial->counter, 0);
}

// 0.1 s after every snap the counter starts again from 0, however far the drag had counted.
TEST_P(RotateObjectTest, TheCounterIsClearedATenthAfterTheRelease) {
    Start(RotateObject::step::Twelve, 90);
    g.Seconds(0.2f);
    Turn(20);  // to 110, snapped to 120: 30 degrees counted, none past the limit
    EXPECT_NEAR(dial->counter, -30, 0.1f);
    g.Frames(3);
    EXPECT_NEAR(dial->counter, -30, 0.1f);
    g.Frames(4);
    EXPECT_FLOAT_EQ(dial->counter, 0);
}

TEST_P(RotateObjectTest, NoDragStartsWhileAPopupIsOpen) {
    Start(RotateObject::step::Four, 0, /*popup=*/true);
    Turn(90);
    EXPECT_FLOAT_EQ(dial->gameObject()->Rotation(), 0);
    EXPECT_EQ(notified, 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, RotateObjectTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "reverse" : "forward"; });

}  // namespace
}  // namespace game
