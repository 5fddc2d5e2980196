/*
 * Checks boards where a path is drawn by holding the pointer and moving from the last lit dot to
 * one directly beside it. Dots marked first start on; the neighbours of the path's head carry
 * isTouchable, and entering an unlit one turns it on, plays "Dot" and moves the marks along.
 * SnakeBoard builds the scene and steps the pointer frame by frame, while Lit and Touchable read
 * the result. SnakeDotsTest repeats its tests in both component orders, and Reach measures how far
 * from the exact spot a neighbour may stand.
 */
#include "game/puzzles/dots/snake_dots.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/shapes.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

constexpr float kS = SnakeDot::kSpacing;
constexpr engine::Vec2 kUp{0, -1}, kDown{0, 1};

struct SnakeSetup {
    engine::Vec2 at;
    bool first = false;
};

// Snake dots under a board that stands off the origin, so world and local points differ.
class SnakeBoard : public ::testing::Test {
protected:
    void StartBoard(std::vector<SnakeSetup> setups, bool reverse = false) {
        // Set before the load so that it already holds when the dots start.
        g.world.SetReverseOrder(reverse);
        g.Load("Level15", [=, this](engine::World& w) {
            testing::AddLevelChrome(w);
            engine::Object* board = w.NewObject("Board");
            board->SetLocalPosition({-5, 3});
            snakeDots = board->AddComponent<SnakeDots>();
            for (size_t i = 0; i < setups.size(); ++i) {
                engine::Object* o = w.NewObject("Dot" + std::to_string(i), board);
                o->SetLocalPosition(setups[i].at);
                // Circles of radius 3 at a spacing of 8.5 leave a gap of 2.5, so a point never
                // lies on two dots of the grid.
                o->AddComponent<engine::CircleShape>()->radius = 3;
                SnakeDot* d = o->AddComponent<SnakeDot>();
                d->isFirstDot = setups[i].first;
                d->blueBackground = w.NewObject("Knob", o);
                d->upPos = kUp;
                d->downPos = kDown;
                pieces.push_back(d);
            }
        });
        g.world.MainCamera()->orthographicSize = 40;  // the grid's 8.5-unit spacing in view
        g.Frame();
    }
    engine::Vec2 Screen(engine::Vec2 world) {
        return g.world.MainCamera()->WorldToScreenPoint(world);
    }
    engine::Vec2 At(int i) { return pieces[i]->gameObject()->Position().xy(); }
    void Press(engine::Vec2 world) {
        g.world.input().PressPointer(Screen(world));
        g.Frame();
    }
    // The pointer jumps to the new point, and each move gets its own frame; two moves in one frame
    // would lose the dot in between.
    void Move(engine::Vec2 world) {
        g.world.input().MovePointer(Screen(world));
        g.Frame();
    }
    void Release() {
        // Released where it already is, so letting go cannot enter another dot.
        g.world.input().ReleasePointer(g.world.input().PointerPosition());
        g.Frame();
    }
    // Presses on the first index, drags through the rest, releases.
    void Drag(std::vector<int> path) {
        // The path needs at least one index. Starting on a lit dot changes nothing by itself.
        Press(At(path[0]));
        for (size_t i = 1; i < path.size(); ++i) Move(At(path[i]));
        Release();
    }
    std::string Lit() {
        std::string out;
        for (size_t i = 0; i < pieces.size(); ++i)
            if (pieces[i]->isActive) out += char('0' + i);
        return out;
    }
    // Lit dots can appear here too, since the mark only says that a dot lies beside a head.
    std::string Touchable() {
        std::string out;
        for (size_t i = 0; i < pieces.size(); ++i)
            if (pieces[i]->isTouchable) out += char('0' + i);
        return out;
    }

    GameWorld g;
    SnakeDots* snakeDots = nullptr;
    std::vector<SnakeDot*> pieces;
};

// Each case in both component orders: the neighbours a first dot marks must not depend on which
// dot starts first.
class SnakeDotsTest : public SnakeBoard, public ::testing::WithParamInterface<bool> {
protected:
    void StartBoard(std::vector<SnakeSetup> setups) { SnakeBoard::StartBoard(setups, GetParam()); }
};

// 0 1 2
// 3 4 5   with 0 first
std::vector<SnakeSetup> Grid() {
    // Rows run downwards, so index r * 3 + c stands at (c * kS, -r * kS) relative to the board.
    std::vector<SnakeSetup> out;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) out.push_back({{c * kS, -r * kS}, r == 0 && c == 0});
    return out;
}

TEST_P(SnakeDotsTest, FirstDotStartsOnWithItsNeighboursTouchable) {
    StartBoard(Grid());
    EXPECT_EQ(Lit(), "0");
    EXPECT_EQ(Touchable(), "13");
    EXPECT_EQ(pieces[0]->targetPos, kDown);  // set in its first frame
    // Side points are in world coordinates: dot 4 stands at (-5 + kS, 3 - kS), and one spacing
    // above it is the place of dot 1.
    EXPECT_EQ(pieces[4]->upSide, (engine::Vec2{-5 + kS, 3}));
}

TEST_P(SnakeDotsTest, DragFromOutsideEntersNeighboursInTurn) {
    StartBoard(Grid());
    Press({-5 + kS / 2, 3 + kS});  // between the rows, above the board: nothing
    EXPECT_EQ(Lit(), "0");
    Move(At(1));
    Move(At(2));
    Move(At(5));
    EXPECT_EQ(Lit(), "0125");
    // The head's neighbours, the lit one among them: only being on keeps it from being entered.
    EXPECT_EQ(Touchable(), "24");
    // One for each dot entered; the first dot, on from the start, plays none.
    EXPECT_EQ(g.Played("Dot"), 3);
}

TEST_P(SnakeDotsTest, DiagonalAndDistantDotsAreRefused) {
    StartBoard(Grid());
    Drag({0, 4});  // diagonal, 8.5·√2 away
    // The pointer jumps from 0 to 2 without touching dot 1, so nothing lights on the way.
    Drag({0, 2});  // two steps along the row
    EXPECT_EQ(Lit(), "0");
    EXPECT_EQ(g.Played("Dot"), 0);
}

TEST_P(SnakeDotsTest, PointerNotHeldEntersNothing) {
    StartBoard(Grid());
    // A press directly on a neighbour enters it, without any drag from the head.
    Press(At(3));
    Release();
    g.world.input().MovePointer(Screen(At(1)));  // hovering after the release
    g.Frame();
    EXPECT_EQ(Lit(), "03");
}

TEST_P(SnakeDotsTest, SlidingBackOverLitDotsChangesNothing) {
    StartBoard(Grid());
    // Only the first visits to 1 and 4 count. Dot 4 remains the head while the pointer slides
    // back, which is why its neighbours 1, 3 and 5 are still marked at the end.
    Drag({0, 1, 4, 1, 0, 1});
    EXPECT_EQ(Lit(), "014");
    EXPECT_EQ(g.Played("Dot"), 2);
    EXPECT_EQ(Touchable(), "135");
}

TEST_P(SnakeDotsTest, PathThroughEveryDotCompletes) {
    StartBoard(Grid());
    // Each step goes to a direct neighbour and no dot is visited twice; with dot 0 already on,
    // five entries fill the board.
    Drag({0, 3, 4, 1, 2, 5});
    EXPECT_TRUE(GameManager::instance->isLevelCompleted);
    snakeDots->RestartGame();  // refused after the solve
    EXPECT_EQ(Lit(), "012345");
    EXPECT_EQ(g.Played("Dot"), 5);
}

TEST_P(SnakeDotsTest, RestartLeavesOnlyTheFirstDotOn) {
    StartBoard(Grid());
    Drag({0, 1, 2});
    snakeDots->RestartGame();
    EXPECT_EQ(Lit(), "0");
    EXPECT_EQ(Touchable(), "13");
    // Two dots entered and one sound for the restart.
    EXPECT_EQ(g.Played("Dot"), 3);
    g.Seconds(2);
    EXPECT_NEAR(pieces[2]->blueBackground->LocalPosition().y, kUp.y, 1e-2);
    EXPECT_NEAR(pieces[0]->blueBackground->LocalPosition().y, kDown.y, 1e-2);
}

// The drag under way when the level restarts drew the old path: held on, it enters nothing, even
// a neighbour of the first dot; a new press draws the new path.
TEST_P(SnakeDotsTest, ADragHeldThroughTheRestartEntersNothing) {
    StartBoard(Grid());
    Press(At(0));
    Move(At(1));
    Move(At(2));
    snakeDots->RestartGame();
    // Dot 1 is marked touchable again by the restart, so only the spent drag keeps it off.
    Move(At(1));
    Move(At(4));
    EXPECT_EQ(Lit(), "0");
    Release();
    Drag({0, 1});
    EXPECT_EQ(Lit(), "01");
}

TEST_P(SnakeDotsTest, TwoFirstDotsAreBothHeadsAfterARestart) {
    std::vector<SnakeSetup> row;
    // First dots at both ends: 0 marks dot 1 and 4 marks dot 3.
    for (int c = 0; c < 5; ++c) row.push_back({{c * kS, 0}, c == 0 || c == 4});
    StartBoard(row);
    EXPECT_EQ(Touchable(), "13");
    Drag({0, 1});
    snakeDots->RestartGame();
    EXPECT_EQ(Lit(), "04");
    // Both marks must be back, so handling one first dot may not wipe out what the other has
    // marked, whichever comes first.
    EXPECT_EQ(Touchable(), "13");
}

TEST_P(SnakeDotsTest, DragWhileAPopupIsShownIsIgnored) {
    StartBoard(Grid());
    g.world.CreateObject("Help")->SetTag("Popup");
    // Dot 1 is a valid neighbour, so it would light if the popup did not block the drag.
    Drag({0, 1});
    EXPECT_EQ(Lit(), "0");
}

INSTANTIATE_TEST_SUITE_P(Orders, SnakeDotsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Reverse" : "Forward"; });

struct ReachCase {
    const char* name;
    engine::Vec2 offset;  // off the exact neighbour point
    bool neighbour;
};
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class Reach : public SnakeBoard, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(Reach, NeighbourPointsReachJustUnderAThirdOfAUnit) {
    const ReachCase& c = GetParam();
    // The second dot stands near the first one's right-hand point: with an offset of 0.29 along
    // the row it is at kS + 0.29 and still counts, at kS + 0.31 it does not.
    std::vector<SnakeSetup> two = {{{0, 0}, true}, {{kS + c.offset.x, c.offset.y}}};
    // The dots get no circles or knobs, as this test reads only the marks set in the first frame
    // and never uses the pointer.
    g.Load("Level15", [=, this](engine::World& w) {
        testing::AddLevelChrome(w);
        engine::Object* board = w.NewObject("Board");
        snakeDots = board->AddComponent<SnakeDots>();
        for (size_t i = 0; i < two.size(); ++i) {
            engine::Object* o = w.NewObject("Dot" + std::to_string(i), board);
            o->SetLocalPosition(two[i].at);
            SnakeDot* d = o->AddComponent<SnakeDot>();
            d->isFirstDot = two[i].first;
            pieces.push_back(d);
        }
    });
    g.Frame();
    EXPECT_EQ(pieces[1]->isTouchable, c.neighbour);
}

// The limit lies between 0.29 and 0.31 and is tried both along the row and across it, so a check
// of one axis alone would fail a case.
INSTANTIATE_TEST_SUITE_P(Table, Reach,
                         ::testing::Values(ReachCase{"Exact", {0, 0}, true},
                                           ReachCase{"JustInsideAlong", {0.29f, 0}, true},
                                           ReachCase{"JustOutsideAlong", {0.31f, 0}, false},
                                           ReachCase{"JustInsideAcross", {0, -0.29f}, true},
                                           ReachCase{"JustOutsideAcross", {0, 0.31f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
