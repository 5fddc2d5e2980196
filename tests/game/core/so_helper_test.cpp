/*
 * Checks a helper component that a world hands out through one accessor, creating it on first use.
 * The fixture empties the actions and the static pause flag, loads a first scene and registers a
 * second, so that each test can see whether the helper outlives a scene change. Frames then drive
 * the update action and the label, while focus and pause changes set the flag and run the other
 * two actions.
 */
#include "game/core/so_helper.h"

#include <gtest/gtest.h>

#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

// Counts live root objects by name. A helper living on an object with another name is not counted,
// which lets a test tell a made host from a found one.
int HostsIn(engine::World& w) {
    int n = 0;
    for (auto& root : w.Roots()) n += root->Name() == "SOHelper" && !root->IsDestroyed();
    return n;
}

class Helper : public ::testing::Test {
protected:
    void SetUp() override {
        SOHelper::isPaused = false;
        // The loop goes over addresses so that the assignment empties the world's own actions; a
        // list of values would only clear copies.
        for (auto* a : {&SOHelper::OnUpdate(g.world), &SOHelper::OnAppFocus(g.world),
                        &SOHelper::OnAppPause(g.world)})
            *a = nullptr;
        g.scenes.scenes["Level2"] = [](engine::World& w) { testing::AddCamera(w); };
        g.Load("Level1", [](engine::World& w) { testing::AddCamera(w); });
    }
    GameWorld g;
};

TEST_F(Helper, MadeOnceOnFirstUseAndKeptAcrossScenes) {
    SOHelper* first = SOHelper::instance(g.world);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->Name(), "SOHelper");
    EXPECT_EQ(SOHelper::instance(g.world), first);
    g.world.LoadScene("Level2");
    g.Frames(2);
    EXPECT_EQ(g.world.ActiveScene().name, "Level2");
    EXPECT_EQ(SOHelper::instance(g.world), first);
    EXPECT_EQ(HostsIn(g.world), 1);
}

TEST_F(Helper, OutsidePlayNothingIsMade) {
    engine::World idle;
    EXPECT_EQ(SOHelper::instance(idle), nullptr);
    EXPECT_TRUE(idle.Roots().empty());
}

// The helper is recognised by its component, not by its object's name: "Host" is returned and no
// second host appears. Level2 builds only a camera, so the helper seen afterwards has to be a new
// one.
TEST_F(Helper, AFoundHelperIsUsedAsItIsAndNotKept) {
    g.Load("Level1", [](engine::World& w) {
        testing::AddCamera(w);
        w.NewObject("Host")->AddComponent<SOHelper>();
    });
    SOHelper* found = SOHelper::instance(g.world);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject()->Name(), "Host");
    EXPECT_EQ(HostsIn(g.world), 0);
    g.world.LoadScene("Level2");
    g.Frames(2);
    // It ended with its scene: the next use makes a host of its own.
    SOHelper* made = SOHelper::instance(g.world);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->Name(), "SOHelper");
}

TEST_F(Helper, RunsItsUpdateActionEveryFrame) {
    int runs = 0;
    SOHelper::OnUpdate(g.world) = [&] { ++runs; };
    g.Frames(3);
    EXPECT_EQ(runs, 3);
}

// The first label with this text decides the result: a wrong place or size gives false even if a
// later label would fit.
bool PausedLabelShown(engine::World& w) {
    for (auto& l : w.Labels())
        if (l.text == "Game paused")
            return l.x == 100 && l.y == 100 && l.width == 50 && l.height == 30;
    return false;
}

TEST_F(Helper, FocusAndPauseShowTheLabelAndRunTheirActions) {
    std::vector<std::string> runs;
    SOHelper::OnAppPause(g.world) = [&] { runs.push_back("pause"); };
    SOHelper::OnAppFocus(g.world) = [&] { runs.push_back("focus"); };
    g.Frame();
    EXPECT_FALSE(PausedLabelShown(g.world));

    g.world.SetApplicationFocus(false);
    g.Frame();
    EXPECT_TRUE(SOHelper::isPaused);
    EXPECT_TRUE(PausedLabelShown(g.world));
    g.world.SetApplicationFocus(true);
    g.Frame();
    EXPECT_FALSE(PausedLabelShown(g.world));

    g.world.SetApplicationPause(true);
    g.Frame();
    EXPECT_TRUE(PausedLabelShown(g.world));
    g.world.SetApplicationPause(false);
    g.Frame();
    EXPECT_FALSE(PausedLabelShown(g.world));
    // Four changes leave four entries: losing focus shares the pause action, and coming back from
    // either state runs the focus action. The frames stepped in between add none.
    EXPECT_EQ(runs, (std::vector<std::string>{"pause", "focus", "pause", "focus"}));
}

TEST_F(Helper, UnsetActionsAreSkipped) {
    // The helper is created first so that there is one to receive both changes while its actions
    // are still empty.
    SOHelper::instance(g.world);
    g.world.SetApplicationPause(true);
    g.world.SetApplicationPause(false);
    g.Frame();
    EXPECT_FALSE(SOHelper::isPaused);
}

}  // namespace
}  // namespace game
