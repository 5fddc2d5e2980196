#include "game/puzzles/clocks/day_clock.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/shapes.h"
#include "tests/game/puzzles/clocks/clock_world.h"

namespace game {
namespace {

using testing::GameWorld;

class DayClockTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { g.world.SetReverseOrder(GetParam()); }
    // The hand at the clockwise angle `at`, with the scene's first reference hour `hour`.
    void Start(float at, float hour, bool popup = false) {
        g.Load("Level55", [&](engine::World& w) {
            testing::AddLevelChrome(w);
            if (popup) w.NewObject("Help")->SetTag("Popup");
            engine::Object* o = w.NewObject("Hand");
            o->SetLocalRotation(engine::WrapDegrees(360 - at));
            o->AddComponent<engine::CircleShape>()->radius = 3;
            clock = o->AddComponent<DayClock>();
            clock->targetAngle = hour;
            clock->background = w.NewObject("Face", o);
            clock->downPos = {0, -4};
        });
        g.Frame();
    }
    testing::Drag Hand() { return testing::Drag(g, clock->gameObject()); }
    GameWorld g;
    DayClock* clock = nullptr;
};

TEST_P(DayClockTest, SceneStartTakesTheScenesHourAsTheReferenceSilently) {
    Start(90, 90);
    EXPECT_FLOAT_EQ(clock->targetA, 90);
    EXPECT_FLOAT_EQ(clock->gameObject()->Rotation(), 270);
    EXPECT_EQ(testing::LogStarting("Set "), 0);
    // The tick counter starts from a world z of 0: its first step hears the hand's 270° as one
    // jump and ticks once; nothing else sounds.
    EXPECT_EQ(g.Played("ClockTick"), 1);
    g.Seconds(1);
    EXPECT_EQ(g.Played("ClockTick"), 1);
}

// The worked example: from three o'clock, 720° in one drag and a release at three.
TEST_P(DayClockTest, TwoTurnsInOneDragBackToTheReferenceSolve) {
    Start(90, 90);
    testing::Drag d = Hand();
    d.Press();
    d.MoveBy(180);
    EXPECT_FALSE(clock->halfLab);  // the bottom window before the top one does not count
    d.MoveBy(360);
    EXPECT_TRUE(clock->halfLab);
    EXPECT_FALSE(clock->secondLab);
    d.MoveBy(180);
    EXPECT_TRUE(clock->secondLab);
    d.Release();
    EXPECT_TRUE(clock->isCompleted);
    EXPECT_EQ(g.Played("Curtain"), 1);
    EXPECT_EQ(GameWorld::LogCount("Set 3"), 1);
    EXPECT_TRUE(GameManager::instance->isLevelCompleted);
}

TEST_P(DayClockTest, TwoTurnsCounterClockwiseSolveToo) {
    Start(90, 90);
    testing::Drag d = Hand();
    d.Press();
    d.MoveBy(-720);
    d.Release();
    EXPECT_TRUE(clock->isCompleted);
}

TEST_P(DayClockTest, OneTurnBackToThreeOnlyResetsTheReference) {
    Start(90, 90);
    testing::Drag d = Hand();
    d.Press();
    d.MoveBy(360);
    d.Release();
    EXPECT_FALSE(clock->isCompleted);
    EXPECT_FLOAT_EQ(clock->targetA, 90);
    EXPECT_FALSE(clock->firstLab || clock->halfLab || clock->secondLab);
}

TEST_P(DayClockTest, DragsDoNotAddUp) {
    Start(90, 90);
    for (int i = 0; i < 2; ++i) {
        testing::Drag d = Hand();
        d.Press();
        d.MoveBy(360);
        d.Release();
    }
    EXPECT_FALSE(clock->isCompleted);
}

TEST_P(DayClockTest, AfterTheLapsANeighbouringHourIsNoSuccess) {
    Start(90, 90);
    testing::Drag d = Hand();
    d.Press();
    d.MoveBy(750);
    d.Release();
    EXPECT_FALSE(clock->isCompleted);
    EXPECT_FLOAT_EQ(clock->targetA, 120);  // the release became the new reference
    EXPECT_EQ(testing::LogStarting("Set 4"), 1);
}

TEST_P(DayClockTest, ATapLogsItsHourAndKeepsTheReference) {
    Start(90, 90);
    g.TapAt({0, 2});
    EXPECT_FALSE(clock->isCompleted);
    EXPECT_FLOAT_EQ(clock->targetA, 90);
    EXPECT_EQ(GameWorld::LogCount("Set 3"), 1);
}

TEST_P(DayClockTest, TheSnapBoundAtFifteenDegrees) {
    Start(0, 0);
    testing::Drag d = Hand();
    d.Press();
    d.MoveBy(15);
    float reading = clock->angleZ;
    d.Release();
    EXPECT_FLOAT_EQ(clock->targetAngle, reading >= 15 ? 30 : 0);
    clock->angleZ = 15;
    clock->SetAngle();
    EXPECT_FLOAT_EQ(clock->targetAngle, 30);
    EXPECT_EQ(GameWorld::LogCount("Set 1"), reading >= 15 ? 2 : 1);
    clock->angleZ = 14.9f;
    clock->SetAngle();
    EXPECT_FLOAT_EQ(clock->targetAngle, 0);
}

TEST_P(DayClockTest, RestartTurnsBackButKeepsTheLastReleasesHour) {
    Start(90, 90);
    testing::Drag d = Hand();
    d.Press();
    d.MoveBy(90);  // to six
    d.Release();
    ASSERT_FLOAT_EQ(clock->targetA, 180);
    int ticks = g.Played("ClockTick");
    clock->Restart();
    EXPECT_FLOAT_EQ(clock->gameObject()->Rotation(), 270);
    EXPECT_FLOAT_EQ(clock->targetA, 180);
    EXPECT_EQ(g.Played("ClockTick"), ticks);  // silent itself ...
    g.Frame();
    EXPECT_EQ(g.Played("ClockTick"), ticks + 1);  // ... the tick counter sees the 90° jump
}

TEST_P(DayClockTest, RestartAfterCompletionDoesNothing) {
    Start(90, 90);
    testing::Drag d = Hand();
    d.Press();
    d.MoveBy(720);
    d.Release();
    ASSERT_TRUE(clock->isCompleted);
    clock->Restart();
    EXPECT_FLOAT_EQ(clock->gameObject()->Rotation(), 270);
    g.TapAt({0, 2});  // no drag starts after completion
    EXPECT_EQ(GameWorld::LogCount("Set 3"), 1);
}

// The order is what counts, not the direction: top, then bottom, then top again, even when the
// drag turns back between them (from three: on to the top window, back through three to six,
// back on through nine to the top window, and on to three).
TEST_P(DayClockTest, ADragThatTurnsBackCountsItsWindowsInOrder) {
    Start(90, 90);
    testing::Drag d = Hand();
    d.Press(90);
    d.MoveBy(255);  // reading 345
    EXPECT_TRUE(clock->firstLab);
    d.MoveBy(-165);  // 180
    EXPECT_TRUE(clock->halfLab);
    EXPECT_FALSE(clock->secondLab);
    d.MoveBy(-195);  // 345 again, the other way round
    EXPECT_TRUE(clock->secondLab);
    d.MoveBy(105);  // three
    d.Release();
    EXPECT_TRUE(clock->isCompleted);
}

// The window before twelve is readings above 340 and below 360, both strict: a hand standing at
// twelve (reading 0), at 20 or at 340 is outside it, at 341 and 359.5 inside.
TEST_P(DayClockTest, TheTopWindowsEdges) {
    for (auto [reading, inside] : {std::pair{0.0f, false},
                                   {20.0f, false},
                                   {340.0f, false},
                                   {341.0f, true},
                                   {359.5f, true}}) {
        SCOPED_TRACE(reading);
        Start(reading, 90);
        g.Frame();
        EXPECT_EQ(clock->firstLab, inside);
    }
}

// From twelve, the reference is twelve and two whole turns back to it solve.
TEST_P(DayClockTest, FromTwelveTwoTurnsSolve) {
    Start(0, 0);
    testing::Drag d = Hand();
    d.Press(0);
    d.MoveBy(360);
    EXPECT_TRUE(clock->firstLab);
    EXPECT_FALSE(clock->halfLab);
    d.MoveBy(360);
    d.Release();
    EXPECT_TRUE(clock->isCompleted);
}

// A popup stops new drags only: one under way follows the pointer to its release and snaps.
TEST_P(DayClockTest, ADragUnderWayGoesOnToItsReleaseWhenAPopupOpens) {
    Start(90, 90);
    testing::Drag d = Hand();
    d.Press(90);
    d.MoveBy(90);
    g.world.CreateObject("Help")->SetTag("Popup");
    d.MoveBy(90);
    d.Release();
    EXPECT_EQ(GameWorld::LogCount("Set 9"), 1);
    EXPECT_FLOAT_EQ(clock->gameObject()->Rotation(), 90);
}

// The restart ends a drag under way: the hand stays where the restart put it, and the release
// neither snaps nor changes the reference.
TEST_P(DayClockTest, ADragHeldThroughTheRestartEndsThere) {
    Start(90, 90);
    testing::Drag d = Hand();
    d.Press(90);
    d.MoveBy(-40);
    clock->Restart();
    d.MoveBy(-20);
    d.Release();
    EXPECT_FLOAT_EQ(clock->gameObject()->Rotation(), 270);
    EXPECT_FLOAT_EQ(clock->targetA, 90);
    EXPECT_EQ(testing::LogStarting("Set "), 0);
}

TEST_P(DayClockTest, NoDragStartsWhileAPopupIsOpen) {
    Start(90, 90, /*popup=*/true);
    testing::Drag d = Hand();
    d.Press();
    d.MoveBy(720);
    d.Release();
    EXPECT_FALSE(clock->isCompleted);
    EXPECT_FLOAT_EQ(clock->gameObject()->Rotation(), 270);
}

INSTANTIATE_TEST_SUITE_P(Orders, DayClockTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "reverse" : "forward"; });

}  // namespace
}  // namespace game
