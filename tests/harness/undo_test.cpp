// The undo history's rules, on a level of the real game (Level 3: three dots, no timed sequence):
// a new move drops the redo steps, restart is a step, the solve is final, the keys, the button's
// look, and nothing of it is written to the settings store.
#include <gtest/gtest.h>

#include <string>

#include "engine/object.h"
#include "engine/settings.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/core/undo_history.h"
#include "game/puzzles/dots/dots.h"
#include "tests/support/level_play.h"

using namespace harness;

namespace {

// Plays moves on Level 3 through script lines and checks the board through Lit and the step counts
// through History, mostly comparing a board with one seen earlier in the same test. Each test
// opens the level afresh and runs twice, with the order flag off and on, so no result may hang on
// that order.
struct UndoTest : ::testing::TestWithParam<bool> {
    testsupport::LevelPlay level{"undo"};

    void SetUp() override { ASSERT_TRUE(level.Open(3, GetParam())); }
    // A failed ASSERT here leaves only this function; the test that called it goes on to its next
    // line.
    void Play(const std::string& lines) { ASSERT_TRUE(level.Play(lines)); }
    engine::World& World() { return level.World(); }
    game::UndoHistory& History() { return *World().FindObjectOfType<game::UndoHistory>(); }
    // Which of the level's dots are on, "1.3." for Dot1 and Dot3.
    std::string Lit() {
        std::string out;
        for (const char* dot : {"Dot1", "Dot2", "Dot3", "Dot4"}) {
            engine::Object* o = World().FindPath(std::string("/Board/") + dot);
            // Skipping three characters of "Dot3" leaves "3". A dot the level does not have reads
            // as off, so the string is four characters long on any board.
            out += o && o->GetComponent<game::Dot>()->isActive ? dot + 3 : ".";
        }
        return out;
    }
};

TEST_P(UndoTest, UndoAndRedoStepThroughTheMovesAndANewMoveDropsTheRedoSteps) {
    Play("tap /Board/Dot1\ntap /Board/Dot3\nframes 2\n");
    std::string two = Lit();
    EXPECT_EQ(History().UndoSteps(), 2u);
    Play("undo\n");
    std::string one = Lit();
    EXPECT_NE(one, two);
    EXPECT_EQ(History().RedoSteps(), 1u);
    Play("redo\n");
    EXPECT_EQ(Lit(), two);
    Play("undo\ntap /Board/Dot4\nframes 2\n");
    EXPECT_EQ(History().RedoSteps(), 0u) << "a new move after an undo drops the redo tail";
    std::string afterNewMove = Lit();
    Play("redo\n");
    EXPECT_EQ(Lit(), afterNewMove) << "nothing left to redo";
    // The undo took back Dot3 and the new move added Dot4, so two steps remain, Dot1 and Dot4, and
    // two undos empty the board.
    Play("undo\nundo\n");
    EXPECT_EQ(Lit(), "....");
    EXPECT_FALSE(History().CanUndo());
}

TEST_P(UndoTest, RestartIsAStepOfItsOwn) {
    Play("tap /Board/Dot1\nframes 2\n");
    std::string moved = Lit();
    ASSERT_NE(moved, "....");
    // A restart that wiped the history would leave the same dark board here; only the undo that
    // follows tells the two apart.
    Play("key R\nframes 2\n");
    ASSERT_EQ(Lit(), "....");
    Play("undo\n");
    EXPECT_EQ(Lit(), moved);
}

TEST_P(UndoTest, TheSolveIsFinal) {
    Play(
        "tap /Board/Dot1\ntap /Board/Dot3\ntap /Board/Dot4\nwait 1.5\n"
        "expect active /Chrome/CompletePanel true\n");
    std::string solved = Lit();
    // Tries both ways in, the script's undo and the key. The three moves before the solve are gone
    // from the count as well, not merely blocked.
    Play("undo\nkey Ctrl+Z\nframes 2\n");
    EXPECT_EQ(Lit(), solved);
    EXPECT_FALSE(History().CanUndo());
    EXPECT_EQ(History().UndoSteps(), 0u);
}

TEST_P(UndoTest, TheKeysUndoAndRedoAndShiftUIsARedoOnly) {
    Play("tap /Board/Dot1\nframes 2\n");
    std::string moved = Lit();
    Play("key Ctrl+Z\nframes 2\n");
    EXPECT_EQ(Lit(), "....");
    Play("key Ctrl+Y\nframes 2\n");
    EXPECT_EQ(Lit(), moved);
    Play("key U\nframes 2\n");
    EXPECT_EQ(Lit(), "....");
    // The front ends press U with Shift+U: the plain U's undo yields.
    Play("redo\n");
    EXPECT_EQ(Lit(), moved);
    // The redo puts one step back on the undo side. Had the U undone as well, the count would be 0
    // and the dot off.
    EXPECT_EQ(History().UndoSteps(), 1u);
}

TEST_P(UndoTest, TheButtonIsPassiveWhileThereIsNothingToUndoAndAClickUndoes) {
    auto* button = World().FindPath("/Chrome/UndoButton")->GetComponent<engine::Button>();
    EXPECT_FALSE(button->interactable);
    Play("tap /Board/Dot1\nframes 2\n");
    EXPECT_TRUE(button->interactable);
    Play("tap /Chrome/UndoButton\nframes 2\n");
    EXPECT_EQ(Lit(), "....");
    EXPECT_FALSE(button->interactable);
}

TEST_P(UndoTest, NothingOfItIsStored) {
    Play("tap /Board/Dot1\ntap /Board/Dot3\nframes 2\n");
    engine::SettingsStore& store = World().store();
    auto values = store.Values();
    // Counting writes catches what comparing values cannot: a write that stores the same values
    // again.
    int writes = store.FileWrites();
    // Covers undo, redo, a restart and an undo back across that restart.
    Play("undo\nundo\nredo\nkey R\nframes 2\nundo\n");
    EXPECT_EQ(store.Values(), values);
    EXPECT_EQ(store.FileWrites(), writes);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, UndoTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Reverse" : "Forward"; });

}  // namespace
