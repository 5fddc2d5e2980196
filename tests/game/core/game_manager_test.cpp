/*
 * Drives a GameManager through loaded level scenes and checks what solving, skipping and moving on
 * leave in the store, the log, the sounds and the analytics recorder. The usual path is
 * StartLevel, a call to LevelIsCompleted, LevelSkipped or LoadNextLevel, then enough frames for
 * the timed effects to play out. Two store entries carry the progress between scenes:
 * "LevelReached", the frontier, which these calls raise but do not lower, and a mark for a skipped
 * level. Values that the manager reads at scene start have to be stored before the level loads.
 */
#include "game/core/game_manager.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/fader.h"
#include "game/core/progress.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::AddLevelChrome;
using testing::GameWorld;
using testing::LevelParts;

class LevelTest : public ::testing::Test {
protected:
    // Loads level n with the chrome and runs its second step.
    GameManager* StartLevel(int n, LevelParts parts = {}) {
        // parts is captured by value, so the builder stays valid even when it runs after
        // StartLevel has returned.
        g.Load(progress::LevelScene(n), [parts](engine::World& w) { AddLevelChrome(w, parts); });
        g.Frame();
        return GameManager::instance;
    }
    GameWorld g;
};

TEST_F(LevelTest, SceneStartReadsTheLevelFromTheBuildAndReportsTheStart) {
    // Stored before the load because the manager copies it into lastUnlockedLevel at scene start.
    // 7 differs from level 12, so a mix-up of the frontier and the current level would show.
    g.world.store().SetInt("LevelReached", 7);
    GameManager* gm = StartLevel(12);
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(g.world.time().targetFrameRate, 60);
    EXPECT_EQ(gm->lastUnlockedLevel, 7);
    EXPECT_EQ(gm->currentLevelIndex, 12);
    EXPECT_EQ(gm->nextLevelIndex, 13);
    EXPECT_EQ(gm->currentLevel, "Level12");
    EXPECT_EQ(gm->nextLevel, "Level13");
    EXPECT_NE(gm->audioManager, nullptr);
    EXPECT_NE(gm->completeBackground, nullptr);
    ASSERT_NE(gm->completePanel, nullptr);
    EXPECT_FALSE(gm->completePanel->ActiveSelf());
    EXPECT_EQ(GameWorld::Events(), (std::vector<std::string>{"engine Start12", "app level_start"}));
}

// One row of the store rules. In the rows below reachedAfter is the larger of reachedAtStart and
// level + 1: level 5 with 12 reached stays at 12, level 20 with 12 reached gives 21. A completion
// writes the mark as 0; a skip writes 1, and only when it moves the frontier.
struct StoreCase {
    const char* name;
    int level;
    int reachedAtStart;  // -1: absent
    bool skip;           // else a completion
    int reachedAfter;
    int markAfter;  // -1: no mark written
};
// Tests are listed by the case's name rather than its bytes.
void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

class StoreRules : public LevelTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreRules, CompletionAndSkipWrites) {
    const StoreCase& c = GetParam();
    // A negative value leaves the key absent, which is the state of a player who has never
    // finished a level.
    if (c.reachedAtStart >= 0) g.world.store().SetInt("LevelReached", c.reachedAtStart);
    GameManager* gm = StartLevel(c.level);
    if (c.skip)
        gm->LevelSkipped();
    else
        gm->LevelIsCompleted();
    EXPECT_EQ(g.Store("LevelReached"), c.reachedAfter);
    EXPECT_EQ(g.Store(progress::SkippedLevelKey(c.level)), c.markAfter);
    // A skip never completes the level; the caller loads the next one itself.
    EXPECT_EQ(gm->isLevelCompleted, !c.skip);
}

// CompleteLastLevel stores 101, one past the last level, so readers of "LevelReached" must accept
// a number that has no level scene.
INSTANTIATE_TEST_SUITE_P(
    Table, StoreRules,
    ::testing::Values(StoreCase{"CompleteBehindTheFrontier", 5, 12, false, 12, 0},
                      StoreCase{"CompleteAtTheFrontier", 12, 12, false, 13, 0},
                      StoreCase{"CompleteBeyondTheFrontier", 20, 12, false, 21, 0},
                      StoreCase{"CompleteFirstLevelFresh", 1, -1, false, 2, 0},
                      StoreCase{"CompleteLastLevel", 100, 100, false, 101, 0},
                      StoreCase{"SkipAtTheFrontier", 12, 12, true, 13, 1},
                      StoreCase{"SkipBehindTheFrontier", 5, 12, true, 12, -1},
                      StoreCase{"SkipFirstLevelFresh", 1, -1, true, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelTest, CompletingASkippedLevelClearsItsMarkOnly) {
    g.world.store().SetInt("LevelReached", 12);
    // The skip has already raised the frontier to 13 and set the mark to 1. The second StartLevel
    // loads the scene again for a manager that is not completed yet; its completion then finds 13
    // in place and only turns the mark to 0.
    StartLevel(12)->LevelSkipped();
    EXPECT_EQ(GameWorld::LogCount("12 Skipped,Level13isUnlocked"), 1);
    StartLevel(12)->LevelIsCompleted();
    EXPECT_EQ(g.Store("LevelReached"), 13);
    EXPECT_EQ(g.Store("SkippedLevel12"), 0);
}

// A skip in the scene where the level was just solved leaves the completion's writes standing.
TEST_F(LevelTest, SkipAfterASolveNeitherMarksNorLowers) {
    g.world.store().SetInt("LevelReached", 12);
    GameManager* gm = StartLevel(12);
    gm->LevelIsCompleted();
    // Called on the same manager without a reload, unlike the test above. A skip that acted here
    // would turn the mark from 0 to 1 and write its log line.
    gm->LevelSkipped();
    EXPECT_EQ(g.Store("LevelReached"), 13);
    EXPECT_EQ(g.Store("SkippedLevel12"), 0);
    EXPECT_EQ(GameWorld::LogCount("12 Skipped,Level13isUnlocked"), 0);
}

TEST_F(LevelTest, CompletionReportsOnceInOrder) {
    g.world.store().SetInt("LevelReached", 12);
    GameManager* gm = StartLevel(12);
    // Drops the events of the scene start, so the exact list below holds the completion's events
    // alone.
    platform::GetAnalytics().recorder.Clear();
    gm->LevelIsCompleted();
    gm->LevelIsCompleted();  // the second call does nothing at all
    EXPECT_EQ(GameWorld::LogCount("Level12Completed,Level13isUnlocked"), 1);
    EXPECT_EQ(GameWorld::Events(),
              (std::vector<std::string>{"engine Level12", "engine level_complete",
                                        "social level_achieved", "app level_up"}));
    // The indexes follow the order just checked: 1 is level_complete, 2 is level_achieved.
    auto& events = platform::GetAnalytics().recorder.Events();
    // Compares the whole parameter object, so an added key fails here; the next two checks look at
    // single keys.
    EXPECT_EQ(events[1].params, (nlohmann::ordered_json{{"level_name", "Level12"}}));
    EXPECT_EQ(events[2].params["level"], "Level12");
    EXPECT_EQ(events[2].params["_valueToSum"], 12.0);  // the level number, summed as a float
    // A second call that started its own sequence would make this 2, and the panel and its sound
    // would come twice.
    EXPECT_EQ(g.world.RunningRoutines(), 1u);          // one completion sequence
    EXPECT_TRUE(gm->completeBackground->isComplete);
}

TEST_F(LevelTest, SkipReportsOnlyTheSkip) {
    g.world.store().SetInt("LevelReached", 7);
    GameManager* gm = StartLevel(7);
    platform::GetAnalytics().recorder.Clear();
    gm->LevelSkipped();
    EXPECT_EQ(GameWorld::Events(), (std::vector<std::string>{"engine level_skip"}));
    EXPECT_FALSE(gm->completeBackground->isComplete);
    // With no sequence running, nothing is left to show the complete panel later.
    EXPECT_EQ(g.world.RunningRoutines(), 0u);
}

TEST_F(LevelTest, PanelShowsOneSecondAfterTheSolveWithItsSound) {
    GameManager* gm = StartLevel(7);
    gm->LevelIsCompleted();
    // 59 frames of 1/60 s make about 0.983 s, just short of the delay; the next frame reaches the
    // full second.
    g.Frames(59);
    EXPECT_FALSE(gm->completePanel->ActiveSelf());
    EXPECT_EQ(g.Played("Complete"), 0);
    g.Frame();
    EXPECT_TRUE(gm->completePanel->ActiveSelf());
    EXPECT_EQ(g.Played("Complete"), 1);
}

TEST_F(LevelTest, LevelWithoutPanelOrBackdropStillCompletes) {
    GameManager* gm = StartLevel(3, {.panel = false, .backdrop = false});
    EXPECT_EQ(gm->completePanel, nullptr);
    EXPECT_EQ(gm->completeBackground, nullptr);
    gm->LevelIsCompleted();
    // Runs past the one-second delay, so the step that would show the panel is reached with a null
    // panel. The sound must still play.
    g.Seconds(1.2f);
    EXPECT_EQ(g.Played("Complete"), 1);
    EXPECT_EQ(g.Store("LevelReached"), 4);
}

// One row for Interactable(). A hidden popup does not block input. popupChecks counts the log
// lines of the popup search: it is 0 for a completed level, which is refused before any popup is
// looked for.
struct InteractableCase {
    const char* name;
    bool completed;
    int popup;  // 0 none, 1 shown, 2 hidden
    bool expected;
    int popupChecks;
};
// Tests are listed by the case's name rather than its bytes.
void PrintTo(const InteractableCase& c, std::ostream* os) { *os << c.name; }

class Interactable : public LevelTest, public ::testing::WithParamInterface<InteractableCase> {};

TEST_P(Interactable, AnswersAndLogsItsChecks) {
    const InteractableCase& c = GetParam();
    int popup = c.popup;
    g.Load("Level4", [popup](engine::World& w) {
        AddLevelChrome(w);
        if (popup) {
            engine::Object* p = w.NewObject("Help");
            p->SetTag("Popup");
            p->SetActive(popup == 1);
        }
    });
    g.Frame();
    GameManager* gm = GameManager::instance;
    if (c.completed) gm->LevelIsCompleted();
    // Cleared after the completion, so the counts below belong to the single Interactable() call.
    engine::GetLog().Clear();
    EXPECT_EQ(gm->Interactable(), c.expected);
    EXPECT_EQ(GameWorld::LogCount("Interactable Checked"), 1);
    EXPECT_EQ(GameWorld::LogCount("IsTherePopup Checked"), c.popupChecks);
    // The popup pointer is filled by the search, so it stays null when a completed level skips the
    // search, even with a popup on screen.
    EXPECT_EQ(gm->popup != nullptr, c.popup == 1 && !c.completed);
}

INSTANTIATE_TEST_SUITE_P(Table, Interactable,
                         ::testing::Values(InteractableCase{"Playing", false, 0, true, 1},
                                           InteractableCase{"PopupShown", false, 1, false, 1},
                                           InteractableCase{"PopupHidden", false, 2, true, 1},
                                           InteractableCase{"Completed", true, 0, false, 0},
                                           InteractableCase{"CompletedWithPopup", true, 1, false,
                                                            0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelTest, BackdropGlidesToTheOriginWithOneCurtain) {
    GameManager* gm = StartLevel(2);
    engine::Object* back = gm->completeBackground->gameObject();
    g.Frames(5);
    EXPECT_EQ(back->Position(), (engine::Vec3{0, 20, 0}));  // idle until the solve
    gm->LevelIsCompleted();
    g.Frame();  // the first glide step: 1/30 of the way at 60 frames a second
    // Each frame covers 1/30 of the distance that is left, so y falls from 20 to about 19.33 and
    // the steps shrink from there.
    EXPECT_NEAR(back->Position().y, 20 - 20.0f / 30, 1e-4);
    g.Frames(5);
    EXPECT_EQ(g.Played("Curtain"), 0);
    g.Frame();  // 0.1 s after the first step
    EXPECT_EQ(g.Played("Curtain"), 1);
    g.Seconds(5);
    EXPECT_EQ(g.Played("Curtain"), 1);
    // The glide nears the origin without quite landing: after some 307 steps, 20 × (29/30)^307
    // leaves about 0.0006, hence the tolerance.
    EXPECT_NEAR(back->Position().y, 0, 1e-3);
}

TEST_F(LevelTest, LongFrameLandsTheBackdropOnTheOrigin) {
    GameManager* gm = StartLevel(2, {.backdropAt = {3, -7}});
    gm->LevelIsCompleted();
    // Without the clamp the factor 1.5 would throw the backdrop past the origin, from (3, -7) to
    // (-1.5, 3.5).
    g.Frame(0.75f);  // k = clamp01(0.75 × 2) = 1
    EXPECT_EQ(gm->completeBackground->gameObject()->Position(), (engine::Vec3{0, 0, 0}));
}

struct NextCase {
    int level;
    const char* next;
};
// Tests are listed by the case's name rather than its bytes.
void PrintTo(const NextCase& c, std::ostream* os) { *os << "Level" << c.level << " -> " << c.next; }

class NextLevel : public LevelTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextLevel, FadesOutThenLoadsAndReportsTheQuit) {
    int n = GetParam().level;
    GameManager* gm = StartLevel(n, {.fader = true});
    // Registers a builder for the destination, so that the scene can be loaded when the fade out
    // ends.
    g.scenes.scenes[GetParam().next] = [](engine::World& w) { AddLevelChrome(w); };
    g.Seconds(1.5f);  // the fade in of the level
    gm->LevelIsCompleted();
    gm->LoadNextLevel();
    EXPECT_EQ(g.Played("ButtonClick"), 1);
    // The old scene must still be active 0.5 s into the fade out and replaced by 1.1 s; a switch
    // at once would cut the fade short.
    g.Seconds(0.5f);
    EXPECT_EQ(g.world.ActiveScene().name, progress::LevelScene(n));
    g.Seconds(0.6f);
    EXPECT_EQ(g.world.ActiveScene().name, GetParam().next);
    auto& events = platform::GetAnalytics().recorder.Events();
    // Searched by name because the recorder also holds the start and completion events of this
    // run.
    auto quit =
        std::find_if(events.begin(), events.end(), [](auto& e) { return e.name == "level_quit"; });
    ASSERT_NE(quit, events.end());
    // The quit names the level being left, although the next scene is active by now.
    EXPECT_EQ(quit->params["level_name"], progress::LevelScene(n));
}

// Level 100 names "Level101", a scene that is not built: the player goes to the main menu.
INSTANTIATE_TEST_SUITE_P(Table, NextLevel,
                         ::testing::Values(NextCase{7, "Level8"}, NextCase{100, "MainScene"}));

}  // namespace
}  // namespace game

namespace game {
namespace {

// A season's last level leads to the season's closing screen when the build holds it.
TEST(SeasonEnd, TheLastLevelOfASeasonGoesToItsCompleteScreen) {
    // A row with screenBuilt false shows the fallback: level 50 ends a season but goes on to
    // Level51. Level 24 ends none, so it goes to Level25 even with the screens built. Level 100
    // reaches the winter screen here, where the table above, without that screen, ends in
    // MainScene.
    struct Case {
        int level;
        bool screenBuilt;
        const char* next;
    };
    for (Case c : {Case{25, true, "SeasonCompleteSpring"}, Case{75, true, "SeasonCompleteFall"},
                   Case{100, true, "SeasonCompleteWinter"}, Case{50, false, "Level51"},
                   Case{24, true, "Level25"}}) {
        SCOPED_TRACE(c.level);
        GameWorld g;
        // The list is extended and set back before the level loads, so the manager finds the
        // closing screens in the build when it picks the next scene.
        auto build = g.world.BuildList();
        if (c.screenBuilt)
            for (const char* s :
                 {"SeasonCompleteSpring", "SeasonCompleteFall", "SeasonCompleteWinter"})
                build.push_back(s);
        g.world.SetBuildList(build);
        g.scenes.scenes[c.next] = [](engine::World&) {};
        g.Load(progress::LevelScene(c.level), [](engine::World& w) { AddLevelChrome(w); });
        g.Frame();
        GameManager::instance->LevelIsCompleted();
        GameManager::instance->LoadNextLevel();
        // No fader is requested for this scene, so one frame is enough for the switch.
        g.Frame();
        EXPECT_EQ(g.world.ActiveScene().name, c.next);
    }
}

}  // namespace
}  // namespace game
