// The video interlude in the real game: while it plays, the game's time stands still and the
// board takes no press; when it ends, time goes on.
#include <gtest/gtest.h>

#include <sstream>

#include "app/harness/runner.h"
#include "engine/world.h"
#include "game/core/game_manager.h"
#include "tests/support/scratch_dir.h"

namespace {

using harness::ScriptRunner;

struct Interlude : ::testing::Test {
    testsupport::ScratchDir scratch{"interlude"};

    // Runs `script` on the shipped game and hands back the live world.
    engine::World& Play(ScriptRunner& runner, const std::string& script) {
        std::ostringstream out;
        EXPECT_EQ(runner.Run(script, out), 0) << out.str();
        return runner.session()->world();
    }
    harness::SessionOptions Options() {
        harness::SessionOptions o;
        o.assets = std::string(SEASONS_SOURCE_DIR) + "/assets";
        o.dataDir = (scratch / "data").string();
        return o;
    }
    static constexpr const char* kUpToTheVideo =
        "start\nclick /Chrome/HelpButton\nads ready\nframes 2\n"
        "click /Chrome/HelpPanel/MainPage/HintRow\nframes 2\n";
};

TEST_F(Interlude, TimeStandsStillWhileAVideoPlays) {
    ScriptRunner runner(Options());
    engine::World& w = Play(runner, kUpToTheVideo);
    EXPECT_EQ(w.time().timeScale, 0);
    ASSERT_NE(game::GameManager::instance, nullptr);
    EXPECT_FALSE(game::GameManager::instance->Interactable());
}

TEST_F(Interlude, TimeGoesOnWhenItEnds) {
    for (const char* end : {"ads finish\nframes 2\n", "ads close\nframes 2\n", "wait 6.5\n"}) {
        ScriptRunner runner(Options());
        engine::World& w = Play(runner, std::string(kUpToTheVideo) + end);
        EXPECT_EQ(w.time().timeScale, 1) << end;
    }
}

}  // namespace
