#include "game/puzzles/blocks/swipe_block.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "blocks_world.h"

namespace game {
namespace {

using testing::BlocksWorld;

// Counts the swipes it sees in its own per-frame steps.
class SwipeReader : public engine::Component {
public:
    SwipeBlock* swipe = nullptr;
    std::string seen;  // one letter a swipe: L R U D
    void Update() override {
        if (swipe->SwipeLeft()) seen += 'L';
        if (swipe->SwipeRight()) seen += 'R';
        if (swipe->SwipUp()) seen += 'U';
        if (swipe->SwipeDown()) seen += 'D';
    }
};

// A world whose SwipeBlock has a reader before it and one after it in hierarchy order, so one of
// them runs before it and one after it in either component order.
struct Rig {
    // `heldKey`: the Horizontal axis already held when the scene loads.
    explicit Rig(bool reverse = false, float heldKey = 0) {
        g.world.SetReverseOrder(reverse);
        g.world.input().SetAxis("Horizontal", heldKey);
        g.Load("Level8", [this](engine::World& w) {
            testing::AddLevelChrome(w);
            before = w.NewObject("ReaderBefore")->AddComponent<SwipeReader>();
            g.swipe = w.NewObject("Swipe")->AddComponent<SwipeBlock>();
            after = w.NewObject("ReaderAfter")->AddComponent<SwipeReader>();
            before->swipe = after->swipe = g.swipe;
        });
        g.Frame();
    }
    engine::Input& in() { return g.world.input(); }
    BlocksWorld g;
    SwipeReader* before = nullptr;
    SwipeReader* after = nullptr;
};

// A drag: the pointer's displacements from the press, one per frame, then a release in its own
// frame (or in the last move's frame).
struct Drag {
    const char* name;
    std::vector<engine::Vec2> moves;
    bool releaseWithLastMove;
    std::string swipes;
};
void PrintTo(const Drag& d, std::ostream* os) { *os << d.name; }

class Drags : public ::testing::TestWithParam<Drag> {};

TEST_P(Drags, GiveAtMostOneSwipeAPress) {
    const Drag& d = GetParam();
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "reverse order" : "forward order");
        Rig r(reverse);
        engine::Vec2 start{500, 900};
        r.in().PressPointer(start);
        r.g.Frame();
        for (size_t i = 0; i < d.moves.size(); ++i) {
            if (d.releaseWithLastMove && i + 1 == d.moves.size())
                r.in().ReleasePointer(start + d.moves[i]);
            else
                r.in().MovePointer(start + d.moves[i]);
            r.g.Frame();
        }
        if (!d.releaseWithLastMove) r.in().ReleasePointer(r.in().PointerPosition());
        r.g.Frames(2);
        EXPECT_EQ(r.before->seen, d.swipes);
        EXPECT_EQ(r.after->seen, d.swipes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Drags,
    ::testing::Values(Drag{"ExactlyTwentyIsNoSwipe", {{20, 0}}, false, ""},
                      Drag{"TwentyAndAHalfIsOne", {{20.5f, 0}}, false, "R"},
                      Drag{"DiagonalUpIsVertical", {{-30, 30}}, false, "U"},
                      Drag{"DiagonalDownIsVertical", {{30, -30}}, false, "D"},
                      Drag{"MostlySidewaysIsLeft", {{-31, 30}}, false, "L"},
                      Drag{"DownScreenIsDown", {{0, -21}}, false, "D"},
                      Drag{"LongDragSwipesOnce",
                           {{10, 0}, {25, 0}, {50, 0}, {75, 0}, {100, 0}, {100, 60}},
                           false,
                           "R"},
                      Drag{"ReleasedWhileMovingIsNoSwipe", {{5, 0}, {60, 0}}, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SwipeBlock, TheFirstSwipeComesInTheFrameThatPassesTheThreshold) {
    Rig r;
    auto& g = r.g;
    auto in = [&]() -> engine::Input& { return r.in(); };
    in().PressPointer({100, 100});
    g.Frame();
    in().MovePointer({115, 100});
    g.Frame();
    EXPECT_FALSE(g.swipe->SwipeRight());
    in().MovePointer({125, 100});
    g.Frame();
    EXPECT_TRUE(g.swipe->SwipeRight());
    in().MovePointer({200, 100});
    g.Frame();
    EXPECT_FALSE(g.swipe->SwipeRight());
}

TEST(SwipeBlock, ANewPressSwipesAgain) {
    Rig r;
    auto& g = r.g;
    auto in = [&]() -> engine::Input& { return r.in(); };
    for (int i = 0; i < 2; ++i) {
        in().PressPointer({100, 100});
        g.Frame();
        in().MovePointer({100, 160});
        g.Frame();
        in().ReleasePointer({100, 160});
        g.Frame();
    }
    EXPECT_EQ(r.after->seen, "UU");
}

TEST(SwipeBlock, OnlyTheFirstFingerCounts) {
    Rig r;
    auto& g = r.g;
    auto in = [&]() -> engine::Input& { return r.in(); };
    in().SetTouches(
        {{0, {100, 100}, engine::TouchPhase::Began}, {1, {400, 400}, engine::TouchPhase::Began}});
    g.Frame();
    // The second finger runs far left; the first creeps up past the threshold.
    in().SetTouches(
        {{0, {100, 110}, engine::TouchPhase::Moved}, {1, {100, 400}, engine::TouchPhase::Moved}});
    g.Frame();
    EXPECT_EQ(r.after->seen, "");
    in().SetTouches(
        {{0, {100, 125}, engine::TouchPhase::Moved}, {1, {0, 400}, engine::TouchPhase::Moved}});
    g.Frame();
    g.Frame();
    EXPECT_EQ(r.after->seen, "U");
}

// Where touches also drive the mouse state, both record the press; while a finger is down the
// displacement is the finger's, whatever the mouse position says.
TEST(SwipeBlock, AFingerWinsOverTheMouseForTheDisplacement) {
    Rig r;
    auto& g = r.g;
    auto in = [&]() -> engine::Input& { return r.in(); };
    in().PressPointer({100, 100});
    in().SetTouches({{0, {100, 100}, engine::TouchPhase::Began}});
    g.Frame();
    in().MovePointer({160, 100});  // far right, past the threshold
    in().SetTouches({{0, {100, 110}, engine::TouchPhase::Moved}});
    g.Frame();
    EXPECT_EQ(r.after->seen, "");
    in().SetTouches({{0, {100, 125}, engine::TouchPhase::Moved}});
    g.Frame();
    g.Frame();
    EXPECT_EQ(r.after->seen, "U");
}

TEST(SwipeBlock, AFingerEndedStopsTracking) {
    Rig r;
    auto& g = r.g;
    auto in = [&]() -> engine::Input& { return r.in(); };
    in().SetTouches({{0, {100, 100}, engine::TouchPhase::Began}});
    g.Frame();
    in().SetTouches({{0, {160, 100}, engine::TouchPhase::Ended}});
    g.Frame();
    EXPECT_EQ(r.after->seen, "");
}

// One stroke of the keys: the raw axes as the front end sets them, over frames.
struct KeyCase {
    const char* name;
    std::vector<engine::Vec2> axes;  // (Horizontal, Vertical) per frame
    std::string swipes;
};
void PrintTo(const KeyCase& k, std::ostream* os) { *os << k.name; }

class Keys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Keys, SwipeOncePerPress) {
    const KeyCase& k = GetParam();
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "reverse order" : "forward order");
        Rig r(reverse);
        for (engine::Vec2 a : k.axes) {
            r.in().SetAxis("Horizontal", a.x);
            r.in().SetAxis("Vertical", a.y);
            r.g.Frame();
        }
        EXPECT_EQ(r.before->seen, k.swipes);
        EXPECT_EQ(r.after->seen, k.swipes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Keys,
    ::testing::Values(KeyCase{"HeldIsOne", {{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}}, "L"},
                      KeyCase{"PressedTwiceIsTwo", {{0, 1}, {0, 0}, {0, 1}, {0, 0}}, "UU"},
                      KeyCase{"EachDirection",
                              {{1, 0}, {0, 0}, {-1, 0}, {0, 0}, {0, 1}, {0, 0}, {0, -1}, {0, 0}},
                              "RLUD"},
                      // A second key joining the first is the same press.
                      KeyCase{"SecondKeyWhileHeld", {{1, 0}, {1, 1}, {0, 1}, {0, 0}}, "R"},
                      KeyCase{"DiagonalIsVertical", {{1, -1}, {0, 0}}, "D"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SwipeBlock, AKeyHeldFromTheSceneBeforeDoesNotSwipe) {
    Rig r(false, 1);
    r.g.Frames(3);
    r.in().SetAxis("Horizontal", 0);
    r.g.Frame();
    r.in().SetAxis("Horizontal", -1);
    r.g.Frame();
    EXPECT_EQ(r.after->seen, "L");
}

TEST(SwipeBlock, TheEndOfAStrokeIsSeenForOneStep) {
    Rig r;
    auto& g = r.g;
    auto in = [&]() -> engine::Input& { return r.in(); };
    in().SetAxis("Horizontal", 1);
    g.Frame();
    EXPECT_FALSE(g.swipe->KeyStrokeEnded());
    in().SetAxis("Horizontal", 0);
    g.Frame();
    EXPECT_TRUE(g.swipe->KeyStrokeEnded());
    g.Frame();
    EXPECT_FALSE(g.swipe->KeyStrokeEnded());
}

}  // namespace
}  // namespace game
