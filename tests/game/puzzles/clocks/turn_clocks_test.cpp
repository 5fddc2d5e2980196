/*
 * Plays a board of clock hands where a tap on one hand turns the hands in its list, and a press
 * anywhere makes each hand judge its own angle 0.1 s later. The judgement sets the hand's isActive
 * flag, and the controller completes the board when the flags agree. A Some hand compares with its
 * own target, an All hand with the last hand of the scene. The tests therefore press, wait, and
 * only then read flags or completion. The suite runs under both settings of the world's reverse
 * order.
 */
#include "game/puzzles/clocks/turn_clocks.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/shapes.h"
#include "tests/game/puzzles/clocks/clock_world.h"

namespace game {
namespace {

using testing::GameWorld;
using Type = TurnClock::gameType;

struct TurnSetup {
    float z;     // local rotation at start
    float step;  // clockwise degrees a tap on it turns each of its `turns`
    std::vector<int> turns;
    Type type = Type::Some;
    float target = 0;  // counter-clockwise z, for `Some`
};

class TurnClocksTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { g.world.SetReverseOrder(GetParam()); }
    void StartBoard(std::vector<TurnSetup> hands) {
        g.Load("Level26", [this, hands](engine::World& w) {
            testing::AddLevelChrome(w);
            engine::Object* board = w.NewObject("Board");
            control = board->AddComponent<TurnClocks>();
            for (size_t i = 0; i < hands.size(); ++i) {
                engine::Object* o = w.NewObject("Hand" + std::to_string(i + 1), board);
                // Centres 4 apart with a radius of 1.5 leave a gap of 1 between circles, so a tap
                // on a centre meets one hand only.
                o->SetLocalPosition({-4.0f + 4.0f * static_cast<float>(i), 0});
                o->SetLocalRotation(hands[i].z);
                o->AddComponent<engine::CircleShape>()->radius = 1.5f;
                TurnClock* c = o->AddComponent<TurnClock>();
                // Clockwise lowers z, hence the minus: a step of 90 takes a hand from 0 to -90,
                // which reads as 270.
                c->angle = {0, 0, -hands[i].step};
                c->targetAngle = {0, 0, hands[i].target};
                c->GameType = hands[i].type;
                c->downPos = {0, -2};
                c->background = w.NewObject("Face", o);
                // Appends without clearing, so a test that builds a second board must empty
                // `pieces` first.
                pieces.push_back(c);
            }
            // A second pass, because a list may name a hand created later: hand 0 with turns {0,
            // 1} needs hand 1 to exist.
            for (size_t i = 0; i < hands.size(); ++i)
                for (int j : hands[i].turns) pieces[i]->turns.push_back(pieces[j]);
        });
        g.Frame();
    }
    void Tap(int i) { g.TapAt(pieces[i]->gameObject()->Position().xy()); }
    // Well above the row of hands, which lies at y = 0 and reaches only 1.5 up.
    void TapOutside() { g.TapAt({0, 8}); }
    float Z(int i) { return pieces[i]->gameObject()->LocalRotation(); }
    GameWorld g;
    TurnClocks* control = nullptr;
    std::vector<TurnClock*> pieces;
};

TEST_P(TurnClocksTest, ATapTurnsItsSetAndEveryHandJudgesItselfATenthLater) {
    // The tapped hand's step is applied to its whole list: hand 1 also turns by 90, to 270. Its
    // own step of 30 would have left it at 330.
    StartBoard({{0, 90, {0, 1}, Type::Some, 270}, {0, 30, {}, Type::Some, 270}});
    Tap(0);  // both hands to z 270
    EXPECT_FLOAT_EQ(Z(0), 270);
    EXPECT_FLOAT_EQ(Z(1), 270);
    EXPECT_EQ(g.Played("ClockTick"), 2);  // once per entry of `turns`
    EXPECT_FALSE(pieces[0]->isActive);    // the judgement waits 0.1 s from the press
    g.Frames(3);
    EXPECT_FALSE(pieces[0]->isActive);
    g.Frames(2);
    EXPECT_TRUE(pieces[0]->isActive);
    EXPECT_TRUE(pieces[1]->isActive);
    // One log per hand and press, here two hands and one press.
    EXPECT_EQ(GameWorld::LogCount("Checked"), 2);
    g.Frame();
    EXPECT_TRUE(control->isComplete);
    EXPECT_EQ(g.Played("Curtain"), 1);
}

TEST_P(TurnClocksTest, APressOutsideEveryHandTurnsNothingButJudges) {
    StartBoard({{0, 30, {0}}, {0, 30, {1}}});
    TapOutside();
    g.Seconds(0.2f);
    EXPECT_FLOAT_EQ(Z(0), 0);
    EXPECT_EQ(g.Played("ClockTick"), 0);
    EXPECT_EQ(GameWorld::LogCount("Checked"), 2);
}

TEST_P(TurnClocksTest, EmptyAndRepeatedTurnLists) {
    StartBoard({{0, 30, {}}, {0, 30, {0, 0}}});
    Tap(0);
    EXPECT_EQ(g.Played("ClockTick"), 0);
    Tap(1);
    // Hand 0 is listed twice and turns twice, 0 to 330 to 300, with a tick for each entry.
    EXPECT_FLOAT_EQ(Z(0), 300);
    EXPECT_EQ(g.Played("ClockTick"), 2);
}

TEST_P(TurnClocksTest, ASomeHandComparesCounterClockwiseZWithoutWrap) {
    // Hand 1 steps hand 0 by 1.5° anticlockwise; hand 2 steps it 0.5° clockwise.
    StartBoard({{0, 0, {}, Type::Some, 0},
                {0, -1.5f, {0}, Type::Some, 100},
                {0, 0.5f, {0}, Type::Some, 100}});
    // Hands 1 and 2 rest at 0 with targets of 100, so they stay wrong and the board can't
    // complete, which would stop later taps from turning anything.
    Tap(1);
    g.Seconds(0.2f);
    EXPECT_TRUE(pieces[0]->isActive);  // z 1.5
    Tap(2);
    Tap(2);
    Tap(2);
    Tap(2);
    g.Seconds(0.2f);
    // Four steps of 0.5 from 1.5 pass zero to -0.5, read as 359.5. Against a target of 0 that is a
    // difference of 359.5, although the hand is only half a degree away.
    EXPECT_FLOAT_EQ(Z(0), 359.5f);
    EXPECT_FALSE(pieces[0]->isActive);
}

// Both judgements hold a hand for right strictly within 2 degrees: of its target (Some), of the
// scene's last hand (All).
TEST_P(TurnClocksTest, TheBoundOfTwoDegreesIsStrict) {
    struct Row {
        float z, other;  // the hand's z; its target, or the last hand's z
        Type type;
        bool active;
    };
    // The bound is tried from both sides for Some: 0 against 2 and 2 against 0 are each exactly 2
    // off and fail, while 1.9 passes.
    for (Row r : {Row{0, 1.9f, Type::Some, true}, Row{0, 2, Type::Some, false},
                  Row{2, 0, Type::Some, false}, Row{0, 1.9f, Type::All, true},
                  Row{0, 2, Type::All, false}}) {
        SCOPED_TRACE(::testing::Message() << "z " << r.z << " against " << r.other);
        // Without this, pieces[0] would still be the hand of the previous row's board.
        pieces.clear();
        if (r.type == Type::Some)
            StartBoard({{r.z, 30, {}, Type::Some, r.other}});
        else
            StartBoard({{r.z, 30, {}, Type::All}, {r.other, 30, {}, Type::All}});
        TapOutside();
        g.Seconds(0.2f);
        EXPECT_EQ(pieces[0]->isActive, r.active);
    }
}

TEST_P(TurnClocksTest, AllHandsAgreeingSolveOnTheFirstPressAnywhere) {
    StartBoard({{90, 30, {0}, Type::All}, {90, 30, {1}, Type::All}, {90, 30, {2}, Type::All}});
    // Far longer than a judgement's wait: agreement alone, without a press, must not solve the
    // board.
    g.Seconds(1);
    EXPECT_FALSE(control->isComplete);  // flags start false; only judgements set them
    TapOutside();
    g.Seconds(0.2f);
    EXPECT_TRUE(control->isComplete);
}

TEST_P(TurnClocksTest, AllHandsCompareWithTheLastHandOfTheScene) {
    StartBoard({{0, 30, {0}, Type::All}, {30, 30, {1}, Type::All}, {60, 30, {2}, Type::All}});
    TapOutside();
    g.Seconds(0.2f);
    EXPECT_FALSE(pieces[0]->isActive);
    EXPECT_FALSE(pieces[1]->isActive);
    EXPECT_TRUE(pieces[2]->isActive);  // the reference agrees with itself
    Tap(1);                            // 30 -> 0: not 60
    g.Seconds(0.2f);
    // Hands 0 and 1 now agree with each other at 0, but that doesn't count, since the last hand
    // stands at 60.
    EXPECT_TRUE(pieces[0]->isActive == false && pieces[1]->isActive == false);
}

TEST_P(TurnClocksTest, RestartTicksOnceTurnsBackAndLeavesTheFlags) {
    StartBoard({{0, 90, {0, 1}, Type::Some, 270}, {0, 30, {}, Type::Some, 0}});
    Tap(0);
    g.Seconds(0.2f);
    ASSERT_TRUE(pieces[0]->isActive);
    // One wrong hand keeps the board unsolved, which matters because Restart does nothing once it
    // is complete.
    ASSERT_FALSE(pieces[1]->isActive);
    control->Restart();
    // Two ticks from the tap's two entries and a single one from the restart, however many hands
    // turn back.
    EXPECT_EQ(g.Played("ClockTick"), 3);
    EXPECT_FLOAT_EQ(Z(0), 0);
    EXPECT_FLOAT_EQ(Z(1), 0);
    g.Seconds(0.2f);
    EXPECT_TRUE(pieces[0]->isActive);  // flags wait for the next press
    EXPECT_FALSE(pieces[1]->isActive);
    TapOutside();
    g.Seconds(0.2f);
    // The flags swap: at z 0 hand 0 is far from its 270 and hand 1 is on its target.
    EXPECT_FALSE(pieces[0]->isActive);
    EXPECT_TRUE(pieces[1]->isActive);
}

TEST_P(TurnClocksTest, EachJudgementReadsTheAnglesAtTheEndOfItsWait) {
    StartBoard({{0, 90, {0}, Type::Some, 270}, {0, 30, {}, Type::Some, 100}});
    Tap(0);
    control->Restart();  // before the judgement of the tap ends
    g.Seconds(0.2f);
    // The tap had put the hand on its target of 270; a judgement taken at the press would have
    // made this true.
    EXPECT_FALSE(pieces[0]->isActive);
}

TEST_P(TurnClocksTest, AfterCompletionTapsTurnNothingAndRestartDoesNothing) {
    StartBoard({{0, 90, {0}, Type::Some, 270}});
    Tap(0);
    g.Seconds(0.2f);
    ASSERT_TRUE(control->isComplete);
    int ticks = g.Played("ClockTick");
    Tap(0);
    control->Restart();
    g.Seconds(0.2f);
    EXPECT_EQ(g.Played("ClockTick"), ticks);
    EXPECT_FLOAT_EQ(Z(0), 270);
    // One hand judged twice: once for the solving tap and once for the tap after completion.
    EXPECT_EQ(GameWorld::LogCount("Checked"), 2);  // judgements still run
}

INSTANTIATE_TEST_SUITE_P(Orders, TurnClocksTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "reverse" : "forward"; });

}  // namespace
}  // namespace game
