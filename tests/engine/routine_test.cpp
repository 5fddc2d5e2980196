/*
 * Checks coroutines that belong to components, and the clock they wait on. A routine starts inside
 * StartRoutine and afterwards moves on only when the world steps, so the tests count frames of
 * fixed length and read the routine's progress from a plain field. Stopping a routine or
 * destroying its owner's object has to drop it from the world's running count as well.
 */
#include <gtest/gtest.h>

#include "engine/world.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

struct Waiter : Component {
    int stage = 0;
    Routine WaitOneSecond() {
        stage = 1;
        co_await Seconds(1);
        stage = 2;
    }
    // Has no end of its own: it goes away only when it is stopped or its owner is destroyed.
    Routine CountFrames() {
        for (;;) {
            ++stage;
            co_await NextFrame();
        }
    }
};

struct RoutineTest : ::testing::Test {
    World world;
    // Needs world to be built first, hence the order of these members.
    Waiter* waiter = world.CreateObject("W")->AddComponent<Waiter>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenResumesAfterOneScaledSecond) {
    waiter->StartRoutine(waiter->WaitOneSecond());
    EXPECT_EQ(waiter->stage, 1);
    // 59 frames make 59/60 of a second, one short of the wait.
    Frames(59);
    EXPECT_EQ(waiter->stage, 1);
    Frames(1);
    EXPECT_EQ(waiter->stage, 2);
    EXPECT_EQ(world.RunningRoutines(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsASecondsWait) {
    world.time().timeScale = 0;
    waiter->StartRoutine(waiter->WaitOneSecond());
    Frames(600);
    EXPECT_EQ(waiter->stage, 1);
    world.time().timeScale = 0.5f;
    // At half scale a frame adds 1/120 of a second, so the wait takes 120 frames. The 600 frozen
    // frames before added nothing.
    Frames(119);
    EXPECT_EQ(waiter->stage, 1);
    Frames(1);
    EXPECT_EQ(waiter->stage, 2);
}

TEST_F(RoutineTest, OneFrameWaitResumesOncePerFrame) {
    waiter->StartRoutine(waiter->CountFrames());
    EXPECT_EQ(waiter->stage, 1);
    // The start already counted 1, and three frames add one each.
    Frames(3);
    EXPECT_EQ(waiter->stage, 4);
}

TEST_F(RoutineTest, StoppedByItsHandleNeverResumes) {
    RoutineHandle h = waiter->StartRoutine(waiter->WaitOneSecond());
    Frames(30);
    waiter->StopRoutine(h);
    // With the 30 frames before, this is far past frame 60, where the wait would have ended.
    Frames(120);
    EXPECT_EQ(waiter->stage, 1);
    EXPECT_EQ(world.RunningRoutines(), 0u);
}

TEST_F(RoutineTest, EndsWithItsOwnersObject) {
    waiter->StartRoutine(waiter->CountFrames());
    Frames(2);
    int reached = waiter->stage;
    world.Destroy(waiter->gameObject());
    Frames(1);  // the destroy happens at the end of this frame; the routine still ran in it
    EXPECT_EQ(world.RunningRoutines(), 0u);
    (void)reached;
    Frames(5);  // and nothing of it is left to resume
    EXPECT_EQ(world.RunningRoutines(), 0u);
}

// A routine owned by a component destroyed at the frame's end never resumes, even if due then.
TEST_F(RoutineTest, OwnerDestroyedBeforeTheWaitEndsNeverResumes) {
    struct Flag : Component {
        // Points outside the component, so the result can still be read after the component is
        // gone.
        bool* resumed;
        Routine Later() {
            co_await Seconds(0.5f);
            *resumed = true;
        }
    };
    bool resumed = false;
    auto* f = world.CreateObject("F")->AddComponent<Flag>();
    f->resumed = &resumed;
    f->StartRoutine(f->Later());
    // The wait is due at about frame 30; the owner goes in frame 11, and the 60 frames after that
    // pass the due time.
    Frames(10);
    world.Destroy(f->gameObject());
    Frames(60);
    EXPECT_FALSE(resumed);
}

}  // namespace

namespace {

TEST(TimeTest, ScaledTimeFollowsTheScaleWhileUnscaledTimeAndFramesDoNot) {
    World world;
    world.time().timeScale = 0.5f;
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    world.time().timeScale = 0;
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    // Scaled time is 60 frames at half speed plus 30 at zero, 0.5 s; unscaled time is 90/60, 1.5
    // s. deltaTime describes the last frame alone, so it is 0.
    const Time& t = world.time();
    EXPECT_EQ(t.frameCount, 90);
    EXPECT_FLOAT_EQ(t.deltaTime, 0);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime, kFrame);
    EXPECT_NEAR(t.time, 0.5, 1e-5);
    EXPECT_NEAR(t.unscaledTime, 1.5, 1e-5);
    EXPECT_GE(t.realtimeSinceStartup, 0);
}

}  // namespace
