#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log.h"
#include "engine/world.h"
#include "tests/support/code_scenes.h"

using namespace engine;
using enginetest::CodeScenes;
using enginetest::Probe;

namespace {

constexpr float kFrame = 1.0f / 60;

Probe* AddProbe(Object* o, std::vector<std::string>& journal, std::string label) {
    auto* p = o->AddComponent<Probe>();
    p->journal = &journal;
    p->label = std::move(label);
    return p;
}

bool Contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

int IndexOf(const std::vector<std::string>& v, const std::string& s) {
    auto it = std::find(v.begin(), v.end(), s);
    return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

struct WorldTest : ::testing::Test {
    // Declared before the world: its teardown still reports scene-end calls into them.
    CodeScenes scenes;
    std::vector<std::string> journal;
    World world;
    void SetUp() override {
        GetLog().Clear();
        world.SetSceneProvider(&scenes);
        world.SetBuildList({"Start", "A", "B"});
    }
};

TEST_F(WorldTest, LoadedSceneRunsFirstStepsThenSecondStepsBeforeUpdates) {
    scenes.scenes["A"] = [&](World& w) {
        Object* root = w.NewObject("Root");
        AddProbe(root, journal, "root");
        Object* child = w.NewObject("Child", root);
        AddProbe(child, journal, "child");
        Object* hidden = w.NewObject("Hidden", root);
        hidden->SetActive(false);
        AddProbe(hidden, journal, "hidden");
    };
    ASSERT_TRUE(world.LoadSceneNow("A"));
    EXPECT_EQ(journal, (std::vector<std::string>{"root:awake", "root:enable", "child:awake",
                                                 "child:enable"}));
    journal.clear();
    world.Step(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"root:start", "child:start", "root:update",
                                                 "child:update"}));
    EXPECT_EQ(world.ActiveScene().name, "A");
    EXPECT_EQ(world.ActiveScene().buildIndex, 1);

    // A hidden object's first step comes when it is first shown.
    journal.clear();
    world.FindPath("/Root/Hidden")->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden:awake", "hidden:enable"}));
}

TEST_F(WorldTest, ReverseOrderReversesEveryStep) {
    scenes.scenes["A"] = [&](World& w) {
        AddProbe(w.NewObject("One"), journal, "one");
        AddProbe(w.NewObject("Two"), journal, "two");
    };
    world.SetReverseOrder(true);
    world.LoadSceneNow("A");
    world.Step(kFrame);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"two:awake", "two:enable", "one:awake", "one:enable",
                                        "two:start", "one:start", "two:update", "one:update"}));
}

TEST_F(WorldTest, DestroyedObjectCountsAsChildUntilTheFrameEnds) {
    Object* parent = world.CreateObject("Parent");
    Object* child = world.CreateObject("Child", parent);
    AddProbe(child, journal, "child");
    struct Killer : Component {
        Object* victim = nullptr;
        int seenChildren = -1;
        Probe* foundAfter = nullptr;
        void Update() override {
            world().Destroy(victim);
            seenChildren = victim->Parent()->ChildCount();
            foundAfter = world().FindObjectOfType<Probe>();
        }
    };
    auto* killer = world.CreateObject("Killer")->AddComponent<Killer>();
    killer->victim = child;
    world.Step(kFrame);
    EXPECT_EQ(killer->seenChildren, 1);
    EXPECT_EQ(killer->foundAfter, nullptr);  // lookups no longer hand it out
    EXPECT_EQ(parent->ChildCount(), 0);
    EXPECT_TRUE(Contains(journal, "child:destroy"));
}

TEST_F(WorldTest, DelayedDestroyWaitsForScaledTime) {
    Object* o = world.CreateObject("Doomed");
    world.Destroy(o, 0.5f);
    for (int i = 0; i < 29; ++i) world.Step(kFrame);
    EXPECT_NE(world.Find("Doomed"), nullptr);
    world.Step(kFrame);
    EXPECT_EQ(world.Find("Doomed"), nullptr);
}

TEST_F(WorldTest, TemplateMadeMidFrameGetsFirstStepAtOnceAndSecondBeforeItsUpdate) {
    scenes.templates["Unit"] = [&](World& w, Object* parent) {
        Object* o = w.NewObject("Unit", parent);
        AddProbe(o, journal, "unit");
        return o;
    };
    struct Maker : Component {
        std::vector<std::string>* journal;
        bool made = false;
        void Update() override {
            if (made) return;
            made = true;
            world().Instantiate(Template{"Unit"});
            journal->push_back("maker:after-instantiate");
        }
    };
    auto* maker = world.CreateObject("Maker")->AddComponent<Maker>();
    maker->journal = &journal;
    world.Step(kFrame);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"unit:awake", "unit:enable", "maker:after-instantiate"}));
    world.Step(kFrame);
    EXPECT_LT(IndexOf(journal, "unit:start"), IndexOf(journal, "unit:update"));
    EXPECT_EQ(IndexOf(journal, "unit:start"), 3);
}

TEST_F(WorldTest, LookupsSkipHiddenObjectsUnlessAskedForThem) {
    Object* root = world.CreateObject("Root");
    Object* shown = world.CreateObject("Shown", root);
    Object* hidden = world.CreateObject("Hidden", root);
    shown->AddComponent<Probe>();
    hidden->AddComponent<Probe>();
    shown->SetTag("Popup");
    hidden->SetTag("Popup");
    hidden->SetActive(false);

    EXPECT_EQ(world.FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(world.FindObjectOfType<Probe>()->gameObject(), shown);
    EXPECT_EQ(world.FindGameObjectsWithTag("Popup"), std::vector<Object*>{shown});
    EXPECT_EQ(world.Find("Hidden"), nullptr);
    EXPECT_EQ(world.FindPath("/Root/Hidden"), hidden);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
    EXPECT_EQ(hidden->GetComponentInParent<Probe>(), hidden->GetComponent<Probe>());

    shown->SetActive(false);
    EXPECT_EQ(world.FindWithTag("Popup"), nullptr);
}

TEST_F(WorldTest, UnknownSceneIsLoggedAndTheCurrentSceneStays) {
    scenes.scenes["A"] = [&](World& w) { w.NewObject("InA"); };
    ASSERT_TRUE(world.LoadSceneNow("A"));
    world.LoadScene("Nowhere");
    world.Step(kFrame);
    EXPECT_EQ(world.ActiveScene().name, "A");
    EXPECT_NE(world.Find("InA"), nullptr);
    ASSERT_FALSE(GetLog().Lines().empty());
    EXPECT_EQ(GetLog().Lines().back().level, LogLevel::Error);
    EXPECT_NE(GetLog().Lines().back().text.find("Nowhere"), std::string::npos);
}

TEST_F(WorldTest, SceneThatFailsToBuildKeepsTheCurrentScene) {
    scenes.scenes["A"] = [&](World& w) { w.NewObject("InA"); };
    // "B" is in the build list but the provider cannot build it.
    ASSERT_TRUE(world.LoadSceneNow("A"));
    world.LoadScene("B");
    world.Step(kFrame);
    EXPECT_EQ(world.ActiveScene().name, "A");
    EXPECT_NE(world.Find("InA"), nullptr);
}

TEST_F(WorldTest, SceneChangeEndsTheOldSceneAndKeepsKeptObjectsWithoutRestart) {
    Probe* kept = nullptr;
    scenes.scenes["A"] = [&](World& w) {
        AddProbe(w.NewObject("Old"), journal, "old");
        Object* k = w.NewObject("Kept");
        kept = AddProbe(k, journal, "kept");
    };
    scenes.scenes["B"] = [&](World& w) { AddProbe(w.NewObject("New"), journal, "new"); };
    world.LoadSceneNow("A");
    world.DontDestroyOnLoad(kept->gameObject());
    world.Step(kFrame);
    world.LoadScene("B");
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_TRUE(Contains(journal, "old:destroy"));
    EXPECT_FALSE(Contains(journal, "kept:destroy"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "kept:start"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "kept:awake"), 1);
    EXPECT_EQ(kept->updates, 3);
    EXPECT_EQ(world.Find("Old"), nullptr);
    EXPECT_NE(world.Find("New"), nullptr);
    EXPECT_EQ(world.Find("Kept"), kept->gameObject());
}

TEST_F(WorldTest, ShownAndHiddenNotificationsFollowTheEffectiveFlag) {
    Object* parent = world.CreateObject("Parent");
    Object* child = world.CreateObject("Child", parent);
    AddProbe(child, journal, "child");
    journal.clear();
    parent->SetActive(false);
    parent->SetActive(false);  // no change, no call
    child->SetActive(false);   // already hidden through the parent
    parent->SetActive(true);   // child stays hidden by its own flag
    child->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"child:disable", "child:enable"}));
}

TEST_F(WorldTest, ApplicationFocusAndPauseReachEveryComponent) {
    AddProbe(world.CreateObject("A"), journal, "a");
    Object* hidden = world.CreateObject("B");
    AddProbe(hidden, journal, "b");
    journal.clear();
    world.SetApplicationFocus(false);
    world.SetApplicationPause(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:blur", "b:blur", "a:pause", "b:pause"}));
}

}  // namespace
