// The window's pointer, finger and key state as the world's input.
#include <gtest/gtest.h>

#include <vector>

#include "app/frontend/input_feed.h"

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;
using frontend::InputFeed;

namespace {

// Drives the feed with window events and checks what the world then reads from Input. The fixture
// ties one feed to one Input, and Frame runs the steps in order: clear the previous edges, open
// the feed, deliver the events, close the feed. Assertions come after Frame, so they see that
// frame's edges and touch phases. Held buttons and fingers carry over, so the frames within a test
// depend on their order. The focus test builds its own pair and runs the steps by hand.
struct InputFeedTest : ::testing::Test {
    Input input;
    InputFeed feed{input};
    // A 540 × 960 point window drawn at twice the density.
    void SetUp() override { feed.SetSizes({540, 960}, {1080, 1920}); }
    // One frame: the world reads the input, then clears its edges.
    template <class F>
    void Frame(F&& events) {
        // Clearing here rather than after the events leaves this frame's down and up edges in
        // place for the assertions that follow Frame.
        input.EndFrame();
        feed.BeginFrame();
        events();
        feed.EndFrame();
    }
    std::vector<TouchPhase> Phases() const {
        std::vector<TouchPhase> out;
        for (auto& t : input.Touches()) out.push_back(t.phase);
        return out;
    }
};

TEST_F(InputFeedTest, MouseBecomesThePointerInDrawablePixelsWithYUp) {
    Frame([&] { feed.MouseDown(100, 200); });
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    // Points are doubled to pixels and y is flipped: x = 100 × 2 = 200, y = (960 - 200) × 2 =
    // 1520.
    EXPECT_EQ(input.PointerPosition(), (Vec2{200, 1520}));
    Frame([&] { feed.MouseMove(270, 480); });
    EXPECT_FALSE(input.PointerDown());
    EXPECT_EQ(input.PointerPosition(), (Vec2{540, 960}));
    Frame([&] { feed.MouseUp(540, 0); });
    EXPECT_TRUE(input.PointerUp());
    EXPECT_EQ(input.PointerPosition(), (Vec2{1080, 1920}));
}

TEST_F(InputFeedTest, TouchPhasesFollowTheFinger) {
    Frame([&] { feed.FingerDown(77, 0.25f, 0.75f); });
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.Touches()[0].fingerId, 0);
    // Finger positions are fractions of the window with y down: 0.25 × 1080 = 270 and (1 - 0.75) ×
    // 1920 = 480.
    EXPECT_EQ(input.Touches()[0].position, (Vec2{270, 480}));
    EXPECT_TRUE(input.PointerDown());  // the first finger is the primary pointer
    Frame([] {});
    EXPECT_EQ(Phases(), (std::vector{TouchPhase::Stationary}));
    Frame([&] { feed.FingerMove(77, 0.5f, 0.5f); });
    EXPECT_EQ(Phases(), (std::vector{TouchPhase::Moved}));
    EXPECT_EQ(input.PointerPosition(), (Vec2{540, 960}));
    Frame([&] { feed.FingerUp(77, 0.5f, 0.5f); });
    EXPECT_EQ(Phases(), (std::vector{TouchPhase::Ended}));
    EXPECT_TRUE(input.PointerUp());
    Frame([] {});
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputFeedTest, AQuickTapStillBeginsBeforeItEnds) {
    Frame([&] {
        feed.FingerDown(5, 0.1f, 0.1f);
        feed.FingerUp(5, 0.1f, 0.1f);
    });
    EXPECT_EQ(Phases(), (std::vector{TouchPhase::Began}));
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerUp());
    // The lift arrived in the same frame as the press, so the touch shows Ended only now, although
    // the pointer reported both edges at once.
    Frame([] {});
    EXPECT_EQ(Phases(), (std::vector{TouchPhase::Ended}));
    Frame([] {});
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputFeedTest, LaterFingersAreTouchesOnlyAndIdsAreReused) {
    Frame([&] { feed.FingerDown(1, 0.2f, 0.2f); });
    Frame([&] { feed.FingerDown(2, 0.8f, 0.8f); });
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.Touches()[1].fingerId, 1);
    EXPECT_FALSE(input.PointerDown());  // the pointer stays with the first finger
    EXPECT_EQ(input.PointerPosition(), (Vec2{216, 1536}));
    // Finger 2 is still down but doesn't inherit the pointer: lifting finger 1 ends the press, and
    // the pointer stays free until a new finger lands.
    Frame([&] { feed.FingerUp(1, 0.2f, 0.2f); });
    EXPECT_TRUE(input.PointerUp());
    Frame([&] { feed.FingerDown(3, 0.5f, 0.5f); });
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.Touches()[0].fingerId, 0);  // the lifted finger's id, free again
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(input.PointerDown());  // no pointer was held: this finger takes it
}

TEST_F(InputFeedTest, MouseAndFingerDoNotFightOverThePointer) {
    Frame([&] { feed.FingerDown(1, 0.5f, 0.5f); });
    Frame([&] {
        feed.MouseDown(10, 10);
        feed.MouseMove(20, 20);
    });
    EXPECT_FALSE(input.PointerDown());
    // Had the mouse taken over, the pointer would be at (40, 1880); it stays where the finger is.
    EXPECT_EQ(input.PointerPosition(), (Vec2{540, 960}));
    Frame([&] { feed.MouseUp(20, 20); });
    EXPECT_FALSE(input.PointerUp());
    EXPECT_TRUE(input.PointerHeld());
}

TEST_F(InputFeedTest, KeysGiveRawAxes) {
    struct Case {
        bool left, right, up, down;
        float horizontal, vertical;
    };
    // Opposite keys cancel out: left, right and down together give 0 and -1.
    const Case cases[] = {
        {false, false, false, false, 0, 0}, {true, false, false, false, -1, 0},
        {false, true, true, false, 1, 1},   {true, true, false, true, 0, -1},
        {false, false, true, true, 0, 0},
    };
    for (const auto& c : cases) {
        Frame([&] { feed.Keys(c.left, c.right, c.up, c.down); });
        EXPECT_EQ(input.GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(input.GetAxisRaw("Vertical"), c.vertical);
    }
}

}  // namespace

namespace {

TEST(InputFeedFocus, LosingTheFocusLetsGoWithoutAClickAndCancelsFingers) {
    engine::Input input;
    frontend::InputFeed feed(input);
    feed.SetSizes({540, 960}, {540, 960});
    feed.BeginFrame();
    feed.FingerDown(7, 0.5f, 0.5f);
    feed.EndFrame();
    // Clears the press frame's edges, so the pointer state checked below comes from the cancel.
    input.EndFrame();
    feed.BeginFrame();
    feed.CancelAll();
    feed.EndFrame();
    EXPECT_TRUE(input.PointerUp());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_LT(input.PointerPosition().x, 0);  // off screen: no button under it
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, engine::TouchPhase::Canceled);
}

}  // namespace
