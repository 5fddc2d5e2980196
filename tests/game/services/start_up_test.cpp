#include "game/services/start_up.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/messaging.h"
#include "platform/social.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using platform::DependencyStatus;
using testing::GameWorld;

// The start-up scene with both services' components, then straight on to a level, as routing
// does: what the services keep must outlive the scene.
class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::GetSocial().Reset();
        platform::GetMessaging().Reset();
    }
    void TearDown() override {
        platform::GetSocial().Reset();  // its callback holds this test's world
        platform::GetMessaging().Reset();
        platform::GetAnalytics().app.SetDependencyStatus(DependencyStatus::Available);
    }
    void StartGame() {
        g_.Load("Start", [](engine::World& w) {
            engine::Object* o = w.NewObject("Services");
            o->AddComponent<AnalyticsStart>();
            o->AddComponent<SocialStarter>();
        });
        g_.Frame();
        g_.Load("Level1", [](engine::World& w) { testing::AddLevelChrome(w); });
        g_.Frame();
    }
    static std::vector<std::string> SocialEvents() {
        std::vector<std::string> out;
        for (const std::string& e : GameWorld::Events())
            if (e.rfind("social ", 0) == 0) out.push_back(e);
        return out;
    }
    static int Errors() {
        int n = 0;
        for (const auto& l : engine::GetLog().Lines()) n += l.level == engine::LogLevel::Error;
        return n;
    }
    GameWorld g_;
};

TEST_F(StartUpTest, TheDependencyCheckNamesAnyStatusButAvailable) {
    const struct {
        DependencyStatus status;
        const char* line;
    } cases[] = {
        {DependencyStatus::Available, nullptr},
        {DependencyStatus::UnavailableMissing,
         "Could not resolve all analytics dependencies: UnavailableMissing"},
        {DependencyStatus::UnavailableUpdateRequired,
         "Could not resolve all analytics dependencies: UnavailableUpdateRequired"},
        {DependencyStatus::UnavailableOther,
         "Could not resolve all analytics dependencies: UnavailableOther"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::DependencyStatusName(c.status));
        SetUp();
        engine::GetLog().Clear();
        platform::GetAnalytics().app.SetEnabled(false);
        platform::GetAnalytics().app.SetDependencyStatus(c.status);
        StartGame();
        EXPECT_TRUE(platform::GetAnalytics().app.Enabled());
        EXPECT_EQ(Errors(), c.line ? 1 : 0);
        if (c.line) {
            EXPECT_EQ(GameWorld::LogCount(c.line), 1);
        }
    }
}

// The token is told to the game, which says only that it came: no log line and no event holds it.
TEST_F(StartUpTest, TheTokenNeverReachesTheLogAndMessagesNameTheirSender) {
    StartGame();
    platform::GetMessaging().InjectMessage({"seasons-news", "7", {{"body", "Winter is here"}}});
    const std::string token = platform::GetMessaging().Token();
    EXPECT_EQ(GameWorld::LogCount("Received a registration token"), 1);
    EXPECT_EQ(GameWorld::LogCount("Received a new message from: seasons-news"), 1);
    for (const auto& l : engine::GetLog().Lines())
        EXPECT_EQ(l.text.find(token), std::string::npos) << l.text;
    for (const auto& e : platform::GetAnalytics().recorder.Events())
        EXPECT_EQ(e.params.dump().find(token), std::string::npos) << e.name;
}

TEST_F(StartUpTest, TheSocialSdkStartsOnceAndReportsEachActivation) {
    StartGame();
    StartGame();  // a second start-up scene finds it initialised
    EXPECT_EQ(SocialEvents(), (std::vector<std::string>{"social sdk_init", "social app_activate",
                                                        "social app_activate"}));
    platform::GetSocial().Reset();
    platform::GetSocial().SetInitFails(true);
    engine::GetLog().Clear();
    StartGame();
    EXPECT_EQ(GameWorld::LogCount("Failed to initialize the social SDK"), 1);
    EXPECT_EQ(SocialEvents().size(), 3u);
}

// Long after the start-up scene has ended, an overlay's notice stops and restarts the world's
// clock: the callback reaches the world, not the component that registered it.
TEST_F(StartUpTest, OnHideGameStopsTheClockWhileTheGameIsCovered) {
    StartGame();
    g_.Frames(3);
    platform::GetSocial().NotifyGameShown(false);
    EXPECT_EQ(g_.world.time().timeScale, 0);
    double before = g_.world.time().time;
    g_.Frames(30);
    EXPECT_EQ(g_.world.time().time, before);
    platform::GetSocial().NotifyGameShown(true);
    EXPECT_EQ(g_.world.time().timeScale, 1);
    g_.Frames(30);
    EXPECT_GT(g_.world.time().time, before);
}

}  // namespace
}  // namespace game
