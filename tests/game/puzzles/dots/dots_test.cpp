/*
 * Builds boards of dots, taps them and checks which are on, what was heard and whether the level
 * was completed. StartBoard loads the level, places a Dot for each setup and links the dots that
 * its tap switches; Tap presses at a dot's centre and States reads the flags in index order. The
 * level is solved once every dot is on, after which taps and the restart change nothing.
 */
#include "game/puzzles/dots/dots.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/shapes.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

// A dot: where it stands and the dots (by index) its tap switches.
struct DotSetup {
    engine::Vec2 at;
    // Nothing is implied: a dot that should switch itself must list its own index.
    std::vector<int> switches;
};

constexpr engine::Vec2 kUp{0, -0.45f}, kDown{0, 0.45f};

class DotsTest : public ::testing::Test {
protected:
    void StartBoard(std::vector<DotSetup> setups, bool popup = false, bool setOn = false) {
        g.Load("Level2", [this, setups, popup, setOn](engine::World& w) {
            testing::AddLevelChrome(w);
            if (popup) w.NewObject("Help")->SetTag("Popup");
            engine::Object* board = w.NewObject("Board");
            dots = board->AddComponent<Dots>();
            std::vector<engine::Object*> objects;
            for (size_t i = 0; i < setups.size(); ++i) {
                engine::Object* o = w.NewObject("Dot" + std::to_string(i + 1), board);
                o->SetLocalPosition(setups[i].at);
                // Radius 1 with centres at least 3 apart keeps one tap inside one dot; the
                // Overlapping case puts them 0.5 apart instead.
                o->AddComponent<engine::CircleShape>()->radius = 1;
                Dot* d = o->AddComponent<Dot>();
                d->background = w.NewObject("Knob", o);
                d->background->SetLocalPosition({0.3f, 0.3f, 0.5f});
                d->targetUp = kUp;
                d->targetDown = kDown;
                // Set before the first frame, so a test can show that the flag is cleared when the
                // board starts.
                d->isActive = setOn;
                objects.push_back(o);
                pieces.push_back(d);
            }
            // A second pass, since a dot may switch one that comes later in the list, which must
            // already exist.
            for (size_t i = 0; i < setups.size(); ++i)
                for (int j : setups[i].switches) pieces[i]->dots.push_back(objects[j]);
        });
        g.Frame();
    }
    void Tap(int i) { g.TapAt(pieces[i]->gameObject()->Position().xy()); }
    std::vector<bool> States() const {
        std::vector<bool> out;
        for (Dot* d : pieces) out.push_back(d->isActive);
        return out;
    }
    GameWorld g;
    Dots* dots = nullptr;
    std::vector<Dot*> pieces;
};

struct SwitchCase {
    const char* name;
    std::vector<DotSetup> board;
    std::vector<int> taps;
    std::vector<bool> after;
    int dotSounds;
};
// Tests are listed by the case's name rather than its bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class SwitchSets : public DotsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchSets, TapsSwitchTheListedDots) {
    const SwitchCase& c = GetParam();
    StartBoard(c.board);
    for (int t : c.taps) Tap(t);
    EXPECT_EQ(States(), c.after);
    EXPECT_EQ(g.Played("Dot"), c.dotSounds);
}

// A dot flips once per mention: in ListedTwice {0, 1, 0} takes dot 0 on and off again and dot 1
// on. Sounds count the dots that took the press, not the dots switched. Overlapping presses at (0,
// 0), which is 0.5 from the second centre and inside its radius of 1, so two sounds play.
INSTANTIATE_TEST_SUITE_P(
    Table, SwitchSets,
    ::testing::Values(
        SwitchCase{"ItselfAndANeighbour",
                   {{{-3, 0}, {0, 1}}, {{0, 0}, {1}}, {{3, 0}, {2}}},
                   {0},
                   {true, true, false},
                   1},
        SwitchCase{"NotListingItself",
                   {{{-3, 0}, {1, 2}}, {{0, 0}, {1}}, {{3, 0}, {2}}},
                   {0},
                   {false, true, true},
                   1},
        // Switched twice in one tap: unchanged, and the sound still plays.
        SwitchCase{"ListedTwice", {{{-3, 0}, {0, 1, 0}}, {{0, 0}, {1}}}, {0}, {false, true}, 1},
        SwitchCase{"TappedTwiceIsUndone",
                   {{{-3, 0}, {0, 1}}, {{0, 0}, {1}}, {{3, 0}, {2}}},
                   {0, 0},
                   {false, false, false},
                   2},
        // One press inside two overlapping dots is taken by both.
        SwitchCase{"Overlapping", {{{0, 0}, {0}}, {{0.5f, 0}, {1}}}, {0}, {true, true}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DotsTest, PressOutsideEveryDotAsksNothing) {
    StartBoard({{{-3, 0}, {0}}});
    engine::GetLog().Clear();
    g.TapAt({4, 6});
    EXPECT_EQ(States(), std::vector<bool>{false});
    EXPECT_EQ(GameWorld::LogCount("Interactable Checked"), 0);
}

TEST_F(DotsTest, AllOnCompletesTheLevelOnce) {
    StartBoard({{{-3, 0}, {0}}, {{3, 0}, {1}}});
    Tap(1);
    // The store still reads -1 while one dot is off; solving level 2 then records the next level,
    // 3.
    EXPECT_EQ(g.Store("LevelReached"), -1);
    Tap(0);
    EXPECT_EQ(g.Store("LevelReached"), 2 + 1);
    EXPECT_TRUE(GameManager::instance->isLevelCompleted);
    // After the solve taps are refused: nothing switches, nothing plays.
    Tap(1);
    EXPECT_EQ(States(), (std::vector<bool>{true, true}));
    EXPECT_EQ(g.Played("Dot"), 2);
    EXPECT_EQ(GameWorld::LogCount("Level2Completed,Level3isUnlocked"), 1);
}

TEST_F(DotsTest, EmptyBoardIsSolvedInItsFirstFrame) {
    // With no dots there is none that is off, so the all-on test holds at once.
    StartBoard({});
    EXPECT_TRUE(GameManager::instance->isLevelCompleted);
}

TEST_F(DotsTest, DotsStartOffWithTheirBackgroundAtTheOffPoint) {
    // Both flags are true before the first frame; left that way they would solve the board, so the
    // last check also shows they were cleared in time.
    StartBoard({{{-3, 0}, {0}}, {{3, 0}, {1}}}, /*popup=*/false, /*setOn=*/true);
    EXPECT_EQ(States(), (std::vector<bool>{false, false}));
    EXPECT_EQ(pieces[0]->background->LocalPosition(), (engine::Vec3{kUp.x, kUp.y, 0}));
    // StartBoard never fills this list; the board component gathers its dots itself.
    EXPECT_EQ(dots->dots.size(), 2u);
    EXPECT_FALSE(GameManager::instance->isLevelCompleted);
}

TEST_F(DotsTest, TapWhileAPopupIsShownIsIgnored) {
    StartBoard({{{-3, 0}, {0}}}, /*popup=*/true);
    Tap(0);
    EXPECT_EQ(States(), std::vector<bool>{false});
    EXPECT_EQ(g.Played("Dot"), 0);
}

TEST_F(DotsTest, RestartBeforeTheSolveSwitchesAllOff) {
    StartBoard({{{-3, 0}, {0}}, {{3, 0}, {1}}});
    dots->Restart();  // already all off: the sound still plays
    EXPECT_EQ(g.Played("Dot"), 1);
    Tap(0);
    dots->Restart();
    EXPECT_EQ(States(), (std::vector<bool>{false, false}));
    EXPECT_EQ(g.Played("Dot"), 3);
}

TEST_F(DotsTest, RestartAfterTheSolveDoesNothing) {
    StartBoard({{{-3, 0}, {0}}});
    Tap(0);
    ASSERT_TRUE(GameManager::instance->isLevelCompleted);
    dots->Restart();
    EXPECT_EQ(States(), std::vector<bool>{true});
    EXPECT_EQ(g.Played("Dot"), 1);
}

TEST_F(DotsTest, BackgroundTurnsBackFromWhereverItIs) {
    StartBoard({{{-3, 0}, {0}}, {{3, 0}, {1}}});
    engine::Object* knob = pieces[0]->background;
    Tap(0);  // two frames toward the on point
    float y = knob->LocalPosition().y;
    EXPECT_GT(y, kUp.y);
    EXPECT_LT(y, kDown.y);
    Tap(0);
    // The knob may climb by no more than a thirtieth of what is left to the on point, plus
    // rounding. From y = -0.3 that allows -0.3 + 0.75 / 30 = -0.275, so a knob that first jumped
    // to 0.45 would fail.
    EXPECT_LT(knob->LocalPosition().y, y + (kDown.y - y) / 30 + 1e-4f);
    g.Seconds(1);
    EXPECT_LT(knob->LocalPosition().y, kUp.y + 0.2f);
    EXPECT_EQ(knob->LocalPosition().z, 0);
}

}  // namespace
}  // namespace game
