#include "game/puzzles/blocks/go_slide_blocks.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "blocks_world.h"
#include "game/puzzles/blocks/pusher_slide_block.h"
#include "game/puzzles/blocks/slide_blocks.h"

namespace game {
namespace {

using testing::BlocksWorld;
using testing::Dir;
using testing::Piece;

struct Thing {
    std::string name;
    engine::Vec2 at;
    std::string tag = "Block";
};

enum class Kind { GoSlide, Pusher };

// A go-slide or pusher board on the unit grid (cells at ±0.5 and ±1.5). Things are made in the
// order given, which is the order the blocks find each other in.
class MovingBoard {
public:
    MovingBoard(Kind kind, std::vector<Thing> things, bool reverse = false, bool popup = false) {
        g.world.SetReverseOrder(reverse);
        g.Start(
            [&](engine::World& w) {
                engine::Object* parent = w.NewObject("Blocks");
                if (kind == Kind::GoSlide) goSlideBlocks = parent->AddComponent<GoSlideBlocks>();
                if (kind == Kind::Pusher) pusherBlocks = parent->AddComponent<PusherSlideBlocks>();
                for (const Thing& t : things) {
                    engine::Object* o = Piece(w, t.name, t.at, t.tag, parent);
                    if (t.tag != "Block") continue;
                    SideProbeBlock* b = nullptr;
                    if (kind == Kind::GoSlide) {
                        auto* go = o->AddComponent<GoSlideBlock>();
                        go->swipeBlock = g.swipe;
                        b = go;
                    } else {
                        auto* p = o->AddComponent<PusherSlideBlock>();
                        p->swipeBlock = g.swipe;
                        b = p;
                    }
                    b->offset = b->step = 1;
                    b->calibreOffset = 0.5f;
                    blocks.push_back(o);
                }
                engine::Object* cpc = w.NewObject("CheckPoints");
                cpc->SetTag("CheckPointController");
                control = cpc->AddComponent<SlideGameControl>();
                engine::Object* p = w.NewObject("Point", cpc);
                p->SetLocalPosition({1.5f, 1.5f});
                p->AddComponent<SlideCheckPoint>();
                control->targetString = "A";
            },
            popup);
    }
    std::vector<float> Xs() const {
        std::vector<float> out;
        for (auto* b : blocks) out.push_back(b->Position().x);
        return out;
    }
    BlocksWorld g;
    GoSlideBlocks* goSlideBlocks = nullptr;
    PusherSlideBlocks* pusherBlocks = nullptr;
    SlideGameControl* control = nullptr;
    std::vector<engine::Object*> blocks;
};

// One row at y = 0.5: swipes, then where each block stands (x, in the order made).
struct RowCase {
    const char* name;
    Kind kind;
    std::vector<Thing> row;
    std::vector<Dir> swipes;
    std::vector<float> xs;
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class Rows : public ::testing::TestWithParam<RowCase> {};

TEST_P(Rows, MoveAsTheLookPastAllows) {
    const RowCase& c = GetParam();
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "reverse order" : "forward order");
        MovingBoard b(c.kind, c.row, reverse);
        for (Dir d : c.swipes) b.g.Swipe(d);
        EXPECT_EQ(b.Xs(), c.xs);
    }
}

constexpr float y = 0.5f;
const Thing kBarrierLeft{"W", {-1.5f, y}, "Barrier"};

INSTANTIATE_TEST_SUITE_P(
    Table, Rows,
    ::testing::Values(
        RowCase{"GoSlideTwoAgainstABarrierFrontFirst",
                Kind::GoSlide,
                {kBarrierLeft, {"A", {-0.5f, y}}, {"B", {0.5f, y}}},
                {Dir::Left},
                {-0.5f, 0.5f}},
        RowCase{"GoSlideTwoAgainstABarrierBackFirst",
                Kind::GoSlide,
                {kBarrierLeft, {"B", {0.5f, y}}, {"A", {-0.5f, y}}},
                {Dir::Left},
                {0.5f, -0.5f}},
        RowCase{"GoSlideTwoAwayFromTheBarrier",
                Kind::GoSlide,
                {kBarrierLeft, {"A", {-0.5f, y}}, {"B", {0.5f, y}}},
                {Dir::Right},
                {0.5f, 1.5f}},
        // Three: the back block passes the run only when it is listed nearest first.
        RowCase{"GoSlideThreeListedBackToFront",
                Kind::GoSlide,
                {kBarrierLeft, {"C", {1.5f, y}}, {"B", {0.5f, y}}, {"A", {-0.5f, y}}},
                {Dir::Left},
                {1.5f, 0.5f, -0.5f}},
        RowCase{"GoSlideThreeListedFrontToBack",
                Kind::GoSlide,
                {kBarrierLeft, {"A", {-0.5f, y}}, {"B", {0.5f, y}}, {"C", {1.5f, y}}},
                {Dir::Left},
                {-0.5f, 0.5f, 0.5f}},
        // On the edge with no barrier: the front one stays, the next moves into its cell.
        RowCase{"GoSlideFrontOnTheEdge",
                Kind::GoSlide,
                {{"A", {-1.5f, y}}, {"B", {-0.5f, y}}},
                {Dir::Left},
                {-1.5f, -1.5f}},
        RowCase{"GoSlideFreeRowAllMove",
                Kind::GoSlide,
                {{"A", {-0.5f, y}}, {"B", {0.5f, y}}},
                {Dir::Left},
                {-1.5f, -0.5f}},
        // Pusher blocks do not stop one another: they merge in one cell and move as one.
        RowCase{"PusherMergeAtABarrier",
                Kind::Pusher,
                {{"W", {-0.5f, y}, "Barrier"}, {"A", {0.5f, y}}, {"B", {1.5f, y}}},
                {Dir::Left, Dir::Right},
                {1.5f, 1.5f}},
        RowCase{"PusherBarrierStopsOnlyTheOneBesideIt",
                Kind::Pusher,
                {{"W", {-1.5f, y}, "Barrier"}, {"A", {-0.5f, y}}, {"B", {1.5f, y}}},
                {Dir::Left},
                {-0.5f, 0.5f}},
        RowCase{"PusherOnTheBound",
                Kind::Pusher,
                {{"A", {1.5f, y}}, {"B", {-0.5f, y}}},
                {Dir::Right},
                {1.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GoSlideBlocks, EveryBlockPlaysTheSwipeMovedOrNot) {
    MovingBoard b(Kind::GoSlide, {kBarrierLeft, {"A", {-0.5f, y}}, {"B", {0.5f, -0.5f}}});
    b.g.Swipe(Dir::Left);
    EXPECT_EQ(b.g.Played("Swipe"), 2);
}

TEST(GoSlideBlocks, NothingMovesOrPlaysWhileAPopupIsShown) {
    MovingBoard b(Kind::GoSlide, {{"A", {-0.5f, y}}}, false, /*popup=*/true);
    b.g.Swipe(Dir::Left);
    EXPECT_EQ(b.Xs(), std::vector<float>{-0.5f});
    EXPECT_EQ(b.g.Played("Swipe"), 0);
}

TEST(GoSlideBlocks, KeysMoveEveryBlock) {
    MovingBoard b(Kind::GoSlide, {kBarrierLeft, {"A", {0.5f, y}}, {"B", {1.5f, -0.5f}}});
    b.g.Key(-1, 0);
    b.g.Key(-1, 0);  // A by the barrier; B goes on
    b.g.Key(1, 0);   // the barrier's side is open again after the stroke; B joins A
    EXPECT_EQ(b.Xs(), (std::vector<float>{0.5f, 0.5f}));
}

TEST(GoSlideBlocks, RestartPutsBackUntilTheSolve) {
    MovingBoard b(Kind::GoSlide, {{"A", {0.5f, 0.5f}}});
    b.g.Swipe(Dir::Left);
    b.goSlideBlocks->Restart();
    EXPECT_EQ(b.blocks[0]->Position(), (engine::Vec3{0.5f, 0.5f, 0}));
    b.g.Swipe(Dir::Right);
    b.g.Swipe(Dir::Up);  // onto the check point
    b.g.Seconds(0.5f);
    ASSERT_TRUE(GameManager::instance->isLevelCompleted);
    b.goSlideBlocks->Restart();
    EXPECT_EQ(b.blocks[0]->Position().xy(), (engine::Vec2{1.5f, 1.5f}));
}

TEST(PusherSlideBlock, MovesWhileAPopupIsShownAndCompletesOnce) {
    MovingBoard b(Kind::Pusher, {{"A", {0.5f, 0.5f}}}, false, /*popup=*/true);
    b.g.Swipe(Dir::Right);
    EXPECT_EQ(b.Xs(), std::vector<float>{1.5f});
    b.g.world.FindPath("/Help")->SetActive(false);
    b.g.Swipe(Dir::Up);
    b.g.Seconds(0.5f);
    EXPECT_TRUE(GameManager::instance->isLevelCompleted);
    // The checks of the move and of the release may each find the target; the level is
    // reported once.
    int found = testing::GameWorld::LogCount("Level Complete");
    b.g.Swipe(Dir::Down);  // after the solve it still moves, and starts no completion
    b.g.Swipe(Dir::Up);
    b.g.Seconds(0.5f);
    EXPECT_EQ(b.blocks[0]->Position().y, 1.5f);
    EXPECT_EQ(testing::GameWorld::LogCount("Level Complete"), found);
    EXPECT_EQ(testing::GameWorld::LogCount("Level8Completed,Level9isUnlocked"), 1);
}

// A pusher block measures the barriers with the probes it placed in the previous frame: put
// beside a barrier between two frames and swiped in the next, it still passes; a frame later
// it is stopped.
TEST(PusherSlideBlock, BarriersAreJudgedByLastFramesProbes) {
    for (int settle : {0, 1}) {
        SCOPED_TRACE(settle ? "a frame to settle" : "swiped at once");
        MovingBoard b(Kind::Pusher, {{"W", {-1.5f, y}, "Barrier"}, {"A", {1.5f, y}}});
        engine::Vec2 s = b.g.Screen({0, 8});
        b.g.world.input().PressPointer(s);
        b.g.Frame();
        b.blocks[0]->SetPosition({-0.5f, y, 0});  // beside W
        b.g.Frames(settle);
        b.g.world.input().MovePointer(s + testing::Pixels(Dir::Left, 40));
        b.g.Frame();
        b.g.Release();
        EXPECT_EQ(b.Xs(), std::vector<float>{settle ? -0.5f : -1.5f});
    }
}

TEST(PusherSlideBlocks, RestartPartsMergedBlocksUntilTheSolve) {
    MovingBoard b(Kind::Pusher, {{"W", {-0.5f, y}, "Barrier"}, {"A", {0.5f, y}}, {"B", {1.5f, y}}});
    b.g.Swipe(Dir::Left);
    ASSERT_EQ(b.Xs(), (std::vector<float>{0.5f, 0.5f}));
    b.pusherBlocks->Restart();
    EXPECT_EQ(b.Xs(), (std::vector<float>{0.5f, 1.5f}));
    EXPECT_EQ(b.g.Played("Swipe"), 1);
    b.g.Swipe(Dir::Right);
    b.g.Swipe(Dir::Up);  // A on the check point at (1.5, 1.5)
    b.g.Seconds(0.5f);
    ASSERT_TRUE(GameManager::instance->isLevelCompleted);
    b.pusherBlocks->Restart();
    EXPECT_EQ(b.Xs(), (std::vector<float>{1.5f, 1.5f}));
}

}  // namespace
}  // namespace game
