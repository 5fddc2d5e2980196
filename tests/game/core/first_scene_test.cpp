/*
 * Checks which scene the player is sent to, from the start-up scene by FirstScene and from the
 * menu by MainMenu's Continue. Both go by the stored LevelReached, take a missing value as level 1
 * and end at MainScene once all levels are done. FirstScene also sends the FirstOpen event and
 * stores a key so that it is sent once. The tests fill the store, load a scene, step frames and
 * read the active scene's name, the store, the log or the events.
 */
#include "game/core/first_scene.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/fader.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

struct RouteCase {
    const char* name;
    int levelReached;  // -1: absent
    int firstOpen;     // -1: absent
    const char* scene;
    // 1 when the FirstOpen key was absent, otherwise 0.
    int firstOpenEvents;
};
// Tests are listed by the case's name rather than its bytes.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class Routing : public ::testing::TestWithParam<RouteCase> {};

TEST_P(Routing, LoadsTheLevelToPlayAndReportsTheFirstOpenOnce) {
    const RouteCase& c = GetParam();
    GameWorld g;
    if (c.levelReached >= 0) g.world.store().SetInt("LevelReached", c.levelReached);
    if (c.firstOpen >= 0) g.world.store().SetInt("FirstOpen", c.firstOpen);
    // An empty scene is enough, since only its name is checked.
    g.scenes.scenes[c.scene] = [](engine::World&) {};
    g.Load("Start", [](engine::World& w) { w.NewObject("Routing")->AddComponent<FirstScene>(); });
    g.Frame();
    EXPECT_EQ(g.world.ActiveScene().name, c.scene);
    EXPECT_EQ(g.Store("FirstOpen"), 1);
    auto events = GameWorld::Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "engine FirstOpen"), c.firstOpenEvents);
}

// The stored number is the level to play next, not the last one solved: 100 still opens Level100,
// and 101 means that all are done.
INSTANTIATE_TEST_SUITE_P(
    Table, Routing,
    ::testing::Values(RouteCase{"FreshInstall", -1, -1, "Level1", 1},
                      RouteCase{"SecondLaunch", 2, 1, "Level2", 0},
                      RouteCase{"MidGame", 37, 1, "Level37", 0},
                      RouteCase{"LastLevel", 100, 1, "Level100", 0},
                      RouteCase{"AllDone", 101, 1, "MainScene", 0},
                      RouteCase{"AfterAReset", 101, -1, "MainScene", 1},
                      // A level beyond the build would leave the player on the start-up scene.
                      RouteCase{"BeyondTheBuild", 140, 1, "MainScene", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A level not built yet keeps its place as a gap; a store that reached it routes to the menu.
TEST(RoutingGaps, AGapInTheBuildIsALevelNotBuilt) {
    GameWorld g;
    std::vector<std::string> build = g.world.BuildList();
    // The index in the list equals the level number, so blanking entry 37 takes out Level37 and
    // leaves Level38 at 38.
    build[37] = "";
    g.world.SetBuildList(build);
    EXPECT_EQ(g.world.SceneIndex("Level38"), 38);
    EXPECT_EQ(SceneForLevelReached(g.world, 37), "MainScene");
    EXPECT_EQ(SceneForLevelReached(g.world, 38), "Level38");
    // The empty name must not match the blank entry; the load is refused with a log line.
    g.world.LoadScene("");
    EXPECT_EQ(
        GameWorld::LogCount("Scene '' couldn't be loaded because it is not in the build list"), 1);
}

class Menu : public ::testing::Test {
protected:
    MainMenu* StartMenu(int levelReached) {
        if (levelReached >= 0) g.world.store().SetInt("LevelReached", levelReached);
        // emplace keeps a scene already registered under the same name.
        for (const char* s : {"Level1", "Level37", "MainScene"})
            g.scenes.scenes.emplace(s, [](engine::World&) {});
        g.Load("MainScene", [this](engine::World& w) {
            testing::AddCamera(w);
            testing::AddAudio(w);
            engine::Object* o = w.NewObject("Menu");
            menu = o->AddComponent<MainMenu>();
            menu->sceneFader = o->AddComponent<engine::SceneFader>();
        });
        g.Frame();
        return menu;
    }
    // Continue, then the fade out and the load.
    std::string Continue() {
        menu->Continue();
        // The scene changes only after the fade, so its name is read 1.2 seconds later and not
        // straight after the call.
        g.Seconds(1.2f);
        return g.world.ActiveScene().name;
    }
    GameWorld g;
    MainMenu* menu = nullptr;
};

TEST_F(Menu, ContinueGoesToTheLevelReached) {
    StartMenu(37);
    EXPECT_EQ(GameWorld::LogCount("Last Level 37"), 1);
    EXPECT_EQ(Continue(), "Level37");
    EXPECT_EQ(g.Played("ButtonClick"), 1);
}

TEST_F(Menu, ContinueOnAFreshStoreLoadsTheFirstLevel) {
    StartMenu(-1);
    EXPECT_EQ(menu->lastLevel, 1);
    EXPECT_EQ(Continue(), "Level1");
}

TEST_F(Menu, ContinueWithEveryLevelDoneStaysOnTheMenu) {
    StartMenu(101);
    EXPECT_EQ(Continue(), "MainScene");
}

TEST_F(Menu, ResetClearsTheStoreAndContinueStartsOver) {
    StartMenu(37);
    // Two further keys make the empty store below prove that everything is cleared, not just the
    // level.
    g.world.store().SetInt("MutedGameSound", 1);
    g.world.store().SetInt("FirstOpen", 1);
    menu->ResetAllGame();
    EXPECT_TRUE(g.world.store().Values().empty());
    EXPECT_EQ(GameWorld::LogCount("All stored settings deleted"), 1);
    EXPECT_EQ(g.Played("ButtonClick"), 1);
    // The reset also has to renew the menu's own copy of the level, or Continue would still go to
    // 37. It does so without writing a default back to the store.
    EXPECT_EQ(menu->lastLevel, 1);
    EXPECT_EQ(Continue(), "Level1");
}

}  // namespace
}  // namespace game
