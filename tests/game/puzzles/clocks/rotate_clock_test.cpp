/*
 * Plays a dial that writes a letter into a record after each release and is solved once the record
 * contains the target string. Each test builds a scene through Start, turns or taps the dial with
 * simulated input, and then lets the 0.1 s between a release and its letter pass before reading
 * the record. Restart is tested against that delay, against a drag still held and after
 * completion. The whole suite runs twice, once for each setting of the world's reverse order.
 */
#include "game/puzzles/clocks/rotate_clock.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/puzzles/clocks/dial_world.h"

namespace game {
namespace {

using testing::GameWorld;
using step = RotateObject::step;

class RotateClockTest : public ::testing::TestWithParam<bool> {
protected:
    // Set before Start loads the scene, so the chosen order already holds for the first frame.
    void SetUp() override { g.world.SetReverseOrder(GetParam()); }
    void Start(step system, std::string target, float start = 0) {
        g.Load("Level30", [&](engine::World& w) {
            testing::AddLevelChrome(w);
            dial = testing::AddDial(w, system, start);
            clock = dial->gameObject()->AddComponent<RotateClock>();
            clock->TargetString = target;
            clock->background = w.NewObject("Face");
            clock->downPos = {0, -4};
        });
        g.Frame();
    }
    // A turn by `degrees` and a release, then the record's 0.1 s.
    void Turn(float degrees) {
        testing::TurnAround(g, dial->gameObject(), degrees);
        // Longer than the 0.1 s wait, so the letter is in the record when Turn returns and
        // successive turns can't overlap.
        g.Seconds(0.15f);
    }
    GameWorld g;
    RotateObject* dial = nullptr;
    RotateClock* clock = nullptr;
};

TEST_P(RotateClockTest, TheTargetAnywhereInTheRecordSolves) {
    Start(step::Six, "ACE");
    // Degrees are relative to where the dial rests: 0 + 180 is G, another 180 comes round to A,
    // and 60 more is C.
    Turn(180);  // G
    Turn(180);  // A
    Turn(60);   // C
    EXPECT_EQ(clock->currentString, "GAC");
    EXPECT_FALSE(clock->isComplete);
    // Switched on before the solving turn, so that the curtain's sound is counted by kind: plain
    // names for one-shots, ":Play" for a source's own playback.
    GameWorld::TellPlayFromOneShot();
    Turn(60);  // E
    g.Frame();
    EXPECT_EQ(clock->currentString, "GACE");
    EXPECT_TRUE(clock->isComplete);
    EXPECT_EQ(g.Played("Curtain"), 1);  // a one-shot
    EXPECT_EQ(g.Played("Curtain:Play"), 0);
}

// Neither a release just before the restart nor a drag held through it writes into the emptied
// record.
TEST_P(RotateClockTest, NoReleaseBeforeTheRestartCountsAfterIt) {
    // With this target a single leaked C would show: the last turn would then make the record CC
    // and solve the clock.
    Start(step::Six, "CC");
    // TurnAround is called directly because Turn would wait 0.15 s and let the letter be written
    // before the restart.
    testing::TurnAround(g, dial->gameObject(), 60);  // C, released: its letter waits 0.1 s
    clock->Restart();
    testing::TurnAround(g, dial->gameObject(), 60, 2, /*release=*/false);
    clock->Restart();
    testing::Release(g);
    // Three times the letter's wait, so a release that was still pending would have written by
    // now.
    g.Seconds(0.3f);
    EXPECT_EQ(clock->currentString, "");
    EXPECT_FLOAT_EQ(dial->targetAngle, 0);
    EXPECT_FLOAT_EQ(dial->gameObject()->Rotation(), 0);
    Turn(60);
    EXPECT_EQ(clock->currentString, "C");
    EXPECT_FALSE(clock->isComplete);
}

TEST_P(RotateClockTest, TheLettersMustBeConsecutive) {
    // The dial passes 0, 60, 180 and 120. A, C and E all appear in order, but the G between them
    // breaks the match.
    Start(step::Six, "ACE");
    Turn(0);    // A
    Turn(60);   // C
    Turn(120);  // G
    Turn(-60);  // E
    g.Frame();
    EXPECT_EQ(clock->currentString, "ACGE");
    EXPECT_FALSE(clock->isComplete);
}

TEST_P(RotateClockTest, TwoTapsOnARestingDialWriteTheSameLetterTwice) {
    Start(step::Four, "AA");
    g.TapAt({0, 2});
    g.TapAt({0, 2});
    g.Seconds(0.2f);
    EXPECT_EQ(clock->currentString, "AA");
    EXPECT_TRUE(clock->isComplete);
}

TEST_P(RotateClockTest, EachSystemWritesItsOwnLetters) {
    struct Case {
        step system;
        float turn;
        const char* letters;
    };
    const Case cases[] = {{step::Four, 90, "DGJA"},
                          {step::Five, 72, "1234A"},
                          {step::Eight, 45, "TDUGVJYA"},
                          {step::Nine, 40, "MNEOPIRSA"}};
    for (const Case& c : cases) {
        // Each system gets its own world, so its dial starts at 0 with an empty record. The
        // fixture's SetUp reaches only `g`, hence the order is set again.
        GameWorld fresh;
        fresh.world.SetReverseOrder(GetParam());
        RotateObject* d = nullptr;
        RotateClock* rc = nullptr;
        fresh.Load("Level30", [&](engine::World& w) {
            testing::AddLevelChrome(w);
            d = testing::AddDial(w, c.system, 0);
            rc = d->gameObject()->AddComponent<RotateClock>();
            rc->TargetString = "never";
        });
        fresh.Frame();
        // One release per expected letter makes a full lap: four turns of 90 write D, G, J and,
        // back at twelve, A.
        for (size_t i = 0; i < std::string(c.letters).size(); ++i) {
            testing::TurnAround(fresh, d->gameObject(), c.turn);
            fresh.Seconds(0.15f);
        }
        EXPECT_EQ(rc->currentString, c.letters);
        EXPECT_FALSE(rc->isComplete);  // a letter no dial writes is never met
    }
}

TEST_P(RotateClockTest, RestartEmptiesTheRecordTurnsBackAndTicks) {
    Start(step::Six, "CC", 0);
    Turn(60);  // C
    Turn(60);  // E
    ASSERT_EQ(clock->currentString, "CE");
    int ticks = g.Played("ClockTick");
    clock->Restart();
    EXPECT_EQ(clock->currentString, "");
    EXPECT_FLOAT_EQ(dial->gameObject()->Rotation(), 0);
    EXPECT_FLOAT_EQ(clock->currentAngle, 120);  // the snapped angle stays until a release
    EXPECT_EQ(g.Played("ClockTick"), ticks + 1);
    g.Frame();
    EXPECT_EQ(g.Played("ClockTick"), ticks + 2);  // the dial's tick counter sees the jump
    // Gives C only if the dial really went back to 0; from 120 the same turn would write G.
    Turn(60);
    EXPECT_EQ(clock->currentString, "C");
}

TEST_P(RotateClockTest, RestartAfterCompletionDoesNothing) {
    Start(step::Four, "D");
    Turn(90);
    g.Frame();
    ASSERT_TRUE(clock->isComplete);
    clock->Restart();
    EXPECT_EQ(clock->currentString, "D");
    // Still at the solved position: 90 clockwise is a z of 270.
    EXPECT_FLOAT_EQ(dial->gameObject()->Rotation(), 270);
}

INSTANTIATE_TEST_SUITE_P(Orders, RotateClockTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "reverse" : "forward"; });

}  // namespace
}  // namespace game
