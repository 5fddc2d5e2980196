#include "game/puzzles/blocks/slide_blocks.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "blocks_world.h"

namespace game {
namespace {

using testing::BlocksWorld;
using testing::Dir;
using testing::GameWorld;
using testing::Piece;

// One row or column of the unit board: cells at −1.5, −0.5, 0.5 and 1.5.
struct Thing {
    std::string name;
    engine::Vec2 at;
    std::string tag = "Block";
};

class SlideTest : public ::testing::Test {
protected:
    // Objects tagged "Block" get a SlideBlock; others are plain tagged objects. Check points stand
    // at `points`, read in that order.
    void StartBoard(std::vector<Thing> things, std::vector<engine::Vec2> points = {},
                    std::string target = "", bool popup = false) {
        g.Start(
            [&](engine::World& w) {
                engine::Object* parent = w.NewObject("Blocks");
                slideBlocks = parent->AddComponent<SlideBlocks>();
                for (const Thing& t : things) {
                    engine::Object* o = Piece(w, t.name, t.at, t.tag, parent);
                    if (t.tag != "Block") continue;
                    SlideBlock* b = o->AddComponent<SlideBlock>();
                    b->swipeBlock = g.swipe;
                    b->offset = b->step = 1;
                    b->calibreOffset = 0.5f;
                    blocks.push_back(b);
                }
                engine::Object* cpc = w.NewObject("CheckPoints");
                cpc->SetTag("CheckPointController");
                control = cpc->AddComponent<SlideGameControl>();
                control->targetString = target;
                for (size_t i = 0; i < points.size(); ++i) {
                    engine::Object* p = w.NewObject("Point" + std::to_string(i), cpc);
                    p->SetLocalPosition(points[i]);
                    p->AddComponent<SlideCheckPoint>();
                }
            },
            popup);
    }
    engine::Vec3 At(int i) const { return blocks[i]->gameObject()->Position(); }
    void SwipeBlockFrom(int i, Dir d) { g.SwipeFrom(At(i).xy(), d); }
    BlocksWorld g;
    SlideBlocks* slideBlocks = nullptr;
    SlideGameControl* control = nullptr;
    std::vector<SlideBlock*> blocks;
};

// Side probes and bounds: block 0 is pressed and swiped; where does it end?
struct ProbeCase {
    const char* name;
    std::vector<Thing> board;
    Dir swipe;
    engine::Vec2 end;
    int swipeSounds;
};
void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }

class Probes : public SlideTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(Probes, DecideTheMove) {
    const ProbeCase& c = GetParam();
    StartBoard(c.board);
    SwipeBlockFrom(0, c.swipe);
    EXPECT_EQ(At(0).xy(), c.end);
    EXPECT_EQ(g.Played("Swipe"), c.swipeSounds);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Probes,
    ::testing::Values(
        ProbeCase{"FreeCell", {{"A", {0.5f, 0.5f}}}, Dir::Left, {-0.5f, 0.5f}, 1},
        ProbeCase{
            "BlockBeside", {{"A", {0.5f, 0.5f}}, {"B", {-0.5f, 0.5f}}}, Dir::Left, {0.5f, 0.5f}, 0},
        ProbeCase{"BlockBelowStopsOnlyDown",
                  {{"A", {0.5f, 0.5f}}, {"B", {0.5f, -0.5f}}},
                  Dir::Right,
                  {1.5f, 0.5f},
                  1},
        ProbeCase{
            "BlockBelow", {{"A", {0.5f, 0.5f}}, {"B", {0.5f, -0.5f}}}, Dir::Down, {0.5f, 0.5f}, 0},
        // Only the literal tag "Block" stops a slide block.
        ProbeCase{"OtherTagBeside",
                  {{"A", {0.5f, 0.5f}}, {"W", {-0.5f, 0.5f}, "Barrier"}},
                  Dir::Left,
                  {-0.5f, 0.5f},
                  1},
        ProbeCase{"TwoCellsAwayIsFree",
                  {{"A", {0.5f, 0.5f}}, {"B", {-1.5f, 0.5f}}},
                  Dir::Left,
                  {-0.5f, 0.5f},
                  1},
        ProbeCase{"OnTheLeftBound", {{"A", {-1.5f, 0.5f}}}, Dir::Left, {-1.5f, 0.5f}, 0},
        ProbeCase{
            "JustInsideTheBoundEndsBeyond", {{"A", {-1.49f, 0.5f}}}, Dir::Left, {-2.49f, 0.5f}, 1},
        ProbeCase{"OnTheTopBound", {{"A", {0.5f, 1.5f}}}, Dir::Up, {0.5f, 1.5f}, 0},
        ProbeCase{"OnTheRightBoundMovesLeft", {{"A", {1.5f, -1.5f}}}, Dir::Left, {0.5f, -1.5f}, 1},
        ProbeCase{"OnTheBottomBound", {{"A", {0.5f, -1.5f}}}, Dir::Down, {0.5f, -1.5f}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlideTest, AMoveSetsZToZero) {
    StartBoard({{"A", {0.5f, 0.5f}}});
    blocks[0]->gameObject()->SetPosition({0.5f, 0.5f, 3});
    SwipeBlockFrom(0, Dir::Right);
    EXPECT_EQ(At(0), (engine::Vec3{1.5f, 0.5f, 0}));
}

TEST_F(SlideTest, OnlyThePressedBlockMoves) {
    StartBoard({{"A", {-0.5f, 0.5f}}, {"B", {0.5f, -0.5f}}});
    g.SwipeFrom({1.5f, 1.5f}, Dir::Left);  // a press on no block
    EXPECT_EQ(At(0).xy(), (engine::Vec2{-0.5f, 0.5f}));
    EXPECT_EQ(At(1).xy(), (engine::Vec2{0.5f, -0.5f}));
    SwipeBlockFrom(0, Dir::Up);
    EXPECT_EQ(At(0).xy(), (engine::Vec2{-0.5f, 1.5f}));
    EXPECT_EQ(At(1).xy(), (engine::Vec2{0.5f, -0.5f}));
}

TEST_F(SlideTest, APressWhileAPopupIsShownDoesNotArm) {
    StartBoard({{"A", {0.5f, 0.5f}}}, {}, "", /*popup=*/true);
    SwipeBlockFrom(0, Dir::Left);
    EXPECT_EQ(At(0).xy(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(g.Played("Swipe"), 0);
}

// The neighbours are gathered by the block's own tag, and of them only objects tagged "Block"
// close a side: a block that gathers "Stone" is stopped by no stone.
TEST_F(SlideTest, OnlyTheLiteralTagBlockClosesASide) {
    StartBoard({{"A", {0.5f, 0.5f}}, {"S", {-0.5f, 0.5f}, "Stone"}});
    blocks[0]->blockTag = "Stone";
    blocks[0]->blocks = g.world.FindGameObjectsWithTag("Stone");
    SwipeBlockFrom(0, Dir::Left);
    EXPECT_EQ(At(0).xy(), (engine::Vec2{-0.5f, 0.5f}));
}

// The level is asked once, at the press on the block: a popup opened during the drag does not
// stop the armed block, and a press on no block asks nothing.
TEST_F(SlideTest, TheLevelIsAskedOnlyAtAPressOnTheBlock) {
    StartBoard({{"A", {0.5f, 0.5f}}});
    g.SwipeFrom({1.5f, -1.5f}, Dir::Up);
    EXPECT_EQ(GameWorld::LogCount("Interactable Checked"), 0);
    engine::Vec2 s = g.Screen(At(0).xy());
    g.world.input().PressPointer(s);
    g.Frame();
    g.world.CreateObject("Help")->SetTag("Popup");
    g.world.input().MovePointer(s + testing::Pixels(Dir::Left, 40));
    g.Frame();
    g.Release();
    EXPECT_EQ(At(0).xy(), (engine::Vec2{-0.5f, 0.5f}));
    EXPECT_EQ(GameWorld::LogCount("Interactable Checked"), 1);
}

TEST_F(SlideTest, AMovedAwayNeighbourFreesTheSideAfterTheRelease) {
    StartBoard({{"A", {0.5f, 0.5f}}, {"B", {-0.5f, 0.5f}}});
    SwipeBlockFrom(0, Dir::Left);  // refused: B beside it
    SwipeBlockFrom(1, Dir::Up);
    SwipeBlockFrom(0, Dir::Left);
    EXPECT_EQ(At(0).xy(), (engine::Vec2{-0.5f, 0.5f}));
}

TEST_F(SlideTest, TheNameStringReadsEmptyPointsAsMinusX) {
    StartBoard({{"A", {-1.5f, 0.5f}}, {"B", {-0.5f, 0.5f}}, {"C", {1.5f, -1.5f}}},
               {{-1.5f, 0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}}, "ABC");
    g.SwipeFrom({1.5f, 1.5f}, Dir::Left);  // a release runs the check
    g.Seconds(0.2f);
    EXPECT_EQ(control->completeString, "AB-X");
    EXPECT_FALSE(GameManager::instance->isLevelCompleted);
}

TEST_F(SlideTest, TheNearestBlockWithinReachNamesThePoint) {
    StartBoard({{"A", {0.5f, 0.5f}}}, {{1.2f, 0.5f}, {1.25f, 0.5f}});
    EXPECT_EQ(control->blockCheckPoints[0]->currentName, "A");   // 0.49 squared is within 0.5
    EXPECT_EQ(control->blockCheckPoints[1]->currentName, "-X");  // 0.5625 is not
}

TEST_F(SlideTest, OfTwoBlocksInOneCellTheEarlierListedNamesThePoint) {
    StartBoard({{"B", {0.5f, 0.5f}}, {"A", {0.5f, 0.5f}}}, {{0.5f, 0.5f}});
    EXPECT_EQ(control->blockCheckPoints[0]->currentName, "B");
}

TEST_F(SlideTest, TheLevelIsReportedTwoTenthsAfterTheSolvingMove) {
    StartBoard({{"A", {-0.5f, 0.5f}}, {"B", {1.5f, 0.5f}}}, {{-0.5f, 0.5f}, {0.5f, 0.5f}}, "AB");
    engine::Vec2 s = g.Screen(At(1).xy());
    g.world.input().PressPointer(s);
    g.Frame();
    g.world.input().MovePointer(s + engine::Vec2{-40, 0});
    g.Frame();  // the swipe: B moves in this frame, or in the next in reverse order
    g.Frame();
    ASSERT_EQ(At(1).xy(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(GameWorld::LogCount("Level Complete"), 0);
    g.Frames(6);  // 0.1 s and a frame
    EXPECT_EQ(GameWorld::LogCount("Level Complete"), 1);
    EXPECT_FALSE(GameManager::instance->isLevelCompleted);
    g.Frames(6);
    EXPECT_TRUE(GameManager::instance->isLevelCompleted);
    // Checks still running (the release's) start no second report.
    g.world.input().ReleasePointer(s);
    g.Seconds(0.5f);
    EXPECT_EQ(GameWorld::LogCount("Level Complete"), 1);
}

TEST_F(SlideTest, RestartBeforeTheSolvePlaysAndPutsBlocksBack) {
    StartBoard({{"A", {0.5f, 0.5f}}}, {{1.5f, 1.5f}}, "A");
    slideBlocks->ResetPosition();  // nothing moved yet: it still plays
    EXPECT_EQ(g.Played("Swipe"), 1);
    SwipeBlockFrom(0, Dir::Left);
    slideBlocks->ResetPosition();
    EXPECT_EQ(At(0), (engine::Vec3{0.5f, 0.5f, 0}));
    EXPECT_EQ(g.Played("Swipe"), 3);
}

TEST_F(SlideTest, RestartAfterTheSolveDoesNothing) {
    StartBoard({{"A", {0.5f, 0.5f}}}, {{1.5f, 0.5f}}, "A");
    SwipeBlockFrom(0, Dir::Right);
    g.Seconds(0.5f);
    ASSERT_TRUE(GameManager::instance->isLevelCompleted);
    slideBlocks->ResetPosition();
    EXPECT_EQ(At(0).xy(), (engine::Vec2{1.5f, 0.5f}));
    EXPECT_EQ(g.Played("Swipe"), 1);
}

TEST_F(SlideTest, KeysMoveTheBlockHeldUnderThePointer) {
    StartBoard({{"A", {-0.5f, 0.5f}}, {"B", {-1.5f, -0.5f}}});
    g.world.input().PressPointer(g.Screen(At(0).xy()));
    g.Frame();
    g.Key(1, 0);
    g.Key(0, -1);
    g.Key(-1, 0);
    EXPECT_EQ(At(0).xy(), (engine::Vec2{-0.5f, -0.5f}));
    g.Key(-1, 0);  // B beside it
    EXPECT_EQ(At(0).xy(), (engine::Vec2{-0.5f, -0.5f}));
    g.Key(0, 1);  // the refused side does not stay closed for the others
    EXPECT_EQ(At(0).xy(), (engine::Vec2{-0.5f, 0.5f}));
    EXPECT_EQ(At(1).xy(), (engine::Vec2{-1.5f, -0.5f}));
}

TEST_F(SlideTest, AClickedBlockIsMovedByTheKeysButNotByADragElsewhere) {
    StartBoard({{"A", {-0.5f, 0.5f}}, {"B", {0.5f, -0.5f}}});
    g.TapAt(At(0).xy());
    EXPECT_TRUE(blocks[0]->keySelected);
    g.SwipeFrom({1.5f, 1.5f}, Dir::Left);  // a drag from no block moves nothing
    EXPECT_EQ(At(0).xy(), (engine::Vec2{-0.5f, 0.5f}));
    g.Key(0, 1);
    EXPECT_EQ(At(0).xy(), (engine::Vec2{-0.5f, 1.5f}));
    EXPECT_EQ(At(1).xy(), (engine::Vec2{0.5f, -0.5f}));
    // Tab picks the next block.
    g.world.input().PressKey("Tab");
    g.Frame();
    EXPECT_FALSE(blocks[0]->keySelected);
    EXPECT_TRUE(blocks[1]->keySelected);
    g.Key(-1, 0);
    EXPECT_EQ(At(1).xy(), (engine::Vec2{-0.5f, -0.5f}));
}

TEST_F(SlideTest, KeysMoveNothingWhileAPopupIsShown) {
    StartBoard({{"A", {-0.5f, 0.5f}}}, {}, "", /*popup=*/true);
    g.world.input().PressKey("Tab");
    g.Frame();
    ASSERT_TRUE(blocks[0]->keySelected);
    g.Key(1, 0);
    EXPECT_EQ(At(0).xy(), (engine::Vec2{-0.5f, 0.5f}));
}

}  // namespace
}  // namespace game
