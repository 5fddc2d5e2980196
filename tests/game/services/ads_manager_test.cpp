/*
 * Checks how ad unit ids are looked up and stored, then drives an ads manager against a simulated
 * ad network. The fixture resets the shared network, sets a load delay of one second and loads a
 * level; Manager() then adds a configured manager to that world and wakes it, which already sends
 * one rewarded request. Tests ask for ads, let time pass so they load, end a showing with
 * FinishShowing or CloseShowing, and read the network's request list. That first request is part
 * of the expected lists and counts.
 */
#include "game/services/ads_manager.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "game/core/so_helper.h"
#include "platform/ads.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

// The tables are keyed by pointer, so the tests rely on one name giving the same AdUnit each time
// it is asked for.
AdUnit* Unit(const std::string& name) { return AdUnit::Named(name); }

// ---- The unit tables ----

TEST(UnitDictionary, GetIdByModeAndUnit) {
    UnitDictionary t;
    t.testUnitId = "test-id";
    t.defaultUnitId = "default-id";
    t.Set(Unit("Known"), "known-id");
    // Puts one unit in the table, so the cases can tell a known unit, an unknown one and no unit
    // apart. Test mode is decided before the unit is looked at; outside it, both null and an
    // unknown unit fall back to the default id.
    struct Case {
        AdUnit* unit;
        bool testMode;
        std::string want;
    } cases[] = {
        {Unit("Known"), true, "test-id"},  // test mode wins whatever unit is asked for
        {nullptr, true, "test-id"},
        {nullptr, false, "default-id"},
        {Unit("NotInTheTable"), false, "default-id"},
        {Unit("Known"), false, "known-id"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.GetId(c.unit, c.testMode), c.want)
            << (c.unit ? c.unit->Name() : "none") << (c.testMode ? " in test mode" : "");
}

TEST(UnitDictionary, TheStoredListAndTheWorkingMapMeetThroughTheHooks) {
    UnitDictionary t;
    t.Set(Unit("Kept"), "kept-before");  // not cleared by loading
    // Four pairs, but loading adds only A and B: the pair without a unit is dropped and the two
    // for A share one entry. With Kept that makes a count of 3.
    t.units = {{Unit("A"), "a1"}, {nullptr, "none"}, {Unit("A"), "a2"}, {Unit("B"), "b"}};
    t.OnAfterDeserialize();
    EXPECT_EQ(t.Count(), 3u);
    EXPECT_EQ(t[Unit("A")], "a2");  // a later pair overwrites
    EXPECT_EQ(t[Unit("Kept")], "kept-before");

    t.Set(Unit("A"), "a3");
    t.Remove(Unit("B"));
    // Saving updates the list in place and does not rebuild it, so the four loaded pairs keep
    // their positions and the fifth is the unit that had none.
    t.OnBeforeSerialize();
    // The first pair of A takes the new id, the second stays; B's pair stays; Kept is appended.
    ASSERT_EQ(t.units.size(), 5u);
    EXPECT_EQ(t.units[0].id, "a3");
    EXPECT_EQ(t.units[2].id, "a2");
    EXPECT_EQ(t.units[3].unit, Unit("B"));
    EXPECT_EQ(t.units[4].unit, Unit("Kept"));
    EXPECT_EQ(t.units[4].id, "kept-before");
}

TEST(AdsConfig, TheShippedConfigurationReadsAndTakesTheNetworksTestIds) {
    std::ifstream in(std::string(SEASONS_SOURCE_DIR) + "/assets/ads.json");
    // A missing or malformed file makes parse throw, which fails the test before Read is reached.
    nlohmann::json stored = nlohmann::json::parse(in);
    AdsConfig config;
    std::string error;
    ASSERT_TRUE(config.Read(stored["AdsConfig"], error)) << error;
    EXPECT_EQ(config.rewarded.testUnitId, platform::kTestRewardedId);
    EXPECT_EQ(config.banner.testUnitId, platform::kTestBannerId);
    EXPECT_EQ(config.interstitial.testUnitId, platform::kTestInterstitialId);
    EXPECT_EQ(config.native.testUnitId, platform::kTestNativeId);
    EXPECT_FALSE(config.rewarded.defaultUnitId.empty());
    // No identifier but our own network's.
    for (auto* t : {&config.banner, &config.interstitial, &config.rewarded, &config.native}) {
        // rfind with position 0 can match only at the start of the string, so this is a prefix
        // test.
        EXPECT_EQ(t->defaultUnitId.rfind("seasons-", 0), 0u) << t->defaultUnitId;
        for (auto& [unit, id] : *t) EXPECT_EQ(id.rfind("seasons-", 0), 0u) << id;
    }
}

// ---- The manager ----

class Ads : public ::testing::Test {
protected:
    void SetUp() override {
        // The network is shared between tests, so requests, banners and settings of an earlier one
        // have to go before the level loads.
        net.Reset();
        net.HoldSettings(true);
        net.Settings() = {};
        // An ad is ready one second after its request, which is why the tests wait 1.1 s for one.
        net.Settings().loadDelaySeconds = 1;
        g.Load("Level1", [](engine::World& w) { testing::AddCamera(w); });
    }
    void TearDown() override { net.HoldSettings(false); }

    // A manager on a plain configuration: default ids "<format>-default", unit "U" as "<format>-u".
    AdsManager& Manager(bool testMode = false) {
        auto m = std::make_unique<AdsManager>(g.world);
        for (auto* t : {&m->Configuration.banner, &m->Configuration.interstitial,
                        &m->Configuration.rewarded}) {
            // The format is found by comparing addresses, as a table does not know which of the
            // three it is.
            std::string format = t == &m->Configuration.banner         ? "banner"
                                 : t == &m->Configuration.interstitial ? "interstitial"
                                                                       : "rewarded";
            t->defaultUnitId = format + "-default";
            t->Set(Unit("U"), format + "-u");
        }
        m->Configuration.OnEnable();
        // Has to be set before Awake, which sends the first rewarded request and picks its id by
        // this mode.
        m->testMode = testMode;
        // The world takes ownership, so the returned reference is good only as long as the
        // fixture's world.
        AdsManager* raw = g.world.AddAsset(std::move(m));
        raw->Awake();
        return *raw;
    }
    std::vector<std::string> Requested() const {
        std::vector<std::string> ids;
        for (auto& r : net.Requests()) ids.push_back(r.unitId);
        return ids;
    }

    platform::AdNetwork& net = platform::GetAdNetwork();
    GameWorld g;
};

TEST_F(Ads, OnLoadItSaysSoAndAsksForTheDefaultVideo) {
    Manager();
    EXPECT_EQ(GameWorld::LogCount("ForDebug_AdsManagerAwake"), 1);
    EXPECT_EQ(Requested(), std::vector<std::string>{"rewarded-default"});
    EXPECT_FALSE(net.Rewarded().IsLoaded());
    g.Seconds(1.1f);
    EXPECT_TRUE(net.Rewarded().IsLoaded());
    EXPECT_TRUE(net.Initialized());
}

TEST_F(Ads, TestModeAsksForTheTestIdsWhateverTheUnit) {
    AdsManager& m = Manager(true);
    m.LoadRewardedAd(Unit("U"));
    m.ShowBanner(Unit("U"));
    m.LoadInterstitialAd(Unit("U"));
    m.LoadInterstitialAd(nullptr);
    // Five requests: the one from Awake, then one for each call. Unit U and null share the test
    // id, yet each gets its own interstitial, because those are kept by unit and not by id.
    EXPECT_EQ(Requested(),
              (std::vector<std::string>{platform::kTestRewardedId, platform::kTestRewardedId,
                                        platform::kTestBannerId, platform::kTestInterstitialId,
                                        platform::kTestInterstitialId}));
}

TEST_F(Ads, RequestsCarryTheSimulatorTheTestDevicesAndTheChildDirectedTag) {
    AdsManager& m = Manager();
    m.testDevices = {"phone-a", "phone-b"};
    platform::AdRequest plain = m.CreateAdRequest();
    EXPECT_EQ(plain.testDevices, (std::vector<std::string>{"SIMULATOR", "phone-a", "phone-b"}));
    EXPECT_FALSE(plain.childDirected);
    EXPECT_TRUE(plain.extras.empty());
    m.targetChildren = true;
    platform::AdRequest children = m.CreateAdRequest();
    EXPECT_TRUE(children.childDirected);
    EXPECT_EQ(children.extras.at("is_designed_for_families"), "true");
    EXPECT_EQ(GameWorld::LogCount("ForDebug_AdRequest"), 3);  // the first load's, then these two
}

TEST_F(Ads, TwoQuickShowsKeepOnlyTheSecondCallbackAndOneSequence) {
    AdsManager& m = Manager();
    int first = 0, second = 0;
    m.ShowRewardedAd([&](const platform::AdReward&) { ++first; }, nullptr);
    // Replaces the first call's callback and sequence. Neither call sends a request, as the one
    // from Awake is less than five seconds old.
    m.ShowRewardedAd([&](const platform::AdReward&) { ++second; }, nullptr);
    g.Frame();
    EXPECT_EQ(g.world.RunningRoutines(), 1u);  // the first sequence was stopped
    g.Seconds(1.1f);                           // the video loads; the sequence shows it
    ASSERT_TRUE(net.Showing());
    net.FinishShowing();
    g.Frame();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // The closed video is followed at once by a new request.
    EXPECT_EQ(Requested().size(), 2u);
}

TEST_F(Ads, AnotherLoadedVideoIsNotShownAtOnceButTheSequenceShowsWhatLoads) {
    AdsManager& m = Manager();
    g.Seconds(1.1f);
    ASSERT_TRUE(net.Rewarded().IsLoaded());  // "rewarded-default"
    // Asked for unit U within five seconds of the last request: no new load, and the loaded
    // video is not the one asked for, so nothing shows at once.
    m.ShowRewardedAd([](const platform::AdReward&) {}, Unit("U"));
    EXPECT_FALSE(net.Showing());
    EXPECT_EQ(Requested().size(), 1u);
    // The sequence shows whatever video is loaded, on its next frame.
    g.Frame();
    EXPECT_TRUE(net.Showing());
    // Closing sends a new request, so the five seconds waited for below count from here and not
    // from the first load.
    net.CloseShowing();
    g.Frames(2);
    // Five seconds after the last request, a show for U asks for U's video.
    g.Seconds(5);
    m.ShowRewardedAd([](const platform::AdReward&) {}, Unit("U"));
    EXPECT_EQ(Requested().back(), "rewarded-u");
}

TEST_F(Ads, TheShowSequenceGivesUpAfterTenSeconds) {
    // No request is ever filled, so the sequence has nothing to show and can end only by its time
    // limit.
    net.Settings().fillRate = 0;
    AdsManager& m = Manager();
    m.ShowRewardedAd([](const platform::AdReward&) {}, nullptr);
    g.Seconds(9.5f);
    EXPECT_EQ(g.world.RunningRoutines(), 1u);
    g.Seconds(1);
    EXPECT_EQ(g.world.RunningRoutines(), 0u);
    EXPECT_FALSE(net.Showing());
}

TEST_F(Ads, AClosedVideoGivesNoRewardAndAWatchedOneGivesItOnce) {
    AdsManager& m = Manager();
    int rewards = 0;
    g.Seconds(1.1f);
    m.ShowRewardedAd([&](const platform::AdReward&) { ++rewards; }, nullptr);
    net.CloseShowing();
    g.Frame();
    EXPECT_EQ(rewards, 0);
    g.Seconds(1.1f);
    // Both calls count on the same variable, so a callback left over from the closed video would
    // make the total 2.
    m.ShowRewardedAd([&](const platform::AdReward&) { ++rewards; }, nullptr);
    net.FinishShowing();
    g.Frame();
    EXPECT_EQ(rewards, 1);
    // However often it was asked for, each handler is held once.
    EXPECT_EQ(net.Rewarded().OnUserEarnedReward.Count(), 1u);
    EXPECT_EQ(net.Rewarded().OnAdClosed.Count(), 1u);
}

// Banners are kept by unit: showing or hiding U again returns the same view, and null has an entry
// of its own. Two views therefore mean two requests, however often they are shown.
TEST_F(Ads, ABannerIsMadeAndAskedForOncePerUnit) {
    AdsManager& m = Manager();
    size_t before = Requested().size();
    platform::BannerView* a = m.ShowBanner(Unit("U"));
    EXPECT_EQ(m.ShowBanner(Unit("U")), a);
    EXPECT_EQ(m.HideBanner(Unit("U")), a);
    EXPECT_FALSE(a->IsShown());
    platform::BannerView* byDefault = m.ShowBanner(nullptr);
    EXPECT_NE(byDefault, a);
    EXPECT_EQ(m.ShowBanner(nullptr), byDefault);
    EXPECT_EQ(net.Banners().size(), 2u);
    EXPECT_EQ(Requested().size(), before + 2);
    EXPECT_EQ(a->UnitId(), "banner-u");
    EXPECT_EQ(a->Width(), 320);
    EXPECT_EQ(a->Height(), 50);
}

TEST_F(Ads, AClosedInterstitialIsReplacedByAFreshRequest) {
    AdsManager& m = Manager();
    platform::FullScreenAd* first = m.LoadInterstitialAd(Unit("U"));
    // Returns the ad even though it is not ready, so a non-null result does not mean that anything
    // is on screen.
    EXPECT_EQ(m.ShowInterstitialAdIfLoaded(Unit("U")), first);
    EXPECT_FALSE(net.Showing());  // still loading: neither shown nor waited for
    g.Seconds(1.1f);
    m.ShowInterstitialAdIfLoaded(Unit("U"));
    ASSERT_TRUE(net.Showing());
    net.FinishShowing();
    g.Frame();
    platform::FullScreenAd* fresh = m.LoadInterstitialAd(Unit("U"));
    // The old pointer is compared only as an address; it must not be dereferenced once its ad has
    // been closed and replaced.
    EXPECT_NE(fresh, first);
    EXPECT_EQ(fresh->UnitId(), "interstitial-u");
    g.Seconds(1.1f);
    EXPECT_TRUE(fresh->IsLoaded());
    EXPECT_EQ(m.LoadInterstitialAd(Unit("U")), fresh);
}

TEST_F(Ads, AnEmptyRewardedIdAsksForNothing) {
    AdsManager& m = Manager();
    m.Configuration.rewarded.defaultUnitId = "";
    // Counted after Manager(), so the request sent by Awake does not hide or fake a change.
    size_t before = Requested().size();
    m.LoadRewardedAd(nullptr);
    EXPECT_EQ(Requested().size(), before);
}

}  // namespace
}  // namespace game
