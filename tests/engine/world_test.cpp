/*
 * Checks the order and timing of what a World does to its objects: first steps, second steps,
 * updates, hiding, destruction, lookups, scene changes, routines and the choice of main camera.
 * Most tests register builder lambdas by scene or template name, or make objects directly, then
 * call Step with a fixed time and compare a shared journal of "label:event" strings with the
 * expected sequence. The second half puts a component on objects that disturbs the world from
 * inside its own end calls, and reads the surviving roots, routines and journal afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/world.h"
#include "tests/support/code_scenes.h"

using namespace engine;
using enginetest::CodeScenes;
using enginetest::Probe;

namespace {

// Frame counts in the tests rest on this length: 30 steps make the half second that the delayed
// destroy waits for.
constexpr float kFrame = 1.0f / 60;

// Journal and label are set once AddComponent has returned, so a call the probe receives inside
// AddComponent has neither. Builders therefore use NewObject, which leaves the object not yet
// running: its first steps come after the builder returns, when the label is in place, and show up
// as "root:awake".
Probe* AddProbe(Object* o, std::vector<std::string>& journal, std::string label) {
    auto* p = o->AddComponent<Probe>();
    p->journal = &journal;
    p->label = std::move(label);
    return p;
}

bool Contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Gives the position of the first match. An absent entry gives -1, which is less than the position
// of any entry that is there.
int IndexOf(const std::vector<std::string>& v, const std::string& s) {
    auto it = std::find(v.begin(), v.end(), s);
    return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

// Members are destroyed in reverse order of declaration, so the world goes first, while the
// provider it points to and the journal its probes write to still exist. Keep the world last when
// adding members that its objects use.
struct WorldTest : ::testing::Test {
    // Declared before the world: its teardown still reports scene-end calls into them.
    CodeScenes scenes;
    std::vector<std::string> journal;
    World world;
    void SetUp() override {
        // The log is reached through a free function and not through the world, so a new fixture
        // does not empty it. Without this, a test that reads the last line could see one from an
        // earlier test.
        GetLog().Clear();
        world.SetSceneProvider(&scenes);
        // The position in this list is the build index: Start is 0, A is 1 and B is 2.
        world.SetBuildList({"Start", "A", "B"});
    }
};

// Loading runs awake and enable object by object, parent before child, once the builder has
// returned. Start and update wait for the next Step and run as two passes: both starts come before
// either update.
TEST_F(WorldTest, LoadedSceneRunsFirstStepsThenSecondStepsBeforeUpdates) {
    scenes.scenes["A"] = [&](World& w) {
        Object* root = w.NewObject("Root");
        AddProbe(root, journal, "root");
        Object* child = w.NewObject("Child", root);
        AddProbe(child, journal, "child");
        Object* hidden = w.NewObject("Hidden", root);
        // Hidden before its probe is added, so neither the load nor the following Step may give
        // the probe a call.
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
    // Looked up by path because Find passes over hidden objects. No Step follows, so awake and
    // enable must have run inside SetActive itself.
    world.FindPath("/Root/Hidden")->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden:awake", "hidden:enable"}));
}

// A component hidden after its first step and before its second waits, however many frames
// start nothing, and gets its second step in the first frame it is shown again: by its own flag,
// or moved from under a hidden parent to a shown one.
TEST_F(WorldTest, AComponentHiddenBeforeItsSecondStepStartsWhenShownAgain) {
    Object* own = world.CreateObject("Own");
    AddProbe(own, journal, "own");
    Object* hiddenParent = world.CreateObject("HiddenParent");
    Object* moved = world.CreateObject("Moved", hiddenParent);
    AddProbe(moved, journal, "moved");
    Object* shownParent = world.CreateObject("ShownParent");
    own->SetActive(false);
    hiddenParent->SetActive(false);
    for (int i = 0; i < 5; ++i) world.Step(kFrame);
    EXPECT_FALSE(Contains(journal, "own:start"));
    EXPECT_FALSE(Contains(journal, "moved:start"));

    own->SetActive(true);
    world.Step(kFrame);
    EXPECT_LT(IndexOf(journal, "own:start"), IndexOf(journal, "own:update"));
    // The probe on "Moved" is still waiting here, now through frames after another component has
    // already had its late start: nine frames in all before it is shown.
    for (int i = 0; i < 3; ++i) world.Step(kFrame);
    // Its own flag was on all along and the old parent stays hidden, so the new parent is the one
    // thing that makes it shown.
    moved->SetParent(shownParent);
    world.Step(kFrame);
    EXPECT_LT(IndexOf(journal, "moved:start"), IndexOf(journal, "moved:update"));
    // The comparison above would also hold for a missing start, as -1 is less than any position;
    // this rules that out.
    EXPECT_NE(IndexOf(journal, "moved:start"), -1);
}

// What turns round is the order of objects, not the order of calls on one object: "two" comes
// before "one" in each pass, yet awake still precedes enable and all starts still precede all
// updates.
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

// Destroy marks the object and leaves it attached, so code later in the same frame may still
// follow its parent pointer. The destroy call and the removal from the parent come before that
// Step returns. Killer records what it sees in mid-frame, and the test compares that with the
// state afterwards.
TEST_F(WorldTest, DestroyedObjectCountsAsChildUntilTheFrameEnds) {
    Object* parent = world.CreateObject("Parent");
    Object* child = world.CreateObject("Child", parent);
    AddProbe(child, journal, "child");
    struct Killer : Component {
        Object* victim = nullptr;
        // Starts at -1 so that an Update that did not run cannot be taken for a parent without
        // children.
        int seenChildren = -1;
        Probe* foundAfter = nullptr;
        void Update() override {
            world().Destroy(victim);
            seenChildren = victim->Parent()->ChildCount();
            foundAfter = world().FindObjectOfType<Probe>();
        }
    };
    auto* killer = world.CreateObject("Killer")->AddComponent<Killer>();
    // Must be set before the first Step, since Update follows this pointer without checking it.
    killer->victim = child;
    world.Step(kFrame);
    EXPECT_EQ(killer->seenChildren, 1);
    EXPECT_EQ(killer->foundAfter, nullptr);  // lookups no longer hand it out
    EXPECT_EQ(parent->ChildCount(), 0);
    EXPECT_TRUE(Contains(journal, "child:destroy"));
}

// After 29 frames about 0.483 s have passed, short of the 0.5 s delay; the thirtieth frame reaches
// it, and the object is gone by the end of that same Step.
TEST_F(WorldTest, DelayedDestroyWaitsForScaledTime) {
    Object* o = world.CreateObject("Doomed");
    world.Destroy(o, 0.5f);
    for (int i = 0; i < 29; ++i) world.Step(kFrame);
    EXPECT_NE(world.Find("Doomed"), nullptr);
    world.Step(kFrame);
    EXPECT_EQ(world.Find("Doomed"), nullptr);
}

// Instantiate runs awake and enable before it returns, so both entries stand ahead of the maker's
// own. The new object gets neither start nor update in the frame that made it, although that
// frame's updates are under way.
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
            // Two Steps run below; without this flag the second would make another unit and add
            // its entries to the journal.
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
    // The first frame left entries 0 to 2, so position 3 makes this start the very first event of
    // the second frame.
    EXPECT_EQ(IndexOf(journal, "unit:start"), 3);
}

// Lookups by type, tag and name leave out what is hidden, while a full path reaches it, and so
// does the search among children when passed true.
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
    // The search upwards begins at the object itself and accepts a component there even though the
    // object is hidden.
    EXPECT_EQ(hidden->GetComponentInParent<Probe>(), hidden->GetComponent<Probe>());

    shown->SetActive(false);
    EXPECT_EQ(world.FindWithTag("Popup"), nullptr);
}

// FindWithTag reads the world's list of tagged objects instead of walking the tree: through every
// kind of change it must still answer as the walk does (the first shown one in hierarchy order).
TEST_F(WorldTest, FindWithTagAnswersAsAWalkThroughEveryChange) {
    // The tree is First > B > D and Second > A. A is made and tagged before B but stands after it
    // in the hierarchy, so a list left in the order of tagging would give the wrong first answer
    // as soon as B is tagged.
    Object* first = world.CreateObject("First");
    Object* second = world.CreateObject("Second");
    Object* a = world.CreateObject("A", second);
    Object* b = world.CreateObject("B", first);
    Object* d = world.CreateObject("D", b);
    // Names the one object the reference walk must leave out. It is set from the step that makes C
    // until the step that awakens it; while it is null, the comparison in the walk excludes
    // nothing.
    Object* c = nullptr;
    std::vector<Object*> crowd;
    // The reference: every shown, running object with the tag, in hierarchy order.
    std::function<void(const Object&, std::vector<Object*>&)> visit = [&](const Object& o,
                                                                          auto& out) {
        // Returning here drops the whole subtree, which is how a hidden or destroyed parent takes
        // its tagged children out of the expected answer.
        if (!o.ActiveSelf() || o.IsDestroyed() || &o == c) return;  // c: not running yet
        if (o.Tag() == "Popup") out.push_back(const_cast<Object*>(&o));
        for (Object* child : o.Children()) visit(*child, out);
    };
    auto walk = [&]() {
        std::vector<Object*> out;
        for (auto& r : world.Roots()) visit(*r, out);
        return out;
    };
    // The steps run in order on one world and build on each other, so moving or removing one
    // changes what later ones test. D, for example, is made a root before Second is destroyed, and
    // so outlives it.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"none tagged", [] {}},
        {"tagged", [&] { a->SetTag("Popup"); }},
        {"an earlier one tagged", [&] { b->SetTag("Popup"); }},
        {"its child, after it", [&] { d->SetTag("Popup"); }},
        {"the earlier one hidden", [&] { b->SetActive(false); }},
        {"its parent hidden instead", [&] { b->SetActive(true), first->SetActive(false); }},
        {"shown again", [&] { first->SetActive(true); }},
        {"retagged", [&] { b->SetTag("Panel"); }},
        {"moved under the other", [&] { b->SetTag("Popup"), b->SetParent(a); }},
        {"made a root", [&] { d->SetParent(second), d->SetParent(nullptr); }},
        {"a crowd, more than a list is sorted for",
         [&] {
             // Children go by turns to First and A, so tagging order is P0, P1, P2 and so on,
             // while the walk meets every even one before the first odd one.
             for (int i = 0; i < 40; ++i) {
                 crowd.push_back(world.CreateObject("P" + std::to_string(i), i % 2 ? a : first));
                 crowd.back()->SetTag("Popup");
             }
         }},
        {"the crowd gone",
         [&] {
             for (Object* o : crowd) world.Destroy(o);
             // The crowd is freed in this Step, so the pointers kept in the vector must not be
             // followed after it.
             world.Step(kFrame);
         }},
        {"a parent being destroyed", [&] { world.Destroy(second); }},
        {"freed at the end of the frame", [&] { world.Step(kFrame); }},
        {"a new one, not yet running", [&] { c = world.NewObject("C"), c->SetTag("Popup"); }},
        {"running", [&] { world.Awaken(c), c = nullptr; }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        std::vector<Object*> expected = walk();
        EXPECT_EQ(world.FindGameObjectsWithTag("Popup"), expected);
        EXPECT_EQ(world.FindWithTag("Popup"), expected.empty() ? nullptr : expected.front());
    }
    // The walk has finished collecting before the first tag changes, so retagging does not disturb
    // the loop.
    for (Object* o : walk()) o->SetTag("Untagged");
    EXPECT_EQ(world.FindWithTag("Popup"), nullptr);
    EXPECT_TRUE(world.FindGameObjectsWithTag("Popup").empty());
}

// LoadScene leaves the change to the next Step, so the failure is looked for after one.
TEST_F(WorldTest, UnknownSceneIsLoggedAndTheCurrentSceneStays) {
    scenes.scenes["A"] = [&](World& w) { w.NewObject("InA"); };
    ASSERT_TRUE(world.LoadSceneNow("A"));
    world.LoadScene("Nowhere");
    world.Step(kFrame);
    EXPECT_EQ(world.ActiveScene().name, "A");
    EXPECT_NE(world.Find("InA"), nullptr);
    // Stops the test when nothing was logged, as back() on an empty list is undefined.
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

// The kept probe gets one awake and one start in its whole life but an update in each of the three
// Steps, including the one that changes the scene.
TEST_F(WorldTest, SceneChangeEndsTheOldSceneAndKeepsKeptObjectsWithoutRestart) {
    // Filled in by A's builder, so it must not be followed until LoadSceneNow has run.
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

// Five SetActive calls change the child's effective state twice, when the parent is first hidden
// and when the child's own flag comes back on, so the journal holds two entries.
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

// Both calls reach the probes before returning, in hierarchy order and without a Step.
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

namespace {

// Scene-end calls that destroy, make and move objects, or start routines, while the world is
// ending objects: every object still gets its calls once, and nothing is used after it is freed
// (the sanitizer run is what proves the second half).
struct Mischief : Component {
    std::vector<std::string>* journal = nullptr;
    std::string label;
    Object* destroyOnEnd = nullptr;
    Object* moveUnder = nullptr;
    // Must point to a Mischief, because OnDestroy casts it without a check. It may be the
    // component itself or one that has already ended.
    Component* restartOn = nullptr;
    int makeOnEnd = 0;
    bool makeChildOnEnd = false;  // a ticking child under this very object
    bool addOnEnd = false;        // a ticking component on this very object
    int ticks = 0;
    // The loop has no exit, so a count of zero running routines shows that the world ended it
    // along with its owner.
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    void OnDisable() override {
        if (moveUnder) gameObject()->SetParent(moveUnder);
    }
    void OnDestroy() override {
        if (journal) journal->push_back(label + ":destroy");
        if (destroyOnEnd) world().Destroy(destroyOnEnd);
        for (int i = 0; i < makeOnEnd; ++i) world().CreateObject("Made");
        if (makeChildOnEnd) {
            // The child's own mischief flags stay off, so its end makes nothing more and the
            // endings come to a stop.
            auto* child = world().CreateObject("Child", gameObject())->AddComponent<Mischief>();
            child->journal = journal;
            child->label = label + "/Child";
            child->StartRoutine(child->Tick());
        }
        if (addOnEnd) {
            // Gets no journal, so its end leaves no entry; a routine still counted as running is
            // what would give it away.
            auto* late = gameObject()->AddComponent<Mischief>();
            late->StartRoutine(late->Tick());
        }
        if (restartOn) restartOn->StartRoutine(static_cast<Mischief*>(restartOn)->Tick());
    }
};

struct EndingTest : WorldTest {
    Mischief* Make(const char* name, Object* parent = nullptr) {
        auto* m = world.CreateObject(name, parent)->AddComponent<Mischief>();
        m->journal = &journal;
        m->label = name;
        return m;
    }
};

// B's end call marks A while endings are under way. The second Step leaves room for A to end a
// frame later, and the journal shows that each ended once.
TEST_F(EndingTest, AnObjectDestroyedFromAnotherSceneEndCallStillEndsProperly) {
    Mischief* a = Make("A");
    Mischief* b = Make("B");
    a->StartRoutine(a->Tick());
    b->destroyOnEnd = a->gameObject();  // A comes first in the walk: already passed
    world.Destroy(b->gameObject());
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"B:destroy", "A:destroy"}));
    EXPECT_EQ(world.RunningRoutines(), 0u);
    EXPECT_EQ(world.Roots().size(), 0u);
}

// Ending R0 adds 64 roots to a list of four while the world is working through its endings. The
// other three survive the Step, hence 3 + 64, and make their own 64 each when the fixture's world
// is torn down.
TEST_F(EndingTest, ObjectsMadeDuringEndingsAreSafe) {
    for (const char* n : {"R0", "R1", "R2", "R3"}) Make(n)->makeOnEnd = 64;
    world.Destroy(world.Find("R0"));
    world.Step(kFrame);
    EXPECT_EQ(world.Roots().size(), 3u + 64u);
}

TEST_F(EndingTest, AnEndedOwnerCannotStartARoutine) {
    Object* o = world.CreateObject("O");
    auto* first = o->AddComponent<Mischief>();
    auto* second = o->AddComponent<Mischief>();
    second->restartOn = first;  // first has ended by the time second's call runs
    world.Destroy(o);
    world.Step(kFrame);
    EXPECT_EQ(world.RunningRoutines(), 0u);
    // Another frame would resume a routine that had wrongly been kept for the freed owner.
    world.Step(kFrame);
}

// Two disturbances meet in one unload: Maker adds eight roots from its end call, and Mover, as it
// is disabled, puts itself under the kept root. Moving there so late must not save it from ending
// with scene A.
TEST_F(EndingTest, SceneUnloadWithCallsThatMakeAndMoveObjects) {
    Object* keptRoot = nullptr;
    scenes.scenes["A"] = [&](World& w) {
        Object* k = w.NewObject("Kept");
        keptRoot = k;
        Object* maker = w.NewObject("Maker");
        maker->AddComponent<Mischief>()->makeOnEnd = 8;
        Object* mover = w.NewObject("Mover");
        mover->AddComponent<Mischief>()->moveUnder = k;
    };
    scenes.scenes["B"] = [&](World& w) { w.NewObject("InB"); };
    world.LoadSceneNow("A");
    world.DontDestroyOnLoad(keptRoot);
    world.Step(kFrame);
    world.LoadScene("B");
    world.Step(kFrame);
    EXPECT_EQ(world.ActiveScene().name, "B");
    EXPECT_NE(world.Find("InB"), nullptr);
    EXPECT_EQ(world.Find("Maker"), nullptr);
    EXPECT_EQ(world.Find("Kept"), keptRoot);
    EXPECT_EQ(keptRoot->ChildCount(), 0);             // the mover ended with its scene
    EXPECT_EQ(world.Roots().back().get(), keptRoot);  // kept roots stay last
}

// Uses a world of its own so that the teardown happens inside the test. There is nothing to
// compare afterwards; a fault would show as a crash or a sanitizer report.
TEST_F(EndingTest, TeardownWithCallsThatMakeObjectsAndStartRoutines) {
    auto w = std::make_unique<World>();
    for (int i = 0; i < 4; ++i) {
        auto* m = w->CreateObject("R")->AddComponent<Mischief>();
        m->makeOnEnd = 16;
        // Points to itself, so the routine is asked for from within the owner's own end call.
        m->restartOn = m;
    }
    w.reset();  // no use after free, no leaked routine
}

// Everything is checked after a single Step: the child and the late component are made during O's
// end call and must themselves end before that Step returns. O logs first because it writes its
// entry before making the child.
TEST_F(EndingTest, WhatEndingCallsPutUnderTheEndedObjectEndsToo) {
    Mischief* o = Make("O");
    o->makeChildOnEnd = true;
    o->addOnEnd = true;
    world.Destroy(o->gameObject());
    world.Step(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"O:destroy", "O/Child:destroy"}));
    EXPECT_EQ(world.RunningRoutines(), 0u);
    world.Step(kFrame);
}

TEST_F(EndingTest, ALongChainOfDestroysFinishesInTheNextFrame) {
    std::vector<Mischief*> chain;
    for (int i = 0; i < 20; ++i) chain.push_back(Make(("C" + std::to_string(i)).c_str()));
    // C0 destroys C1, C1 destroys C2 and so on, 19 links in all. Ending one link per frame would
    // take 20 frames, so three Steps are enough only if the chain runs on within a frame.
    for (int i = 0; i < 19; ++i) chain[i]->destroyOnEnd = chain[i + 1]->gameObject();
    for (Mischief* m : chain) m->StartRoutine(m->Tick());
    world.Destroy(chain[0]->gameObject());
    world.Step(kFrame);
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(journal.size(), 20u);
    EXPECT_EQ(world.Roots().size(), 0u);
    EXPECT_EQ(world.RunningRoutines(), 0u);
}

TEST_F(EndingTest, TeardownEndsWhatEndingCallsMake) {
    // Declared outside the block because the entries are written while the world is being
    // destroyed.
    std::vector<std::string> ends;
    {
        World w;
        auto* m = w.CreateObject("O")->AddComponent<Mischief>();
        m->journal = &ends;
        m->label = "O";
        m->makeChildOnEnd = true;
    }
    EXPECT_EQ(ends, (std::vector<std::string>{"O:destroy", "O/Child:destroy"}));
}

// Router asks for B in the middle of A's first steps. The probe, added after it on the same
// object, still gets its awake, so A is completed first, and B replaces it in the next Step.
TEST_F(EndingTest, ALoadAskedForWhileAnotherIsUnderWayWaitsItsTurn) {
    struct Router : Component {
        void Awake() override { world().LoadSceneNow("B"); }
    };
    scenes.scenes["A"] = [&](World& w) {
        Object* o = w.NewObject("Router");
        o->AddComponent<Router>();
        AddProbe(o, journal, "a");
    };
    scenes.scenes["B"] = [&](World& w) { w.NewObject("InB"); };
    ASSERT_TRUE(world.LoadSceneNow("A"));
    EXPECT_EQ(world.ActiveScene().name, "A");
    EXPECT_TRUE(Contains(journal, "a:awake"));
    world.Step(kFrame);
    EXPECT_EQ(world.ActiveScene().name, "B");
}

TEST_F(EndingTest, HidingItselfWhenShownLeavesLaterComponentsHidden) {
    struct HideOnShow : Component {
        void OnEnable() override { gameObject()->SetActive(false); }
    };
    Object* o = world.CreateObject("O");
    // Hidden before the components are added, so neither is shown until both are in place and the
    // probe has its label.
    o->SetActive(false);
    // Must be added before the probe: it hides the object while the showing is still going through
    // the components, and the probe's turn has not come yet.
    o->AddComponent<HideOnShow>();
    auto* probe = o->AddComponent<Probe>();
    probe->journal = &journal;
    probe->label = "p";
    o->SetActive(true);
    EXPECT_FALSE(o->ActiveInHierarchy());
    EXPECT_FALSE(Contains(journal, "p:enable"));  // it was never shown
    o->SetActive(true);  // the hider hides it again, and the probe still waits for a real showing
    EXPECT_FALSE(Contains(journal, "p:enable"));
}

}  // namespace

// The main camera is kept between asks: whatever would change the answer is seen at once.
TEST(MainCameraTest, FollowsEveryChangeThatMovesIt) {
    // No Step is run in this test, so each new answer has to follow from the change itself and not
    // from a frame passing.
    World world;
    Object* a = world.CreateObject("A");
    Camera* first = a->AddComponent<Camera>();
    EXPECT_EQ(world.MainCamera(), first);
    Object* b = world.CreateObject("B");
    Camera* second = b->AddComponent<Camera>();
    EXPECT_EQ(world.MainCamera(), first);  // the first in hierarchy order
    b->SetTag("MainCamera");
    EXPECT_EQ(world.MainCamera(), second);  // the tagged one, though it comes later
    b->SetTag("Untagged");
    EXPECT_EQ(world.MainCamera(), first);
    a->SetActive(false);
    EXPECT_EQ(world.MainCamera(), second);  // a hidden camera is none
    a->SetActive(true);
    EXPECT_EQ(world.MainCamera(), first);
    world.Destroy(a);
    EXPECT_EQ(world.MainCamera(), second);  // one going at the end of the frame is none already
    world.Destroy(b);
    EXPECT_EQ(world.MainCamera(), nullptr);
}
