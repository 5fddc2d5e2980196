// The shipped menu scenes, played headless from a prepared store: what their scene data makes of
// the menu components.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/harness/runner.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

struct MenuScenesTest : ::testing::Test {
    testsupport::ScratchDir scratch{"menu-scenes"};
    fs::path data = scratch / "data";
    std::unique_ptr<harness::ScriptRunner> runner;  // after the folder, so it goes first

    void TearDown() override { runner.reset(); }

    void Play(const std::string& script) {
        harness::SessionOptions options;
        options.assets = std::string(SEASONS_SOURCE_DIR) + "/assets";
        options.dataDir = (data / "store").string();
        runner = std::make_unique<harness::ScriptRunner>(options);
        std::ostringstream out;
        ASSERT_EQ(runner->Run(script, out), 0) << out.str();
    }
    engine::Object* Must(const std::string& path) {
        engine::Object* o = runner->session()->world().FindPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
};

// A level list opens on the player's button, brought to the middle of the list's window (the
// range allows it for these rows), not to the place of the list's first button.
TEST_F(MenuScenesTest, ALevelListCentresThePlayersButtonInItsWindow) {
    struct Case {
        const char* scene;
        int reached;
        const char* item;
    };
    for (auto [scene, reached, item] :
         {Case{"LevelsSpring", 13, "13"}, Case{"LevelsSummer", 45, "20"}}) {
        SCOPED_TRACE(scene);
        Play("set store FirstOpen 1\nset store LevelReached " + std::to_string(reached) +
             "\nstart\nload " + scene + "\nwait 1.5\n");
        engine::Object* window = Must("/UI/List/Window");
        engine::Object* button = Must(std::string("/UI/List/Window/Content/") + item);
        if (!window || !button) continue;
        engine::Vec2 w = window->GetComponent<engine::UIRect>()->WorldCenter();
        engine::Vec2 b = button->GetComponent<engine::UIRect>()->WorldCenter();
        EXPECT_NEAR(b.y, w.y, 1.0f);
        EXPECT_NEAR(b.x, w.x, 301.0f);  // its own column; the list does not scroll sideways
    }
}

// Whatever level the player has reached, their season's list opens with their button wholly in its
// window.
TEST_F(MenuScenesTest, EverySeasonsListOpensWithThePlayersLevelInView) {
    const char* seasons[] = {"Spring", "Summer", "Fall", "Winter"};
    for (int level = 1; level <= 100; ++level) {
        SCOPED_TRACE(level);
        const std::string season = seasons[(level - 1) / 25];
        const std::string button = std::to_string((level - 1) % 25 + 1);
        fs::remove_all(data);
        Play("set store FirstOpen 1\nset store LevelReached " + std::to_string(level) +
             "\nstart\nload Levels" + season + "\nwait 1.5\n");
        engine::Object* window = Must("/UI/List/Window");
        engine::Object* item = Must("/UI/List/Window/Content/" + button);
        if (!window || !item) continue;
        auto* w = window->GetComponent<engine::UIRect>();
        auto* b = item->GetComponent<engine::UIRect>();
        const engine::Vec2 c = b->WorldCenter();
        EXPECT_TRUE(w->ContainsCanvasPoint({c.x, c.y + b->size.y / 2 - 1}) &&
                    w->ContainsCanvasPoint({c.x, c.y - b->size.y / 2 + 1}))
            << "button " << button << " of " << season << " at y " << c.y;
    }
}

// `load` of the scene already shown returns once the scene has loaded again and started, as it does
// for any other scene: the next line acts on the fresh menu, which has read the store anew.
TEST_F(MenuScenesTest, LoadingTheSceneShownStartsItAgainBeforeTheNextLine) {
    for (const char* settle : {"", "frames 2\n", "wait 0.5\n"}) {
        SCOPED_TRACE(settle);
        fs::remove_all(data);
        Play(std::string("set store LevelReached 101\nset store FirstOpen 1\nstart\n") + settle +
             "set store LevelReached 5\nload MainScene\nclick /UI/ContinueButton\nwait 1.5\n"
             "expect scene Level5\n");
    }
}

}  // namespace
