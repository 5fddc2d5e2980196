/*
 * Plays a level's three help rows against a simulated ad network, then checks the picture paths
 * and a separate rewarded-ad controller. The fixture sets up the network before it loads the
 * level, because building the level creates the ads manager that asks for videos. A test makes a
 * video ready, presses a row and finishes or closes the video, then reads the row's state, the
 * open page and the game manager's flags. The network is shared by the whole process, so its
 * settings are reset for each test and their hold is released at the end.
 */
#include "game/helps/help_buttons.h"

#include <gtest/gtest.h>

#include "engine/ui.h"
#include "game/helps/display_hint.h"
#include "game/helps/rewarded_ad_controller.h"
#include "game/services/ads_manager.h"
#include "platform/ads.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

// A level's help panel built in code: three rows with their looks, two picture pages.
struct Panel {
    // Build overwrites these pointers whenever it runs, so after a change of level they name the
    // new scene's objects and no longer the old ones.
    HintButton* hint = nullptr;
    SolutionButton* solution = nullptr;
    SkipButton* skip = nullptr;
    engine::Object* main = nullptr;
    engine::Object* hintPage = nullptr;
    engine::Object* solutionPage = nullptr;
};

template <class T>
T* Row(engine::World& w, engine::Object* main, const std::string& name, AdsManager* ads,
       bool used) {
    engine::Object* o = w.NewObject(name, main);
    o->AddComponent<engine::UIRect>();
    o->AddComponent<engine::Button>();
    T* b = o->AddComponent<T>();
    b->adsManager = ads;
    b->passive = w.NewObject("Passive", o);
    b->active = w.NewObject("Active", o);
    // Decided at compile time, so the assignment is not compiled for SkipButton and that type
    // needs no such member; for it the argument has no effect.
    if constexpr (!std::is_same_v<T, SkipButton>)
        if (used) b->used = w.NewObject("Used", o);
    b->mainPanel = main;
    return b;
}

class Helps : public ::testing::Test {
protected:
    void SetUp() override {
        net.Reset();
        net.HoldSettings(true);
        net.Settings() = {};
        // A load takes one simulated second, so a test can either wait it out or end it at once
        // with VideoReady.
        net.Settings().loadDelaySeconds = 1;
        net.Settings().fillRate = fill;
        // Both levels get the same builder, so a skip or a change of scene from level 7 arrives in
        // a level with a full panel of its own.
        for (const char* level : {"Level7", "Level8"})
            g.scenes.scenes[level] = [this](engine::World& w) { Build(w); };
        g.world.LoadSceneNow("Level7");
        g.Frame();
    }
    void TearDown() override { net.HoldSettings(false); }

    void Build(engine::World& w) {
        testing::AddLevelChrome(w, {.fader = true});
        // Only the first build makes the manager. It is added to the world as an asset, which owns
        // it from then on, and Level8's rows are given the same one. The unit id is set before
        // Awake, which is called by hand here.
        if (!ads) {
            auto m = std::make_unique<AdsManager>(w);
            m->Configuration.rewarded.defaultUnitId = "seasons-rewarded";
            ads = w.AddAsset(std::move(m));
            ads->Awake();
        }
        engine::Object* canvas = w.NewObject("UI");
        canvas->AddComponent<engine::Canvas>();
        p.main = w.NewObject("MainPage", canvas);
        p.hintPage = w.NewObject("HintPage", canvas);
        p.solutionPage = w.NewObject("SolutionPage", canvas);
        // Both pages start hidden, so an active page later means that a row opened it.
        p.hintPage->SetActive(false);
        p.solutionPage->SetActive(false);
        p.hint = Row<HintButton>(w, p.main, "HintRow", ads, true);
        p.hint->hintPanel = p.hintPage;
        p.solution = Row<SolutionButton>(w, p.main, "SolutionRow", ads, true);
        p.solution->solutionPanel = p.solutionPage;
        p.skip = Row<SkipButton>(w, p.main, "SkipRow", ads, false);
    }
    bool Interactable(HelpButton* b) { return b->GetComponent<engine::Button>()->interactable; }
    // Presses the row as a click does, then lets the video play out.
    void Watch(HelpButton* b) {
        // OnWatch is called on the row itself and not through its Button, so when a press must
        // change nothing, the refusal has to come from the row's own checks.
        if (auto* h = dynamic_cast<HintButton*>(b)) h->OnWatch();
        if (auto* s = dynamic_cast<SolutionButton*>(b)) s->OnWatch();
        if (auto* k = dynamic_cast<SkipButton*>(b)) k->OnWatch();
        g.Frame();
        // A refused press shows no video, and then there is nothing to finish; this lets the same
        // helper serve both outcomes.
        if (net.Showing()) net.FinishShowing();
        g.Frames(2);
    }
    // Ends loads that are already pending without waiting for the delay, then gives the rows two
    // frames to notice. It asks for no video itself, so a test may have to request one first.
    void VideoReady() {
        net.CompletePendingLoads();
        g.Frames(2);
    }

    double fill = 1;  // of the network, from the level's first request on
    platform::AdNetwork& net = platform::GetAdNetwork();
    AdsManager* ads = nullptr;
    Panel p;
    GameWorld g;
};

class NoVideo : public Helps {
    void SetUp() override {
        // Has to come before the base SetUp, which copies the value into the network's settings
        // and then loads the level; set later, the first request would still be filled.
        fill = 0;
        Helps::SetUp();
    }
};

TEST_F(NoVideo, NothingBoughtAPressChangesNothing) {
    // Two seconds outlast the one-second load, so the first request has ended without a video and
    // is not merely pending.
    g.Seconds(2);
    EXPECT_FALSE(Interactable(p.hint));
    EXPECT_TRUE(p.hint->passive->ActiveSelf());
    EXPECT_FALSE(p.hint->active->ActiveSelf());
    Watch(p.hint);
    EXPECT_FALSE(p.hint->isUsed);
    EXPECT_TRUE(p.main->ActiveSelf());
    EXPECT_FALSE(p.hintPage->ActiveSelf());
}

TEST_F(Helps, TheChainHintThenSolutionThenSkipEachForAVideo) {
    VideoReady();
    // A ready video does not open the solution or the skip before their turn.
    EXPECT_TRUE(Interactable(p.hint));
    EXPECT_FALSE(Interactable(p.solution));
    EXPECT_TRUE(p.solution->passive->ActiveSelf());
    EXPECT_FALSE(Interactable(p.skip));
    Watch(p.solution);
    EXPECT_FALSE(p.solution->isUsed);

    Watch(p.hint);
    EXPECT_TRUE(p.hint->isUsed);
    EXPECT_TRUE(p.hintPage->ActiveSelf());
    EXPECT_FALSE(p.main->ActiveSelf());
    EXPECT_TRUE(GameManager::instance->hintUsed);

    // Bought: it opens again at once, with no video to be had.
    net.Settings().fillRate = 0;
    // The pages are swapped back by hand. The rows are children of the main page, so it must be
    // active again before their looks are checked.
    p.hintPage->SetActive(false);
    p.main->SetActive(true);
    g.Frames(2);
    EXPECT_TRUE(p.hint->used->ActiveSelf());
    EXPECT_FALSE(p.hint->passive->ActiveSelf());
    EXPECT_TRUE(Interactable(p.hint));
    p.hint->OnWatch();
    EXPECT_TRUE(p.hintPage->ActiveSelf());
    EXPECT_FALSE(net.Showing());
    p.hintPage->SetActive(false);
    p.main->SetActive(true);

    net.Settings().fillRate = 1;
    // Raising the fill rate brings no video by itself; a new load is requested so that VideoReady
    // has one to complete.
    ads->LoadRewardedAd(nullptr);
    VideoReady();
    EXPECT_TRUE(Interactable(p.solution));
    EXPECT_FALSE(Interactable(p.skip));  // still waits for the solution
    Watch(p.solution);
    EXPECT_TRUE(p.solution->isUsed);
    EXPECT_TRUE(GameManager::instance->solutionUsed);
    EXPECT_TRUE(p.solutionPage->ActiveSelf());
    p.solutionPage->SetActive(false);
    p.main->SetActive(true);

    // The skip needs a video of its own.
    g.Frame();
    EXPECT_FALSE(Interactable(p.skip));
    VideoReady();
    EXPECT_TRUE(Interactable(p.skip));
    Watch(p.skip);
    // Skipping level 7 stores the next level, 8, as reached and marks 7 itself as skipped.
    EXPECT_EQ(g.Store("LevelReached"), 8);
    EXPECT_EQ(g.Store("SkippedLevel7"), 1);
    g.Seconds(1.5f);
    EXPECT_EQ(g.world.ActiveScene().name, "Level8");

    std::vector<std::string> rewards;
    // Other events are recorded too, so the list is filtered by name. Each reward is reported to
    // two services, app first, with the level number as its value; opening the bought hint again
    // added nothing.
    for (auto& e : platform::GetAnalytics().recorder.Events())
        if (e.name == "Rewarded") rewards.push_back(e.service + " " + e.params.dump());
    EXPECT_EQ(rewards, (std::vector<std::string>{"app {\"Hint\":7}", "engine {\"Hint\":7}",
                                                 "app {\"Solution\":7}", "engine {\"Solution\":7}",
                                                 "app {\"Skip\":7}", "engine {\"Skip\":7}"}));
}

TEST_F(Helps, AVideoClosedEarlyLeavesTheButtonAsItWas) {
    VideoReady();
    p.hint->OnWatch();
    g.Frame();
    ASSERT_TRUE(net.Showing());
    // Closing differs from FinishShowing in that no reward is earned, so neither the row nor the
    // game manager may record a purchase.
    net.CloseShowing();
    g.Frames(2);
    EXPECT_FALSE(p.hint->isUsed);
    EXPECT_FALSE(p.hintPage->ActiveSelf());
    EXPECT_FALSE(GameManager::instance->hintUsed);
}

TEST_F(Helps, ARewardAfterItsSceneHasGoneReachesNoButton) {
    // The video is asked for in level 7 and only arrives after the player has left it.
    net.Settings().fillRate = 0;
    g.Seconds(2);
    net.Settings().fillRate = 1;
    VideoReady();
    p.hint->OnWatch();
    // The video stays on screen across the change of level. Build has by then replaced the panel's
    // pointers, so the last check reads Level8's hint, while the press was made on Level7's.
    g.world.LoadScene("Level8");
    g.Frames(2);
    ASSERT_TRUE(net.Showing());
    net.FinishShowing();
    g.Frames(2);  // no crash, and the new level's hint is not bought
    EXPECT_FALSE(p.hint->isUsed);
}

// Hints and solutions share one folder and differ only in the suffix; numbers of one, two and
// three digits are covered.
TEST(HelpPictures, PathsHaveNoLeadingZeros) {
    EXPECT_EQ(HelpPicture(1, "_HINT"), "BG_S_HINT/1_HINT");
    EXPECT_EQ(HelpPicture(1, "_SOLUTION"), "BG_S_HINT/1_SOLUTION");
    EXPECT_EQ(HelpPicture(12, "_HINT"), "BG_S_HINT/12_HINT");
    EXPECT_EQ(HelpPicture(100, "_SOLUTION"), "BG_S_HINT/100_SOLUTION");
}

class Rewarded : public NoVideo {};

TEST_F(Rewarded, NoAdsFiresOncePerShowingAndARewardHidesTheButton) {
    engine::Object* host = g.world.CreateObject("Host");
    // The host is switched off before its component is added, so the button, the flag and both
    // callbacks are in place when it is first switched on.
    host->SetActive(false);
    engine::Object* watch = g.world.CreateObject("Watch");
    watch->AddComponent<engine::UIRect>();
    auto* button = watch->AddComponent<engine::Button>();
    auto* c = host->AddComponent<RewardedAdController>();
    c->adsManager = ads;
    c->watchButton = button;
    c->setDisactive = true;
    int noAds = 0, rewards = 0;
    c->onNoAds.Add([&] { ++noAds; });
    c->onReward.Add([&] { ++rewards; });

    g.Seconds(2);  // the first video never comes
    host->SetActive(true);
    g.Frames(5);
    EXPECT_EQ(noAds, 1);
    button->Press();  // not ready: the check, which has already fired
    EXPECT_EQ(noAds, 1);
    // Switching the host off and on starts a new showing, which allows one more firing: the count
    // goes from 1 to 2.
    host->SetActive(false);
    host->SetActive(true);
    g.Frame();
    EXPECT_EQ(noAds, 2);

    net.Settings().fillRate = 1;
    // This steps 66 frames, just over the one-second delay, so requests made at a fill rate of 0
    // are finished before a new one is made.
    g.Seconds(1.1f);  // the unfilled requests end
    ads->LoadRewardedAd(nullptr);
    VideoReady();
    button->Press();
    g.Frame();
    ASSERT_TRUE(net.Showing());
    net.FinishShowing();
    g.Frames(2);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(watch->ActiveSelf());
    // Hidden, it no longer takes the button's press.
    host->SetActive(false);
    // The button is shown again while its controller is off. Loads are completed before the press
    // so that a missing video should not be what keeps the network idle.
    watch->SetActive(true);
    VideoReady();
    button->Press();
    g.Frame();
    EXPECT_FALSE(net.Showing());
}

}  // namespace
}  // namespace game
