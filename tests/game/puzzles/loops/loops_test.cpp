#include "game/puzzles/loops/loops.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/shapes.h"
#include "game/puzzles/loops/arrow_loops.h"
#include "game/puzzles/loops/match_loops.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

// A piece: its object's name, the chain text it hands on, and where it stands (pieces 1 apart
// with radius 0.8 overlap).
struct PieceSetup {
    std::string name;
    std::string next;
    engine::Vec2 at;
};

constexpr engine::Vec2 kUp{0, -0.5f}, kDown{0, 0.5f};

// One board of any of the three loop puzzles, played in either component order.
template <class Piece, class Controller>
class Board {
public:
    explicit Board(bool reverse = false) { g.world.SetReverseOrder(reverse); }

    void Start(std::vector<PieceSetup> setups, std::string startChain = "", bool popup = false) {
        g.Load("Level7", [=, this](engine::World& w) {
            testing::AddLevelChrome(w);
            if (popup) w.NewObject("Help")->SetTag("Popup");
            engine::Object* board = w.NewObject("Board");
            controller = board->AddComponent<Controller>();
            controller->nextDotName = startChain;
            for (const PieceSetup& s : setups) {
                engine::Object* o = w.NewObject(s.name, board);
                o->SetLocalPosition(s.at);
                o->AddComponent<engine::CircleShape>()->radius = 0.8f;
                Piece* p = o->AddComponent<Piece>();
                p->background = w.NewObject("Ring", o);
                p->background->SetLocalPosition({0.2f, 0.2f, 0.7f});
                p->upPos = kUp;
                p->downPos = kDown;
                p->nextName = s.next;
                pieces.push_back(p);
            }
        });
        g.Frame();
    }
    void Tap(int i) { g.TapAt(pieces[i]->gameObject()->Position().xy()); }
    void Taps(const std::vector<int>& taps) {
        for (int t : taps) Tap(t);
    }
    std::vector<bool> Lit() const {
        std::vector<bool> out;
        for (Piece* p : pieces) out.push_back(p->isActive);
        return out;
    }
    bool Solved() const { return GameManager::instance && GameManager::instance->isLevelCompleted; }

    GameWorld g;
    Controller* controller = nullptr;
    std::vector<Piece*> pieces;
};

using LoopBoard = Board<Loop, Loops>;
using ArrowBoard = Board<ArrowLoop, ArrowLoops>;
using MatchBoard = Board<MatchLoop, MatchLoops>;

// A row of pieces 3 apart: name and chain text of each.
std::vector<PieceSetup> Row(std::vector<std::pair<std::string, std::string>> named) {
    std::vector<PieceSetup> out;
    for (size_t i = 0; i < named.size(); ++i)
        out.push_back({named[i].first, named[i].second, {-4.5f + 3.0f * i, 0}});
    return out;
}

// ---- A table of tap sequences for each puzzle: what is lit after, and what was heard. ----

struct TapCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> board;
    std::string startChain;
    std::vector<int> taps;
    std::vector<bool> lit;
    std::string chain;  // nextDotName after the taps
    int dots, wrongs;
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }
std::string CaseName(const ::testing::TestParamInfo<TapCase>& info) { return info.param.name; }

class LoopTaps : public ::testing::TestWithParam<TapCase> {};

TEST_P(LoopTaps, ChainIsFollowed) {
    const TapCase& c = GetParam();
    LoopBoard b;
    b.Start(Row(c.board), c.startChain);
    b.Taps(c.taps);
    EXPECT_EQ(b.Lit(), c.lit);
    EXPECT_EQ(b.controller->nextDotName, c.chain);
    EXPECT_EQ(b.g.Played("Dot"), c.dots);
    EXPECT_EQ(b.g.Played("Wrong"), c.wrongs);
}

const std::vector<std::pair<std::string, std::string>> kRing = {
    {"Lp_A", "B"}, {"Lp_B", "C"}, {"Lp_C", "A"}, {"Lp_D", "A"}};

INSTANTIATE_TEST_SUITE_P(
    Table, LoopTaps,
    ::testing::Values(
        TapCase{"FirstTapLightsAnyLoop", kRing, "", {2}, {false, false, true, false}, "A", 1, 0},
        TapCase{"FollowingTheChain", kRing, "", {3, 0, 1}, {true, true, false, true}, "C", 3, 0},
        // A wrong tap darkens what was lit and does not light itself; the chain is then open
        // again, so the wrongly tapped loop may start it.
        TapCase{
            "WrongTapBreaksTheChain", kRing, "", {0, 2}, {false, false, false, false}, "", 2, 1},
        TapCase{"WrongLoopMayStartAfresh",
                kRing,
                "",
                {0, 2, 2},
                {false, false, true, false},
                "A",
                3,
                1},
        TapCase{"SameLoopTwiceIsWrong", kRing, "", {0, 0}, {false, false, false, false}, "", 2, 1},
        TapCase{"LoopNamingItselfMayRepeat",
                {{"Lp_A", "A"}, {"Lp_B", ""}},
                "",
                {0, 0},
                {true, false},
                "A",
                2,
                0},
        // The expected loop already lit stays lit, sounds and moves the chain on.
        TapCase{"ExpectedLitLoopMovesTheChainOn",
                {{"Lp_A", "B"}, {"Lp_B", "A"}, {"Lp_C", ""}},
                "",
                {0, 1, 0},
                {true, true, false},
                "B",
                3,
                0},
        TapCase{
            "SceneChainForcesTheFirstTap", kRing, "C", {0}, {false, false, false, false}, "", 1, 1},
        TapCase{"SceneChainIsFollowed", kRing, "C", {2}, {false, false, true, false}, "A", 1, 0},
        // An empty nextName leaves the chain open: a lit loop or a dark one may follow.
        TapCase{"EmptyNextNameLeavesTheChainOpen",
                {{"Lp_A", ""}, {"Lp_B", ""}},
                "",
                {0, 0, 1},
                {true, true},
                "",
                3,
                0},
        // Names compare exactly: "AB" and "a" are not "A".
        TapCase{"LongerNameIsNotTheExpectedOne",
                {{"Lp_X", "A"}, {"Lp_AB", ""}},
                "",
                {0, 1},
                {false, false},
                "",
                2,
                1},
        TapCase{"CaseCounts", {{"Lp_X", "A"}, {"Lp_a", ""}}, "", {0, 1}, {false, false}, "", 2, 1},
        // Only the part after the first three characters is the chain name.
        TapCase{"PrefixIsNotPartOfTheName",
                {{"Lp_X", "Lp_Y"}, {"Lp_Y", ""}},
                "",
                {0, 1},
                {false, false},
                "",
                2,
                1},
        TapCase{"ShortNameMayStartTheChain",
                {{"Lp", "A"}, {"Lp_A", ""}, {"Lp_B", ""}},
                "",
                {0},
                {true, false, false},
                "A",
                1,
                0},
        TapCase{"ShortNameHasAnEmptyChainName",
                {{"Lp_X", "p"}, {"Lp", ""}, {"Lp_B", ""}},
                "",
                {0, 1},
                {false, false, false},
                "",
                2,
                1}),
    CaseName);

class ArrowTaps : public ::testing::TestWithParam<TapCase> {};

TEST_P(ArrowTaps, ExpectedTextIsSearched) {
    const TapCase& c = GetParam();
    ArrowBoard b;
    b.Start(Row(c.board), c.startChain);
    b.Taps(c.taps);
    EXPECT_EQ(b.Lit(), c.lit);
    EXPECT_EQ(b.controller->nextDotName, c.chain);
    EXPECT_EQ(b.g.Played("Dot"), c.dots);
    EXPECT_EQ(b.g.Played("Wrong"), c.wrongs);
}

const std::vector<std::pair<std::string, std::string>> kFork = {
    {"Up", "Left Right"}, {"Left", "Down"}, {"Right", "Down"}, {"Down", ""}};

INSTANTIATE_TEST_SUITE_P(
    Table, ArrowTaps,
    ::testing::Values(
        TapCase{"EitherSuccessorMayFollow",
                kFork,
                "",
                {0, 2},
                {true, false, true, false},
                "Down",
                2,
                0},
        TapCase{"OtherSuccessorToo", kFork, "", {0, 1, 3}, {true, true, false, true}, "", 3, 0},
        TapCase{"NotListedIsWrong", kFork, "", {0, 3}, {false, false, false, false}, "", 2, 1},
        // The full object name is the arrow's name, and it is searched as plain text.
        TapCase{"NameInsideALongerNameMatches",
                {{"Go", "Arrow12"}, {"Arrow1", ""}},
                "",
                {0, 1},
                {true, true},
                "",
                2,
                0},
        TapCase{"CaseStillCounts",
                {{"Go", "arrow1"}, {"Arrow1", ""}},
                "",
                {0, 1},
                {false, false},
                "",
                2,
                1},
        // A lit arrow tapped again is wrong even when the expected text names it.
        TapCase{"LitArrowBreaksTheChain",
                {{"Ping", "Pong"}, {"Pong", "Ping"}, {"Far", ""}},
                "",
                {0, 1, 0},
                {false, false, false},
                "",
                3,
                1},
        TapCase{"LitArrowWithAnOpenChainBreaksIt",
                {{"A", ""}, {"B", ""}},
                "",
                {0, 0},
                {false, false},
                "",
                2,
                1},
        TapCase{"EmptyNextNameOpensTheChain",
                {{"A", ""}, {"B", ""}, {"C", ""}},
                "",
                {2, 0},
                {true, false, true},
                "",
                2,
                0},
        TapCase{"SceneChainForcesTheFirstTap",
                kFork,
                "Down",
                {0},
                {false, false, false, false},
                "",
                1,
                1}),
    CaseName);

class MatchTaps : public ::testing::TestWithParam<TapCase> {};

TEST_P(MatchTaps, PairsShareTheirName) {
    const TapCase& c = GetParam();
    MatchBoard b;
    b.Start(Row(c.board), c.startChain);
    b.Taps(c.taps);
    EXPECT_EQ(b.Lit(), c.lit);
    EXPECT_EQ(b.controller->nextDotName, c.chain);
    EXPECT_EQ(b.g.Played("Dot"), c.dots);
    EXPECT_EQ(b.g.Played("Wrong"), c.wrongs);
}

const std::vector<std::pair<std::string, std::string>> kPairs = {
    {"Sun", ""}, {"Moon", ""}, {"Sun", ""}, {"Moon", ""}};
const std::vector<std::pair<std::string, std::string>> kThree = {
    {"Star", ""}, {"Star", ""}, {"Star", ""}, {"Leaf", ""}};

INSTANTIATE_TEST_SUITE_P(
    Table, MatchTaps,
    ::testing::Values(
        TapCase{"FirstTapOpensAPair", kPairs, "", {1}, {false, true, false, false}, "Moon", 1, 0},
        TapCase{"PartnerClosesIt", kPairs, "", {1, 3}, {false, true, false, true}, "", 2, 0},
        // Names compare whole: the one inside the open pair's longer name is no partner.
        TapCase{"NameInsideTheOpenNameIsNoPartner",
                {{"Sunflower", ""}, {"Sun", ""}},
                "",
                {0, 1},
                {false, false},
                "",
                2,
                1},
        // A wrong second tap darkens the closed pairs too, and does not light itself.
        TapCase{"WrongSecondTapDarkensClosedPairs",
                kPairs,
                "",
                {1, 3, 0, 1},
                {false, false, false, false},
                "",
                4,
                1},
        TapCase{"SamePieceTwiceClosesAPairOnItself",
                kPairs,
                "",
                {0, 0},
                {true, false, false, false},
                "",
                2,
                0},
        TapCase{"LitPieceOpensAPairAgain",
                kPairs,
                "",
                {0, 0, 0},
                {true, false, false, false},
                "Sun",
                3,
                0},
        // With three of a name any two close a pair and the third opens one, which that name
        // closes, itself included.
        TapCase{"GroupOfThreeAnyTwo", kThree, "", {2, 0}, {true, false, true, false}, "", 2, 0},
        TapCase{"GroupOfThreeLeavesAnOpenPair",
                kThree,
                "",
                {2, 0, 1},
                {true, true, true, false},
                "Star",
                3,
                0},
        TapCase{
            "ThirdClosedByItself", kThree, "", {2, 0, 1, 1}, {true, true, true, false}, "", 4, 0},
        TapCase{"ThirdClosedByAnotherStar",
                kThree,
                "",
                {2, 0, 1, 2},
                {true, true, true, false},
                "",
                4,
                0},
        TapCase{"SceneOpensAPair", kPairs, "Moon", {0}, {false, false, false, false}, "", 1, 1}),
    CaseName);

// ---- Overlapping pieces, in both component orders. ----

class Overlap : public ::testing::TestWithParam<bool> {};

// Both loops hand on "X": whichever is judged first is accepted, and the second, judged against
// the chain the first just set, is wrong. Either order ends dark with the same sounds.
TEST_P(Overlap, SecondJudgedAgainstTheFirstsChain) {
    LoopBoard b(GetParam());
    b.Start({{"Lp_A", "X", {0, 0}}, {"Lp_B", "X", {1, 0}}, {"Lp_C", "", {5, 0}}});
    b.g.TapAt({0.5f, 0});
    EXPECT_EQ(b.Lit(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(b.controller->nextDotName, "");
    EXPECT_EQ(b.g.Played("Dot"), 2);
    EXPECT_EQ(b.g.Played("Wrong"), 1);
}

// A names B next: judged A first, the press lights both; judged B first, B lights with an open
// chain and A then lights too. Both end lit.
TEST_P(Overlap, ChainThroughBothPieces) {
    LoopBoard b(GetParam());
    b.Start({{"Lp_A", "B", {0, 0}}, {"Lp_B", "", {1, 0}}, {"Lp_C", "", {5, 0}}});
    b.g.TapAt({0.5f, 0});
    EXPECT_EQ(b.Lit(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(b.g.Played("Dot"), 2);
    EXPECT_EQ(b.g.Played("Wrong"), 0);
}

// Two pieces of one name under one press close a pair in one frame, in either order.
TEST_P(Overlap, MatchPairInOnePress) {
    MatchBoard b(GetParam());
    b.Start({{"Sun", "", {0, 0}}, {"Sun", "", {1, 0}}, {"Moon", "", {5, 0}}});
    b.g.TapAt({0.5f, 0});
    EXPECT_EQ(b.Lit(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(b.controller->nextDotName, "");
}

INSTANTIATE_TEST_SUITE_P(Orders, Overlap, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Reverse" : "Forward"; });

// ---- Restart, completion and the loop piece, the same for the three puzzles. ----

template <class B>
class LoopPuzzle : public ::testing::Test {};
using Puzzles = ::testing::Types<LoopBoard, ArrowBoard, MatchBoard>;
TYPED_TEST_SUITE(LoopPuzzle, Puzzles);

// Two pieces that each puzzle lights by tapping 0 then 1.
template <class B>
std::vector<PieceSetup> Pair() {
    if constexpr (std::is_same_v<B, ArrowBoard>)
        return {{"A", "B", {-3, 0}}, {"B", "", {3, 0}}};
    else if constexpr (std::is_same_v<B, LoopBoard>)
        return {{"Lp_A", "B", {-3, 0}}, {"Lp_B", "", {3, 0}}};
    else
        return {{"Lp_A", "", {-3, 0}}, {"Lp_A", "", {3, 0}}};
}

TYPED_TEST(LoopPuzzle, StartsDarkWithTheBackgroundAtTheOffPoint) {
    TypeParam b;
    b.Start(Pair<TypeParam>());
    EXPECT_EQ(b.Lit(), (std::vector<bool>{false, false}));
    EXPECT_EQ(b.pieces[0]->background->LocalPosition(), (engine::Vec3{kUp.x, kUp.y, 0}));
    EXPECT_EQ(b.controller->loops.size(), 2u);
    EXPECT_FALSE(b.Solved());
}

TYPED_TEST(LoopPuzzle, LightingSlidesTheBackgroundToTheOnPoint) {
    TypeParam b;
    b.Start(Pair<TypeParam>());
    engine::Object* ring = b.pieces[0]->background;
    b.Tap(0);  // lit in the press frame after that frame's step; one step in the release frame
    EXPECT_NEAR(ring->LocalPosition().y, kUp.y + (kDown.y - kUp.y) * 2 / 15, 1e-4f);
    b.g.Seconds(1);
    EXPECT_NEAR(ring->LocalPosition().y, kDown.y, 1e-3f);
    b.controller->Restart();
    b.g.Seconds(1);
    EXPECT_NEAR(ring->LocalPosition().y, kUp.y, 1e-3f);
    EXPECT_EQ(ring->LocalPosition().z, 0);
}

TYPED_TEST(LoopPuzzle, RestartBeforeTheSolveSoundsEvenWhenNothingIsLit) {
    TypeParam b;
    b.Start(Pair<TypeParam>(), "B");
    b.controller->Restart();
    EXPECT_EQ(b.g.Played("Dot"), 1);
    EXPECT_EQ(b.controller->nextDotName, "");
    b.Tap(0);
    b.controller->Restart();
    EXPECT_EQ(b.Lit(), (std::vector<bool>{false, false}));
    EXPECT_EQ(b.controller->nextDotName, "");
    EXPECT_EQ(b.g.Played("Dot"), 3);
    EXPECT_EQ(b.g.Played("Wrong"), 0);
}

TYPED_TEST(LoopPuzzle, AllLitCompletesOnceAndThenNothingMoves) {
    TypeParam b;
    b.Start(Pair<TypeParam>());
    b.Tap(0);
    EXPECT_FALSE(b.Solved());
    b.Tap(1);
    EXPECT_TRUE(b.Solved());
    EXPECT_TRUE(b.controller->isComplete);
    EXPECT_EQ(b.g.Store("LevelReached"), 8);
    int dots = b.g.Played("Dot");
    EXPECT_EQ(dots, 2);
    // Taps are refused and the restart does nothing, silently.
    b.Tap(0);
    b.controller->Restart();
    EXPECT_EQ(b.Lit(), (std::vector<bool>{true, true}));
    EXPECT_EQ(b.g.Played("Dot"), dots);
    EXPECT_EQ(b.g.Played("Wrong"), 0);
    EXPECT_EQ(GameWorld::LogCount("Level7Completed,Level8isUnlocked"), 1);
}

TYPED_TEST(LoopPuzzle, EmptyBoardIsSolvedInItsFirstFrame) {
    TypeParam b;
    b.Start({});
    EXPECT_TRUE(b.Solved());
}

TYPED_TEST(LoopPuzzle, TapWhileAPopupIsShownIsIgnored) {
    TypeParam b;
    b.Start(Pair<TypeParam>(), "", /*popup=*/true);
    b.Tap(0);
    b.Tap(0);
    EXPECT_EQ(b.Lit(), (std::vector<bool>{false, false}));
    EXPECT_EQ(b.g.Played("Dot"), 0);
    EXPECT_EQ(b.g.Played("Wrong"), 0);
}

TYPED_TEST(LoopPuzzle, PressOutsideEveryPieceAsksNothing) {
    TypeParam b;
    b.Start(Pair<TypeParam>());
    engine::GetLog().Clear();
    b.g.TapAt({0, 6});
    EXPECT_EQ(b.Lit(), (std::vector<bool>{false, false}));
    EXPECT_EQ(GameWorld::LogCount("Interactable Checked"), 0);
}

// The wrong tap's sounds come in one frame: the restart's "Dot", then "Wrong".
TYPED_TEST(LoopPuzzle, WrongTapSoundsDotThenWrong) {
    TypeParam b;
    b.Start(Pair<TypeParam>());
    b.Tap(1);
    b.g.world.mixer().ClearPlayed();
    b.controller->nextDotName = "Nothing";
    b.Tap(0);
    auto played = b.g.world.mixer().Played();
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[played.size() - 2], "Dot");
    EXPECT_EQ(played.back(), "Wrong");
    EXPECT_EQ(b.Lit(), (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace game
