#include "game/puzzles/dots/loop_dots.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/shapes.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::GameWorld;
using Clue = LoopDot::dotFunctions;

constexpr engine::Vec2 kUp{0, -0.45f}, kDown{0, 0.45f};

// A board of loop dots in a row, named A, B, C, ... Each names the next by `chain` (a letter per
// dot) and shows the same clue.
class LoopDotsTest : public ::testing::Test {
protected:
    void StartBoard(const std::string& chain, Clue clue = Clue::openNext,
                    const std::string& expected = "") {
        g.Load("Level51", [=, this](engine::World& w) {
            testing::AddLevelChrome(w);
            engine::Object* board = w.NewObject("Board");
            loopDots = board->AddComponent<LoopDots>();
            loopDots->nextDotName = expected;
            for (size_t i = 0; i < chain.size(); ++i) {
                engine::Object* o = w.NewObject(std::string(1, char('A' + i)), board);
                o->SetLocalPosition({-4.5f + 3.0f * i, 0});
                o->AddComponent<engine::CircleShape>()->radius = 1;
                LoopDot* d = o->AddComponent<LoopDot>();
                d->nextDotName = std::string(1, chain[i]);
                d->DotFunctions = clue;
                d->blueBackground = w.NewObject("Knob", o);
                d->upPos = kUp;
                d->downPos = kDown;
                pieces.push_back(d);
            }
        });
        g.Frame();
    }
    void Tap(char name) { g.TapAt(Dot(name)->gameObject()->Position().xy()); }
    LoopDot* Dot(char name) { return pieces[name - 'A']; }
    std::string Lit() const {
        std::string out;
        for (LoopDot* d : pieces)
            if (d->isActive) out += d->gameObject()->Name();
        return out;
    }
    // Which dots show their knob headed for the on point.
    std::string Shown() const {
        std::string out;
        for (LoopDot* d : pieces)
            if (d->targetPos == d->downPos) out += d->gameObject()->Name();
        return out;
    }
    float KnobY(char name) { return Dot(name)->blueBackground->LocalPosition().y; }

    GameWorld g;
    LoopDots* loopDots = nullptr;
    std::vector<LoopDot*> pieces;
};

struct ChainCase {
    const char* name;
    const char* chain;     // each dot's next, by letter
    const char* expected;  // the controller's scene value
    const char* taps;
    const char* lit;  // after the taps
    int resets;       // taps that switched every dot off
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class LoopChains : public LoopDotsTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(LoopChains, CorrectTapsLightWrongOnesReset) {
    const ChainCase& c = GetParam();
    StartBoard(c.chain, Clue::openNext, c.expected);
    for (const char* t = c.taps; *t; ++t) Tap(*t);
    EXPECT_EQ(Lit(), c.lit);
    // Every reset starts "Wrong" and "Dot" once per dot of the board.
    int dots = static_cast<int>(pieces.size());
    EXPECT_EQ(g.Played("Wrong"), c.resets * dots);
    EXPECT_EQ(g.Played("Dot"),
              c.resets * dots + static_cast<int>(std::string(c.taps).size()) - c.resets);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoopChains,
    ::testing::Values(ChainCase{"FirstTapIsFree", "CAB", "", "B", "B", 0},
                      ChainCase{"FollowsTheChain", "CAB", "", "BAC", "ABC", 0},
                      ChainCase{"WrongDotResets", "CAB", "", "BC", "", 1},
                      ChainCase{"FreeAgainAfterAReset", "CAB", "", "BCC", "C", 1},
                      // Even the dot switched on last resets the board when tapped again.
                      ChainCase{"LitDotResets", "CAB", "", "BB", "", 1},
                      // A chain that closes onto a lit dot: its expected dot is already on.
                      ChainCase{"ExpectedButLitResets", "BAC", "", "ABA", "", 1},
                      ChainCase{"SceneSetsTheFirstDot", "BCA", "C", "A", "", 1},
                      ChainCase{"SceneFirstDotTaken", "BCA", "C", "CAB", "ABC", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoopDotsTest, AllOnCompletesOnceAndRefusesLaterTaps) {
    StartBoard("BCA");
    Tap('A');
    Tap('B');
    EXPECT_FALSE(GameManager::instance->isLevelCompleted);
    Tap('C');
    EXPECT_TRUE(GameManager::instance->isLevelCompleted);
    Tap('A');  // refused: no reset, no sound
    EXPECT_EQ(Lit(), "ABC");
    EXPECT_EQ(g.Played("Wrong"), 0);
    loopDots->Restart();
    EXPECT_EQ(Lit(), "ABC");
    EXPECT_EQ(g.Played("Dot"), 3);
}

TEST_F(LoopDotsTest, RestartPlaysOnceAndFreesTheChain) {
    StartBoard("BCA");
    Tap('A');
    loopDots->Restart();
    EXPECT_EQ(Lit(), "");
    EXPECT_EQ(loopDots->nextDotName, "");
    EXPECT_EQ(g.Played("Dot"), 2);
    EXPECT_EQ(g.Played("Wrong"), 0);
    Tap('C');  // any dot again
    EXPECT_EQ(Lit(), "C");
}

TEST_F(LoopDotsTest, OpenNextShowsTheNextDotOnWhileItStaysOff) {
    StartBoard("BCA", Clue::openNext);
    Tap('A');
    g.Seconds(1);
    EXPECT_EQ(Lit(), "A");
    EXPECT_NEAR(KnobY('B'), kDown.y, 1e-3);
    EXPECT_NEAR(KnobY('C'), kUp.y, 1e-3);
    Tap('B');  // taken as usual
    EXPECT_EQ(Lit(), "AB");
}

TEST_F(LoopDotsTest, OpenCloseNextBlinksEvenWhenTheNextIsTappedMeanwhile) {
    StartBoard("BCA", Clue::openCloseNext);
    Tap('A');
    EXPECT_EQ(Shown(), "AB");
    g.Seconds(0.3f);
    EXPECT_EQ(Shown(), "AB");
    g.Seconds(0.15f);  // past 0.4 s
    EXPECT_EQ(Shown(), "A");

    // Tapped inside the 0.4 s: on, but its knob is sent back down by the blink's second step.
    loopDots->Restart();
    Tap('A');
    Tap('B');
    EXPECT_EQ(Lit(), "AB");
    g.Seconds(0.4f);
    EXPECT_EQ(Lit(), "AB");
    EXPECT_FALSE(Dot('B')->targetPos == kDown);
    g.Seconds(1);
    EXPECT_NEAR(KnobY('B'), kUp.y, 1e-2);
}

TEST_F(LoopDotsTest, AllCloseOpenNextClosesTheBoardThenShowsLitAndNext) {
    StartBoard("BCDA", Clue::allCloseOpenNext);
    Tap('A');
    EXPECT_EQ(Shown(), "");  // the lit dot closes too
    g.Seconds(0.5f);
    EXPECT_EQ(Shown(), "");
    g.Seconds(0.15f);
    EXPECT_EQ(Shown(), "AB");
    g.Seconds(1);
    EXPECT_NEAR(KnobY('A'), kDown.y, 1e-2);
    EXPECT_NEAR(KnobY('B'), kDown.y, 1e-2);
}

TEST_F(LoopDotsTest, AllOpenOpenNextOpensTheBoardThenKeepsLitAndNext) {
    StartBoard("BCDA", Clue::allOpenOpenNext);
    Tap('A');
    EXPECT_EQ(Shown(), "ABCD");
    g.Seconds(0.5f);
    EXPECT_EQ(Shown(), "ABCD");
    g.Seconds(0.15f);
    EXPECT_EQ(Shown(), "AB");
}

TEST_F(LoopDotsTest, AClueReadsTheBoardAfterItsWait) {
    StartBoard("BCDA", Clue::allOpenOpenNext);
    Tap('A');
    Tap('C');  // wrong: the board resets during the wait
    EXPECT_EQ(Lit(), "");
    g.Seconds(0.7f);
    // Nothing lit and no dot expected: every knob goes back down.
    EXPECT_EQ(Shown(), "");
}

// Both board-wide clues read the expected dot when their wait ends: a wrong tap during the wait
// clears it, and no dot stays shown for it.
class ClueAfterTheWait : public LoopDotsTest, public ::testing::WithParamInterface<Clue> {};

TEST_P(ClueAfterTheWait, ReadsTheExpectedDotWhenItShows) {
    StartBoard("BCDA", GetParam());
    Tap('A');
    Tap('C');  // wrong: the chain and the expected dot are gone
    g.Seconds(0.7f);
    EXPECT_EQ(Shown(), "");
}

INSTANTIATE_TEST_SUITE_P(Clues, ClueAfterTheWait,
                         ::testing::Values(Clue::allOpenOpenNext, Clue::allCloseOpenNext),
                         [](const auto& info) {
                             return info.param == Clue::allOpenOpenNext ? "AllOpenOpenNext"
                                                                        : "AllCloseOpenNext";
                         });

TEST_F(LoopDotsTest, NoClueWhenTheChainReturnsToALitDot) {
    // A names B, B names A: B's tap leads back to A, which is on.
    StartBoard("BAD", Clue::openCloseNext);
    Tap('A');
    Tap('B');
    EXPECT_EQ(Shown(), "AB");
    g.Seconds(0.5f);
    // Only A's blink of B ran: B's knob was sent down 0.4 s after A's tap.
    EXPECT_EQ(Shown(), "A");
}

TEST_F(LoopDotsTest, TapWhileAPopupIsShownIsIgnored) {
    StartBoard("BCA");
    engine::Object* popup = g.world.CreateObject("Help");
    popup->SetTag("Popup");
    Tap('A');
    EXPECT_EQ(Lit(), "");
    EXPECT_EQ(g.Played("Dot"), 0);
}

}  // namespace
}  // namespace game
