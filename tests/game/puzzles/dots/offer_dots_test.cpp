/*
 * Checks boards where each tapped dot must share a content with the dot tapped before it.
 * StartBoard builds a scene with one dot per pair of contents, Tap sends pointer taps to the dots'
 * positions, and Lit reads back which are on. The matching rules are run as a table through
 * OfferChains, which compares lit dots, activeContent and sounds after a string of taps; the
 * remaining tests cover logging, knob motion, solving and restarting. StartBoard has to come first
 * in a test, since offerDots is null and pieces is empty until then.
 */
#include "game/puzzles/dots/offer_dots.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/shapes.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

constexpr engine::Vec2 kUp{0, -0.45f}, kDown{0, 0.45f};

struct Contents {
    std::string first, second;
};

class OfferDotsTest : public ::testing::Test {
protected:
    void StartBoard(std::vector<Contents> contents) {
        // The lambda copies the contents but reaches the fixture through `this`, so the pointers
        // it stores are still there for the test body.
        g.Load("Level31", [=, this](engine::World& w) {
            testing::AddLevelChrome(w);
            engine::Object* board = w.NewObject("Board");
            offerDots = board->AddComponent<OfferDots>();
            for (size_t i = 0; i < contents.size(); ++i) {
                engine::Object* o = w.NewObject("Dot" + std::to_string(i), board);
                // Centres 2.5 apart with radius 1 leave a gap of 0.5, so a tap hits one dot only:
                // four dots stand at -4.5, -2, 0.5 and 3.
                o->SetLocalPosition({-4.5f + 2.5f * i, 0});
                o->AddComponent<engine::CircleShape>()->radius = 1;
                OfferDot* d = o->AddComponent<OfferDot>();
                d->firstContent = contents[i].first;
                d->secondContent = contents[i].second;
                d->background = w.NewObject("Knob", o);
                // Away from both upPos and downPos, so that the glide to the off point can be
                // observed.
                d->background->SetLocalPosition({0, 2, 0});
                d->upPos = kUp;
                d->downPos = kDown;
                pieces.push_back(d);
            }
        });
        g.Frame();
    }
    void Tap(int i) { g.TapAt(pieces[i]->gameObject()->Position().xy()); }
    // One digit per dot, in board order and not in tap order; this limits a board to ten dots.
    std::string Lit() const {
        std::string out;
        for (size_t i = 0; i < pieces.size(); ++i)
            if (pieces[i]->isActive) out += char('0' + i);
        return out;
    }

    GameWorld g;
    OfferDots* offerDots = nullptr;
    std::vector<OfferDot*> pieces;
};

struct ChainCase {
    const char* name;
    std::vector<Contents> board;
    const char* taps;  // dot indices
    const char* lit;
    const char* active;  // the active content after the taps
    int wrongs;
};
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class OfferChains : public OfferDotsTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(OfferChains, EachDotMustShareAContentWithTheLast) {
    const ChainCase& c = GetParam();
    StartBoard(c.board);
    for (const char* t = c.taps; *t; ++t) Tap(*t - '0');
    EXPECT_EQ(Lit(), c.lit);
    EXPECT_EQ(offerDots->activeContent, c.active);
    EXPECT_EQ(g.Played("Wrong"), c.wrongs);
    // A wrong tap plays "Dot" as well, and a reset adds one "Wrong" for the whole board: "012" on
    // the dominoes gives three "Dot" and one "Wrong".
    EXPECT_EQ(g.Played("Dot"), static_cast<int>(std::string(c.taps).size()));
}

// Dots 0, 1 and 3 share a content pairwise (B, C, A), while dot 2 shares none with them, so
// tapping it after another dot breaks the chain.
const std::vector<Contents> kDominoes = {{"A", "B"}, {"B", "C"}, {"D", "E"}, {"C", "A"}};

// In SubstringOfThePair the first tap makes the active content "ABCD"; "BC" is found across the
// seam, though neither content equals it, and the result is "BC" + "X". An empty content is found
// in any string, so the second dot of the last case joins "AB".
INSTANTIATE_TEST_SUITE_P(
    Table, OfferChains,
    ::testing::Values(
        ChainCase{"FirstTapStartsAChain", kDominoes, "2", "2", "DE", 0},
        ChainCase{"SharedContentJoins", kDominoes, "01", "01", "BC", 0},
        ChainCase{"NoSharedContentResets", kDominoes, "012", "", "", 1},
        ChainCase{"FreeAgainAfterAReset", kDominoes, "0122", "2", "DE", 1},
        // A lit dot that matches is taken again and becomes the head.
        ChainCase{"LitDotThatMatchesIsTheHead", kDominoes, "0130", "013", "AB", 0},
        ChainCase{"LitDotThatDoesNotMatchResets",
                  {{"A", "B"}, {"B", "C"}, {"C", "D"}, {"E", "F"}},
                  "0120",
                  "",
                  "",
                  1},
        ChainCase{"LastDotAgainChangesNothing", kDominoes, "011", "01", "BC", 0},
        // Matched as substrings of the joined pair.
        ChainCase{"SubstringOfThePair", {{"AB", "CD"}, {"BC", "X"}}, "01", "01", "BCX", 0},
        ChainCase{"EmptyContentMatchesAnything", {{"A", "B"}, {"", "Z"}}, "01", "01", "Z", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfferDotsTest, OnlyTheFirstTapOfAChainIsLogged) {
    StartBoard(kDominoes);
    engine::GetLog().Clear();
    Tap(0);
    Tap(1);
    EXPECT_EQ(GameWorld::LogCount("AB"), 1);
    EXPECT_EQ(GameWorld::LogCount("BC"), 0);
}

TEST_F(OfferDotsTest, BackgroundGlidesFromItsScenePlaceToTheOffPoint) {
    StartBoard(kDominoes);
    // Only the frame inside StartBoard has run, so the knob has barely left y = 2.
    EXPECT_GT(pieces[0]->background->LocalPosition().y, 1.5f);
    g.Seconds(2);
    EXPECT_NEAR(pieces[0]->background->LocalPosition().y, kUp.y, 1e-2);
    Tap(0);
    g.Seconds(2);
    EXPECT_NEAR(pieces[0]->background->LocalPosition().y, kDown.y, 1e-2);
}

TEST_F(OfferDotsTest, AllOnCompletes) {
    StartBoard({{"A", "B"}, {"B", "C"}});
    Tap(1);
    Tap(0);
    EXPECT_TRUE(GameManager::instance->isLevelCompleted);
    // Refused once the board is solved: the dots stay lit and no third "Dot" is played.
    offerDots->Restart();
    EXPECT_EQ(Lit(), "01");
    EXPECT_EQ(g.Played("Dot"), 2);
}

TEST_F(OfferDotsTest, RestartPlaysOnceAndEmptiesTheChain) {
    StartBoard(kDominoes);
    Tap(0);
    Tap(1);
    offerDots->Restart();
    EXPECT_EQ(Lit(), "");
    EXPECT_EQ(offerDots->activeContent, "");
    // Two taps and one for the restart, however many dots it switches off.
    EXPECT_EQ(g.Played("Dot"), 3);
    Tap(2);  // a new chain
    EXPECT_EQ(Lit(), "2");
}

}  // namespace
}  // namespace game
