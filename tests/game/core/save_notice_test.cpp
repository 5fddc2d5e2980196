// The notice that tells the player their progress cannot be kept, and the retries it drives.
#include "game/core/save_notice.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "../game_world.h"

namespace game {
namespace {

// A data folder whose disk fills and empties on request.
class Disk : public engine::FileOps {
public:
    bool full = false;
    int writes = 0;
    bool ReadFile(const std::string&, std::string&, bool& missing) override {
        missing = true;
        return false;
    }
    bool WriteSynced(const std::string&, const std::string&) override {
        if (full) return false;
        ++writes;
        return true;
    }
    bool Rename(const std::string&, const std::string&) override { return true; }
    bool SyncDirectory(const std::string&) override { return true; }
    bool Remove(const std::string&) override { return true; }
    bool MakeDirectories(const std::string&) override { return true; }
    engine::FileFault LastFault() const override { return engine::FileFault::Full; }
};

struct Notice {
    testing::GameWorld g;
    Disk* disk = nullptr;
    engine::Object* panel = nullptr;

    // A scene with the notice; with `onPanel`, it shows only while a panel (hidden) is shown.
    explicit Notice(bool onPanel) {
        auto owned = std::make_unique<Disk>();
        disk = owned.get();
        g.world.SetStore(std::make_unique<engine::SettingsStore>("/data", std::move(owned)));
        g.Load("MainScene", [&](engine::World& w) {
            auto* notice = w.NewObject("SaveNotice")->AddComponent<SaveNotice>();
            if (!onPanel) return;
            panel = w.NewObject("CompletePanel");
            panel->SetActive(false);
            notice->panel = panel;
        });
        g.Frame();
    }
    // What the notice drew in the last frame; none when it drew nothing.
    std::optional<std::string> Shown() const {
        for (const auto& label : g.world.Labels())
            if (label.text.rfind("Progress", 0) == 0) return label.text;
        return std::nullopt;
    }
};

TEST(SaveNotice, ShowsWhileProgressCannotBeKeptWhereThePlayerLooks) {
    const std::string full = SaveNotice::Text(engine::StoreState::Full);
    struct Case {
        const char* name;
        bool onPanel, diskFull, panelShown;
        std::optional<std::string> shown;
    };
    const Case cases[] = {
        {"saved", false, false, false, std::nullopt},
        {"disk full, on the menu", false, true, false, full},
        {"disk full, the level's panel hidden", true, true, false, std::nullopt},
        {"disk full, the level's panel shown", true, true, true, full},
        {"saved, the level's panel shown", true, false, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Notice n(c.onPanel);
        n.disk->full = c.diskFull;
        n.g.world.store().SetInt("LevelReached", 4);
        if (c.panelShown) n.panel->SetActive(true);
        n.g.Frame();
        EXPECT_EQ(n.Shown(), c.shown);
    }
}

// Space comes back while the game runs: the notice's timer saves again, and the notice goes.
TEST(SaveNotice, RetriesTheSaveUntilItHolds) {
    Notice n(false);
    n.disk->full = true;
    n.g.world.store().SetInt("LevelReached", 4);
    n.g.Frame();
    ASSERT_TRUE(n.Shown());
    n.disk->full = false;
    n.g.Seconds(engine::SettingsStore::kRetrySeconds + 0.5f);
    EXPECT_EQ(n.disk->writes, 1);
    EXPECT_EQ(n.g.world.store().State(), engine::StoreState::Ok);
    EXPECT_FALSE(n.Shown());
}

// A second window on the same data folder says so, and keeps off the first one's file.
TEST(SaveNotice, ASecondWindowSaysItDoesNotSave) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node's file layer takes every lock";
#endif
    char base[] = "/tmp/seasons-notice-XXXXXX";
    ASSERT_NE(::mkdtemp(base), nullptr);
    engine::SettingsStore first(base);
    testing::GameWorld g;
    g.world.SetStore(std::make_unique<engine::SettingsStore>(base));
    g.Load("MainScene",
           [](engine::World& w) { w.NewObject("SaveNotice")->AddComponent<SaveNotice>(); });
    g.Frame();
    bool shown = false;
    for (const auto& label : g.world.Labels())
        shown = shown || label.text == SaveNotice::Text(engine::StoreState::OtherWriter);
    EXPECT_TRUE(shown);
    std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace game
