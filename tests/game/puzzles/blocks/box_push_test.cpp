#include "game/puzzles/blocks/box_push.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "blocks_world.h"
#include "game/puzzles/blocks/side_probes.h"

namespace game {
namespace {

using testing::BlocksWorld;
using testing::Dir;
using testing::Piece;

// A board drawn as rows of text on a lattice of pitch 1, origin at the first row's first cell:
// P pusher, B box, # barrier, . check point, * box on a check point, b an object tagged "Block"
// without a Box.
class BoxBoard {
public:
    explicit BoxBoard(std::vector<std::string> rows, bool popup = false, bool reverse = false) {
        g.world.SetReverseOrder(reverse);
        g.Start(
            [&](engine::World& w) {
                engine::Object* board = w.NewObject("Board");
                control = board->AddComponent<PushController>();
                control->swipeBlock = g.swipe;
                control->targetValue = 1;
                for (size_t r = 0; r < rows.size(); ++r) {
                    for (size_t c = 0; c < rows[r].size(); ++c) {
                        engine::Vec2 at{static_cast<float>(c), -static_cast<float>(r)};
                        char ch = rows[r][c];
                        std::string n = std::to_string(r) + "_" + std::to_string(c);
                        if (ch == 'P') {
                            pusher = Piece(w, "Pusher", at, "Untagged", board);
                            control->boxPush = pusher->AddComponent<BoxPush>();
                        }
                        if (ch == 'B' || ch == '*') {
                            engine::Object* b = Piece(w, "Box" + n, at, "Block", board);
                            b->AddComponent<game::Box>();
                            boxes.push_back(b);
                        }
                        if (ch == 'b') Piece(w, "Block" + n, at, "Block", board);
                        if (ch == '#') Piece(w, "Wall" + n, at, "Barrier", board);
                        if (ch == '.' || ch == '*') Piece(w, "Point" + n, at, "CheckPoint", board);
                    }
                }
            },
            popup, "Level14");
    }
    engine::Vec2 P() const { return pusher->Position().xy(); }
    engine::Vec2 BoxAt(int i) const { return boxes[i]->Position().xy(); }
    BlocksWorld g;
    PushController* control = nullptr;
    engine::Object* pusher = nullptr;
    std::vector<engine::Object*> boxes;
};

struct PushCase {
    const char* name;
    std::vector<std::string> rows;
    engine::Vec2 pusher;  // after one swipe right
    engine::Vec2 box;     // the first box, after it
    int swipeSounds;
};
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class Pushes : public ::testing::TestWithParam<PushCase> {};

TEST_P(Pushes, OneSwipeRight) {
    const PushCase& c = GetParam();
    BoxBoard b(c.rows);
    b.g.Swipe(Dir::Right);
    EXPECT_EQ(b.P(), c.pusher);
    EXPECT_EQ(b.BoxAt(0), c.box);
    EXPECT_EQ(b.g.Played("Swipe"), c.swipeSounds);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Pushes,
    ::testing::Values(PushCase{"BoxThenFree", {"PB  ."}, {1, 0}, {2, 0}, 1},
                      PushCase{"BoxThenBarrier", {"PB# ."}, {0, 0}, {1, 0}, 0},
                      PushCase{"BoxThenBoxIsNoChain", {"PBB ."}, {0, 0}, {1, 0}, 0},
                      PushCase{"BoxThenPlainBlock", {"PBb ."}, {0, 0}, {1, 0}, 0},
                      // A "Block" without a Box is no obstacle to the pusher itself.
                      PushCase{"PlainBlockIsWalkedOver", {"Pb B."}, {1, 0}, {3, 0}, 1},
                      PushCase{"IntoABarrier", {"P#B ."}, {0, 0}, {2, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoxPush, WhileAPopupIsShownTheBoxMovesButNotThePusher) {
    BoxBoard b({"PB  .", "     "}, /*popup=*/true);
    b.g.Swipe(Dir::Right);
    EXPECT_EQ(b.P(), (engine::Vec2{0, 0}));
    EXPECT_EQ(b.BoxAt(0), (engine::Vec2{2, 0}));
    b.g.Swipe(Dir::Down);  // a free cell: nothing
    EXPECT_EQ(b.P(), (engine::Vec2{0, 0}));
    EXPECT_EQ(b.g.Played("Swipe"), 0);
}

TEST(BoxPush, CompletesInTheFrameTheLastBoxArrives) {
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "reverse order" : "forward order");
        BoxBoard b({"*PB.", "    "}, false, reverse);
        EXPECT_FALSE(GameManager::instance->isLevelCompleted);
        engine::Vec2 s = b.g.Screen({0, 3});
        b.g.world.input().PressPointer(s);
        b.g.Frame();
        b.g.world.input().MovePointer(s + engine::Vec2{40, 0});
        // In either order the controller moves the pusher and checks in its own step, which sees
        // the swipe in this frame or the next: the box arrives and the level completes in the
        // same frame.
        int arrived = -1, completed = -1;
        for (int frame = 0; frame < 3; ++frame) {
            b.g.Frame();
            if (arrived < 0 && b.BoxAt(1) == engine::Vec2{3, 0}) arrived = frame;
            if (completed < 0 && GameManager::instance->isLevelCompleted) completed = frame;
        }
        EXPECT_GE(arrived, 0);
        EXPECT_EQ(completed, arrived);
        // Afterwards nothing moves, a box in the pusher's way included, and the restart does
        // nothing.
        b.g.world.input().ReleasePointer(s);
        b.g.Frame();
        b.g.Swipe(Dir::Right);
        b.g.Swipe(Dir::Left);
        b.control->RestartPos();
        EXPECT_EQ(b.P(), (engine::Vec2{2, 0}));
        EXPECT_EQ(b.BoxAt(1), (engine::Vec2{3, 0}));
        EXPECT_EQ(b.g.Played("Swipe"), 1);
    }
}

TEST(BoxPush, ABoardWithoutBoxesCompletesInItsFirstFrame) {
    BoxBoard b({"P  ."});
    EXPECT_TRUE(GameManager::instance->isLevelCompleted);
}

TEST(BoxPush, RestartPutsPusherAndBoxesBack) {
    BoxBoard b({"PB  .", "     "});
    b.g.Swipe(Dir::Right);
    b.g.Swipe(Dir::Down);
    b.control->RestartPos();
    EXPECT_EQ(b.P(), (engine::Vec2{0, 0}));
    EXPECT_EQ(b.BoxAt(0), (engine::Vec2{1, 0}));
    EXPECT_EQ(b.g.Played("Swipe"), 3);
}

// A drag begun before the restart pushes nothing after it; the next press swipes as usual.
TEST(BoxPush, ADragHeldThroughTheRestartPushesNothing) {
    BoxBoard b({"PB  .", "     "});
    engine::Vec2 s = b.g.Screen({0, 3});
    b.g.world.input().PressPointer(s);
    b.g.Frame();
    b.control->RestartPos();
    b.g.world.input().MovePointer(s + engine::Vec2{40, 0});
    b.g.Frame();
    b.g.Release();
    EXPECT_EQ(b.P(), (engine::Vec2{0, 0}));
    EXPECT_EQ(b.BoxAt(0), (engine::Vec2{1, 0}));
    b.g.Swipe(Dir::Right);
    EXPECT_EQ(b.P(), (engine::Vec2{1, 0}));
}

TEST(BoxPush, KeysPushToo) {
    BoxBoard b({"PB .", "    "});
    b.g.Key(1, 0);
    b.g.Key(1, 0);
    EXPECT_TRUE(GameManager::instance->isLevelCompleted);
}

TEST(Coincide, IsTheEngineToleranceForEqualPoints) {
    EXPECT_TRUE(Coincide({1, 2}, {1, 2}));
    EXPECT_TRUE(Coincide({1, 2}, {1 + 0.9e-5f, 2}));
    EXPECT_FALSE(Coincide({1, 2}, {1 + 2e-5f, 2}));
    EXPECT_FALSE(Coincide({0, 0}, {1.5e-5f, 1.5e-5f}));
}

TEST(BoxPush, ABarrierOffTheLatticeByATinyAmountStillStops) {
    BoxBoard b({"P  ", "B. "});
    engine::Object* wall = b.g.world.CreateObject("Wall");
    wall->SetTag("Barrier");
    wall->SetPosition({1 + 0.5e-5f, 0, 0});
    b.control->boxPush->barriers.push_back(wall);
    b.g.Swipe(Dir::Right);
    EXPECT_EQ(b.P(), (engine::Vec2{0, 0}));
    wall->SetPosition({1 + 2e-5f, 0, 0});
    b.g.Swipe(Dir::Right);
    EXPECT_EQ(b.P(), (engine::Vec2{1, 0}));
}

}  // namespace
}  // namespace game
