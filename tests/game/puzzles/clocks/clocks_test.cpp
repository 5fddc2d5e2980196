/*
 * Builds small boards of tappable clock hands and checks how they turn, when the board counts as
 * solved, and what restart, popups, sounds and shadows do. StartBoard() loads the scene and runs
 * one frame, then a test taps hands by index and reads their angles, the board's flag and the
 * count of played sounds. Tests that look at completion run a further frame after the last tap
 * before reading the flag. Everything runs in both component orders, so no result may depend on
 * which component updates first.
 */
#include "game/puzzles/clocks/clocks.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/shapes.h"
#include "tests/game/puzzles/clocks/clock_world.h"

namespace game {
namespace {

using testing::GameWorld;

// A hand: where it stands, its local z at start, its step and its target reading.
struct HandSetup {
    engine::Vec2 at;
    // Engine rotation grows counter-clockwise while a reading grows clockwise, so z 270 reads 90.
    float z;
    float step;  // clockwise degrees per tap
    float target;
};

constexpr engine::Vec2 kUp{0, 0}, kDown{0, -3};

class ClocksTest : public ::testing::TestWithParam<bool> {
protected:
    // The order has to be set before StartBoard() loads the scene and runs its first frame.
    void SetUp() override { g.world.SetReverseOrder(GetParam()); }
    // Call once per test: `pieces` is appended to and never cleared. A shadow needs at least one
    // hand, since it points at the first.
    void StartBoard(std::vector<HandSetup> hands, bool popup = false, bool withShadow = false) {
        g.Load("Level6", [this, hands, popup, withShadow](engine::World& w) {
            testing::AddLevelChrome(w);
            if (popup) w.NewObject("Help")->SetTag("Popup");
            engine::Object* board = w.NewObject("Board");
            clocks = board->AddComponent<Clocks>();
            for (size_t i = 0; i < hands.size(); ++i) {
                engine::Object* o = w.NewObject("Hand" + std::to_string(i + 1), board);
                o->SetLocalPosition(hands[i].at);
                o->SetLocalRotation(hands[i].z);
                o->AddComponent<engine::CircleShape>()->radius = 1.5f;
                Clock* c = o->AddComponent<Clock>();
                c->background = w.NewObject("Face", board);
                // Deliberately away from kUp in x, y and z, so that finding the face at kUp later
                // proves the start step moved it there.
                c->background->SetLocalPosition({5, 5, 1});
                c->upPos = kUp;
                c->downPos = kDown;
                // Negated because a clockwise step lowers z: a step of 30 takes z from 0 to 330.
                c->angle = {0, 0, -hands[i].step};
                c->targetAngle = {0, 0, hands[i].target};
                pieces.push_back(c);
            }
            if (withShadow) {
                engine::Object* s = w.NewObject("Shadow", board);
                shadow = s->AddComponent<ClockShadow>();
                shadow->pointer = pieces[0]->gameObject();
            }
        });
        g.Frame();
    }
    // Presses the hand's centre. With a radius of 1.5, hands at x -3 and 3 are hit one at a time,
    // while closer ones can share a press.
    void Tap(int i) { g.TapAt(pieces[i]->gameObject()->Position().xy()); }
    engine::Object* Hand(int i) { return pieces[i]->gameObject(); }
    GameWorld g;
    Clocks* clocks = nullptr;
    ClockShadow* shadow = nullptr;
    std::vector<Clock*> pieces;
};

// Two taps bring each hand home: 0, 90, 180 and 0, 30, 60. That makes four ticks, and the tap
// after completion must not add a fifth.
TEST_P(ClocksTest, TapsTurnAHandByItsStepUntilEveryHandShowsItsTarget) {
    StartBoard({{{-3, 0}, 0, 90, 180}, {{3, 0}, 0, 30, 60}});
    EXPECT_EQ(g.Played("ClockTick"), 0);
    Tap(0);
    EXPECT_FLOAT_EQ(pieces[0]->currentAngle, 90);
    EXPECT_EQ(g.Played("ClockTick"), 1);
    Tap(0);
    Tap(1);
    EXPECT_FALSE(clocks->isComplete);
    Tap(1);
    g.Frame();
    EXPECT_TRUE(clocks->isComplete);
    EXPECT_EQ(g.Played("Curtain"), 1);
    EXPECT_TRUE(GameManager::instance->isLevelCompleted);
    Tap(1);  // after completion: turns nothing, no sound
    EXPECT_FLOAT_EQ(pieces[1]->currentAngle, 60);
    EXPECT_EQ(g.Played("ClockTick"), 4);
}

TEST_P(ClocksTest, TheReadingComparisonNeverWraps) {
    struct Case {
        float z, target;
        bool shows;
    };
    // A hand shows its target when the plain difference is under 1: z 270.9 reads 89.1 and passes,
    // z 271 reads 89 and fails. Reading 359.5 matches 360 but not 0, being 359.5 away from it.
    const Case cases[] = {
        // Readings: z 359.5 reads 0.5, z 0.5 reads 359.5.
        {0, 0, true},      {359.5f, 0, true}, {0.5f, 0, false},   {359.5f, 360, false},
        {0.5f, 360, true}, {270, 90, true},   {270.9f, 90, true}, {271, 90, false},
    };
    // Each case gets its own world, so a completed board cannot affect the next case.
    for (const Case& c : cases) {
        GameWorld fresh;
        fresh.world.SetReverseOrder(GetParam());
        Clock* hand = nullptr;
        fresh.Load("Level6", [&](engine::World& w) {
            testing::AddLevelChrome(w);
            engine::Object* board = w.NewObject("Board");
            board->AddComponent<Clocks>();
            engine::Object* o = w.NewObject("Hand", board);
            o->SetLocalRotation(c.z);
            o->AddComponent<engine::CircleShape>();
            hand = o->AddComponent<Clock>();
            hand->targetAngle = {0, 0, c.target};
        });
        fresh.Frame();
        EXPECT_EQ(hand->isActive, c.shows) << "z " << c.z << " target " << c.target;
    }
}

// z 270 already reads the target 90, so no tap is needed.
TEST_P(ClocksTest, ABoardAlreadySolvedCompletesInItsFirstFramesWithTheCurtain) {
    StartBoard({{{0, 0}, 270, 30, 90}});
    g.Frame();
    EXPECT_TRUE(clocks->isComplete);
    EXPECT_EQ(g.Played("Curtain"), 1);
}

TEST_P(ClocksTest, ABoardWithoutClocksIsSolvedAtOnce) {
    StartBoard({});
    g.Frame();
    EXPECT_TRUE(clocks->isComplete);
}

// The centres are 0.5 apart, well within the radius of 1.5, so one press lands in both circles and
// each hand ticks for itself.
TEST_P(ClocksTest, APressInsideTwoHandsTurnsBoth) {
    StartBoard({{{0, 0}, 0, 30, 180}, {{0.5f, 0}, 0, 90, 180}});
    Tap(0);
    EXPECT_FLOAT_EQ(pieces[0]->currentAngle, 30);
    EXPECT_FLOAT_EQ(pieces[1]->currentAngle, 90);
    EXPECT_EQ(g.Played("ClockTick"), 2);
}

TEST_P(ClocksTest, NoTapWhileAPopupIsOpen) {
    StartBoard({{{0, 0}, 0, 30, 180}}, /*popup=*/true);
    Tap(0);
    EXPECT_FLOAT_EQ(pieces[0]->currentAngle, 0);
    EXPECT_EQ(g.Played("ClockTick"), 0);
}

// Four ticks in all: one per restart, however many hands turn, and one per tap. The second hand
// starts at z 90, which shows that restart returns to the starting rotation and not to zero.
TEST_P(ClocksTest, RestartTicksOnceAndTurnsEveryHandBack) {
    StartBoard({{{-3, 0}, 0, 30, 180}, {{3, 0}, 90, 30, 180}});
    clocks->Restart();  // nothing moved yet: still one tick
    EXPECT_EQ(g.Played("ClockTick"), 1);
    Tap(0);
    Tap(1);
    clocks->Restart();
    EXPECT_EQ(g.Played("ClockTick"), 4);
    EXPECT_FLOAT_EQ(Hand(0)->LocalRotation(), 0);
    EXPECT_FLOAT_EQ(Hand(1)->LocalRotation(), 90);
}

TEST_P(ClocksTest, RestartAfterCompletionDoesNothing) {
    StartBoard({{{0, 0}, 0, 90, 90}});
    Tap(0);
    g.Frame();
    ASSERT_TRUE(clocks->isComplete);
    // Taken after completion, so the tap's own tick is not mistaken for one from the restart.
    int ticks = g.Played("ClockTick");
    clocks->Restart();
    EXPECT_EQ(g.Played("ClockTick"), ticks);
    EXPECT_FLOAT_EQ(pieces[0]->currentAngle, 90);
}

TEST_P(ClocksTest, BackgroundsStartAtTheirRestingPointAndSlideOnceSolved) {
    // Two hands, the second already on its target: every hand's background slides, not only the
    // one tapped last or the first.
    StartBoard({{{0, 0}, 0, 90, 90}, {{4, 0}, 0, 90, 0}});
    for (Clock* c : pieces)
        EXPECT_EQ(c->background->LocalPosition(), engine::Vec3(kUp.x, kUp.y, 0));
    Tap(0);
    g.Frame();
    for (Clock* c : pieces) {
        float y = c->background->LocalPosition().y;
        EXPECT_LT(y, 0);        // moving ...
        EXPECT_GT(y, kDown.y);  // ... never snapping
    }
    // Long enough for the slide to come within the tolerance of kDown.
    g.Seconds(5);
    for (Clock* c : pieces) EXPECT_NEAR(c->background->LocalPosition().y, kDown.y, 1e-3);
}

TEST_P(ClocksTest, AShadowCopiesItsHandsRotation) {
    StartBoard({{{0, 0}, 0, 30, 180}}, false, /*withShadow=*/true);
    Tap(0);
    g.Frame();
    // One step of 30 clockwise from z 0 wraps to 330.
    EXPECT_FLOAT_EQ(shadow->gameObject()->LocalRotation(), 330);
}

INSTANTIATE_TEST_SUITE_P(Orders, ClocksTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "reverse" : "forward"; });

}  // namespace
}  // namespace game
