/*
 * Checks boards whose dots count presses up to a full count, some of them only once the dots ahead
 * in the board's order are full. StartBoard turns a list of RankSetup into a scene, Press taps a
 * dot by index and Counts reads back every currentNumber. Tests that look at a background drive
 * the pointer themselves, because a tap ends with the release that shows the background again.
 * Solving is reached through presses alone, after which the board refuses more until it is
 * restarted.
 */
#include "game/puzzles/dots/rank_dots.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/shapes.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

// {2} is a dot that is full at two presses, waits for no other and is linked to nothing. A rank of
// n makes the dot wait until the first n dots of the board's order are full.
struct RankSetup {
    int maxNumber;
    int rank = 0;
    std::vector<int> others = {};  // linked dots, by index
};

class RankDotsTest : public ::testing::Test {
protected:
    // Dots in a row, the board's order as given; a decorative point below them.
    void StartBoard(std::vector<RankSetup> setups) {
        g.Load("Level54", [=, this](engine::World& w) {
            testing::AddLevelChrome(w);
            engine::Object* board = w.NewObject("Board");
            rankDots = board->AddComponent<RankDots>();
            for (size_t i = 0; i < setups.size(); ++i) {
                engine::Object* o = w.NewObject("Dot" + std::to_string(i + 1), board);
                o->SetLocalPosition({-4.5f + 3.0f * i, 0});
                o->AddComponent<engine::CircleShape>()->radius = 1;
                RankDot* d = o->AddComponent<RankDot>();
                d->maxNumber = setups[i].maxNumber;
                d->rank = setups[i].rank;
                d->background = w.NewObject("Face", o);
                pieces.push_back(d);
                // This order is what ranks refer to; here it equals the index order of `pieces`.
                rankDots->dots.push_back(d);
            }
            // A second pass, because a link may point to a dot that comes later in the list and
            // has no entry in `pieces` during the first.
            for (size_t i = 0; i < setups.size(); ++i)
                for (int j : setups[i].others) pieces[i]->otherDots.push_back(pieces[j]);
            engine::Object* p = w.NewObject("Point", board);
            p->SetLocalPosition({0, -4});
            p->AddComponent<engine::CircleShape>()->radius = 1;
            point = p->AddComponent<RankPoint>();
            point->background = w.NewObject("Face", p);
        });
        g.Frame();
    }
    engine::Vec2 At(int i) const { return pieces[i]->gameObject()->Position().xy(); }
    void Press(int i, int times = 1) {
        for (int k = 0; k < times; ++k) g.TapAt(At(i));
    }
    std::vector<int> Counts() const {
        std::vector<int> out;
        for (RankDot* d : pieces) out.push_back(d->currentNumber);
        return out;
    }
    bool Completed() { return GameManager::instance->isLevelCompleted; }

    GameWorld g;
    RankDots* rankDots = nullptr;
    RankPoint* point = nullptr;
    std::vector<RankDot*> pieces;
};

TEST_F(RankDotsTest, CountWrapsOnePressPastFull) {
    // The second dot stays empty to keep the board unsolved; otherwise the third press would solve
    // it and the fourth would be refused instead of wrapping 3 to 0.
    StartBoard({{3}, {1}});
    Press(0, 3);
    EXPECT_TRUE(pieces[0]->IsOk());
    Press(0);
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0}));
    EXPECT_EQ(g.world.mixer().Played().size(), 0u);  // rank dots are silent
}

TEST_F(RankDotsTest, RankedDotCountsOnlyAfterTheDotsAheadAreFull) {
    // Dot 2 has rank 2, so dots 0 and 1 must hold 1 and 2 before it may count. Pressed at counts 1
    // and 1, it wipes the finished dot 0 too.
    StartBoard({{1}, {2}, {1, 2}});
    Press(0);
    Press(1);  // dot 2 is half counted
    Press(2);  // out of order: every count on the board is cleared
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0}));
    Press(0);
    Press(1, 2);
    Press(2);
    EXPECT_EQ(Counts(), (std::vector<int>{1, 2, 1}));
    EXPECT_TRUE(Completed());
}

TEST_F(RankDotsTest, PressClearsUnfinishedLinkedDotsAndLogsThem) {
    // Dot 2 links to both others but has rank 0, so it counts in any case. Object names start at
    // 1: the cleared index 1 is logged as "Dot2".
    StartBoard({{2}, {2}, {1, 0, {0, 1}}});
    Press(0, 2);  // full: kept
    Press(1);     // half: cleared
    engine::GetLog().Clear();
    Press(2);
    EXPECT_EQ(Counts(), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(GameWorld::LogCount("Func Dot2"), 1);
    EXPECT_EQ(GameWorld::LogCount("Func Dot1"), 0);
}

TEST_F(RankDotsTest, DotLinkedToItselfRestartsItsOwnCountThenCounts) {
    // The clearing comes before the counting: the second press takes the count from 1 to 0 and
    // then to 1, so this dot never gets to 3.
    StartBoard({{3, 0, {0}}, {1}});
    Press(0, 2);
    EXPECT_EQ(Counts(), (std::vector<int>{1, 0}));
}

TEST_F(RankDotsTest, BackgroundHiddenFromPressToAReleaseOnTheDot) {
    StartBoard({{2}, {1}});
    engine::Input& input = g.world.input();
    auto screen = [&](engine::Vec2 p) { return g.world.MainCamera()->WorldToScreenPoint(p); };
    input.PressPointer(screen(At(0)));
    g.Frame();
    EXPECT_FALSE(pieces[0]->background->ActiveSelf());
    input.ReleasePointer(screen({0, 6}));  // outside: stays hidden
    g.Frame();
    EXPECT_FALSE(pieces[0]->background->ActiveSelf());
    Press(1);  // a release on another dot does not show it either
    EXPECT_FALSE(pieces[0]->background->ActiveSelf());
    Press(0);
    EXPECT_TRUE(pieces[0]->background->ActiveSelf());
    // The press that was released outside had already counted, so the last tap brings dot 0 to 2.
    EXPECT_EQ(Counts(), (std::vector<int>{2, 1}));
}

TEST_F(RankDotsTest, PointShowsAPressAndCountsNothing) {
    StartBoard({{1}});
    engine::Input& input = g.world.input();
    engine::Vec2 at =
        g.world.MainCamera()->WorldToScreenPoint(point->gameObject()->Position().xy());
    input.PressPointer(at);
    g.Frame();
    EXPECT_FALSE(point->background->ActiveSelf());
    input.ReleasePointer(at);
    g.Frame();
    EXPECT_TRUE(point->background->ActiveSelf());
    EXPECT_EQ(Counts(), std::vector<int>{0});
}

TEST_F(RankDotsTest, SolvedBoardRefusesPressesAndKeepsBackgroundsShown) {
    StartBoard({{1}, {1, 1}});
    Press(0);
    Press(1);
    ASSERT_TRUE(Completed());
    Press(0);
    EXPECT_EQ(Counts(), (std::vector<int>{1, 1}));
    engine::Input& input = g.world.input();
    // No release follows, so a background hidden by this press would still be hidden at the check.
    input.PressPointer(g.world.MainCamera()->WorldToScreenPoint(At(1)));
    g.Frame();
    EXPECT_TRUE(pieces[1]->background->ActiveSelf());
    input.PressPointer(
        g.world.MainCamera()->WorldToScreenPoint(point->gameObject()->Position().xy()));
    g.Frame();
    EXPECT_TRUE(point->background->ActiveSelf());
}

TEST_F(RankDotsTest, PressesCountWhileAPopupIsShown) {
    // A popup does not block these dots.
    StartBoard({{2}, {1}});
    g.world.CreateObject("Help")->SetTag("Popup");
    Press(0);
    EXPECT_EQ(Counts(), (std::vector<int>{1, 0}));
}

TEST_F(RankDotsTest, BoardEmptiedAfterItsSolveIsReportedOnlyOnce) {
    StartBoard({{1}});
    Press(0);
    ASSERT_TRUE(rankDots->isComplete);
    // Unlike a further press, a restart is accepted on a solved board, and with the next frame
    // isComplete is down again.
    rankDots->Restart();
    g.Frame();
    EXPECT_FALSE(rankDots->isComplete);
    Press(0);
    EXPECT_TRUE(rankDots->isComplete);
    // The board was solved twice, but the level's completion is logged for the first solve only.
    EXPECT_EQ(GameWorld::LogCount("Level54Completed,Level55isUnlocked"), 1);
}

TEST_F(RankDotsTest, RankPastTheEndOfTheOrderReadsOnlyTheOrder) {
    StartBoard({{1}, {1}});
    Press(0);
    // Five is more than the two dots there are, so the check stops at the end of the order and
    // asks whether both are full.
    EXPECT_FALSE(rankDots->Rank(5));
    Press(1);
    EXPECT_TRUE(rankDots->Rank(5));
}

}  // namespace
}  // namespace game
