// The world keeps three things between calls instead of walking for them: the effective shown flag
// of every object, an index of children by name, and the list of components the frame steps (and
// that list less those with no Update of their own). Each must follow every change of the tree.
// These tests make seeded random changes (between frames and from inside per-frame steps) and
// compare what is kept with what a fresh walk finds.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/world.h"
#include "tests/support/code_scenes.h"

using namespace engine;
using enginetest::CodeScenes;

namespace {

constexpr float kFrame = 1.0f / 60;

// Counts its steps; a second Update in one frame is a fault of its own.
class Tally : public Component {
public:
    bool awake = false, ended = false;
    int64_t lastFrame = -1;
    int twice = 0;
    void Awake() override { awake = true; }
    void Update() override {
        int64_t frame = world().time().frameCount;
        if (frame == lastFrame) ++twice;
        lastFrame = frame;
    }
    void OnDestroy() override { ended = true; }
};

// No Update of its own: the frame's walk learns so and passes it by, and a Tally beside it, or
// added after it, still steps.
class Still : public Component {};

std::vector<Object*> AllObjects(const World& w) {
    std::vector<Object*> out;
    std::vector<Object*> stack;
    for (auto it = w.Roots().rbegin(); it != w.Roots().rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        out.push_back(o);
        for (int i = o->ChildCount() - 1; i >= 0; --i) stack.push_back(o->GetChild(i));
    }
    return out;
}

bool ShownByWalk(const Object* o) {
    for (; o; o = o->Parent())
        if (!o->ActiveSelf()) return false;
    return true;
}

bool DyingByWalk(const Object* o) {
    for (; o; o = o->Parent())
        if (o->IsDestroyed()) return true;
    return false;
}

Object* FirstChildNamed(Object* parent, const std::string& name) {
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (parent->GetChild(i)->Name() == name) return parent->GetChild(i);
    return nullptr;
}

// Random changes of the tree; the same set from outside and from inside a frame.
struct Mutator {
    World* world = nullptr;
    std::mt19937 rng;
    bool paused = false;  // meddlers wait
    // Few names, so that siblings share them; many children, so that the name index is used.
    std::string Name() { return "n" + std::to_string(Pick(6)); }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    // "Half" builds part of a scene, then fails: the current scene stays.
    const char* Scene() { return Pick(4) == 0 ? "Half" : Pick(2) ? "A" : "B"; }
    // A partly built template copy is for the world alone to end: no game code holds it.
    Object* Any(bool allowNull) {
        auto all = AllObjects(*world);
        std::erase_if(all, [](Object* o) {
            for (; o; o = o->Parent())
                if (o->CompareTag("Broken")) return true;
            return false;
        });
        if (all.empty() || (allowNull && Pick(8) == 0)) return nullptr;
        return all[Pick(static_cast<int>(all.size()))];
    }
    void Once(bool inFrame) {
        switch (Pick(inFrame ? 10 : 12)) {
            case 0:
            case 1: {
                Object* o = world->CreateObject(Name(), Any(true));
                o->AddComponent<Tally>();
                if (Pick(3) == 0) o->SetActive(false);
                break;
            }
            case 2:
                if (Object* o = Any(false)) o->SetActive(!o->ActiveSelf());
                break;
            case 3:
                if (Object* o = Any(false)) o->SetParent(Any(true), Pick(2) == 0);
                break;
            case 4:
                if (Object* o = Any(false)) world->Destroy(o, Pick(3) == 0 ? kFrame * Pick(4) : 0);
                break;
            case 5:
                if (Object* o = Any(false)) o->SetName(Name());
                break;
            case 6:
                if (Object* o = Any(false)) {
                    if (Pick(2)) o->AddComponent<Still>();
                    o->AddComponent<Tally>();
                }
                break;
            case 7:
                world->Instantiate(Template{Pick(4) == 0 ? "Broken" : "Unit"}, Any(true));
                break;
            case 8:
                if (Object* o = Any(false); o && Pick(4) == 0) world->DontDestroyOnLoad(o);
                break;
            case 9:
                world->LoadScene(Scene());
                break;
            case 10:
                world->LoadSceneNow(Scene());
                break;
            case 11:
                world->SetReverseOrder(!world->ReverseOrder());
                break;
        }
    }
};

// Makes random changes from inside the frame and from the lifecycle calls around it.
class Meddler : public Component {
public:
    Mutator* mutator = nullptr;
    void Awake() override { Maybe(); }
    void Start() override { Maybe(); }
    void Update() override { Maybe(); }
    void OnEnable() override { Maybe(); }
    void OnDisable() override { Maybe(); }
    void OnDestroy() override { Maybe(); }

private:
    void Maybe() {
        if (!mutator->paused && mutator->Pick(4) == 0) mutator->Once(true);
    }
};

// Code scenes, one of which fails after building some objects.
struct Scenes : CodeScenes {
    bool BuildScene(World& world, const std::string& name, std::string& error) override {
        if (!CodeScenes::BuildScene(world, name, error)) return false;
        error = "half built";
        return name != "Half";
    }
};

struct TreeCachesTest : ::testing::TestWithParam<unsigned> {
    // Before the world: its teardown still makes scene-end calls that change the tree.
    Scenes scenes;
    Mutator mutator{nullptr, std::mt19937(GetParam())};
    World world;

    void SetUp() override {
        mutator.world = &world;
        world.SetSceneProvider(&scenes);
        world.SetBuildList({"Start", "A", "B", "Half"});
        // A template with a hidden child, so that copies under hidden and shown parents differ.
        scenes.templates["Unit"] = [this](World& w, Object* parent) {
            Object* o = w.NewObject("n1", parent);
            o->AddComponent<Tally>();
            Object* inner = w.NewObject("n2", o);
            inner->SetActive(false);
            inner->AddComponent<Tally>();
            inner->AddComponent<Meddler>()->mutator = &mutator;
            w.NewObject("n3", inner)->AddComponent<Tally>();
            return o;
        };
        // Fails half way, as a loader does on a bad field.
        scenes.templates["Broken"] = [](World& w, Object* parent) -> Object* {
            Object* o = w.NewObject("n4", parent);
            o->SetTag("Broken");
            o->AddComponent<Tally>();
            w.Destroy(o);
            return nullptr;
        };
        auto scene = [this](int hidden) {
            return [this, hidden](World& w) {
                for (int r = 0; r < 3; ++r) {
                    Object* root = w.NewObject("n" + std::to_string(r));
                    root->AddComponent<Tally>();
                    if (r == hidden) root->SetActive(false);
                    for (int i = 0; i < 20; ++i) {
                        Object* c = w.NewObject(mutator.Name(), root);
                        if (i % 3 == 0) c->AddComponent<Still>();
                        c->AddComponent<Tally>();
                        if (i % 7 == 3) c->SetActive(false);
                        w.NewObject(mutator.Name(), c)->AddComponent<Meddler>()->mutator = &mutator;
                    }
                }
            };
        };
        scenes.scenes["A"] = scene(1);
        scenes.scenes["B"] = scene(-1);
        scenes.scenes["Half"] = scene(0);
        ASSERT_TRUE(world.LoadSceneNow("A"));
    }

    void CheckKept() {
        for (Object* o : AllObjects(world)) {
            ASSERT_EQ(o->ActiveInHierarchy(), ShownByWalk(o)) << o->Path();
            if (Object* p = o->Parent()) {
                ASSERT_EQ(p->FindRelative(o->Name()), FirstChildNamed(p, o->Name())) << o->Path();
                ASSERT_EQ(o->FindRelative(".."), p);
            }
        }
    }

    // A frame with no changes in it: every awake component of a shown, living object steps once
    // (those a scene load at the frame's end brings in wait for the next frame).
    void CheckCleanFrame() {
        std::set<uint64_t> due;
        for (Object* o : AllObjects(world)) {
            if (!ShownByWalk(o) || DyingByWalk(o)) continue;
            for (Tally* t : o->GetComponents<Tally>())
                if (t->awake && !t->ended) due.insert(t->Serial());
        }
        world.Step(kFrame);
        int64_t frame = world.time().frameCount;
        for (Object* o : AllObjects(world)) {
            for (Tally* t : o->GetComponents<Tally>()) {
                ASSERT_EQ(t->twice, 0) << o->Path() << " was stepped twice in a frame";
                if (due.count(t->Serial())) {
                    ASSERT_EQ(t->lastFrame, frame) << o->Path() << " was not stepped";
                }
            }
        }
    }
};

TEST_P(TreeCachesTest, KeptFlagsIndexesAndStepListFollowRandomChanges) {
    for (int round = 0; round < 300; ++round) {
        // One change alone before a clean frame as often as several.
        for (int i = 1 + mutator.Pick(2) * 3; i > 0; --i) mutator.Once(false);
        ASSERT_NO_FATAL_FAILURE(CheckKept());
        if (mutator.Pick(2)) {
            world.Step(kFrame);  // meddlers change the tree from inside the frame
            ASSERT_NO_FATAL_FAILURE(CheckKept());
        }
        mutator.paused = true;
        ASSERT_NO_FATAL_FAILURE(CheckCleanFrame());
        mutator.paused = false;
    }
    for (Object* o : AllObjects(world))
        for (Tally* t : o->GetComponents<Tally>()) EXPECT_EQ(t->twice, 0) << o->Path();
}

// An object made with NewObject is not running until it is awakened, and a partly built template
// copy never runs: being shown with a parent is no first step for either (it would never get its
// second or its per-frame steps).
TEST(TreeCachesSingleTest, ObjectsNotRunningAreNotAwakenedByTheirParentBeingShown) {
    CodeScenes scenes;
    World world;
    world.SetSceneProvider(&scenes);
    Tally* partial = nullptr;
    scenes.templates["Broken"] = [&](World& w, Object* parent) -> Object* {
        Object* o = w.NewObject("Partial", parent);
        partial = o->AddComponent<Tally>();
        w.Destroy(o);
        return nullptr;
    };
    Object* parent = world.CreateObject("Parent");
    Object* built = world.NewObject("Built", parent);
    auto* tally = built->AddComponent<Tally>();
    EXPECT_EQ(world.Instantiate(Template{"Broken"}, parent), nullptr);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_FALSE(partial->awake);  // freed at the end of this frame
    world.Step(kFrame);
    EXPECT_FALSE(tally->awake);
    world.Awaken(built);
    EXPECT_TRUE(tally->awake);
    world.Step(kFrame);
    EXPECT_EQ(tally->lastFrame, world.time().frameCount);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TreeCachesTest, ::testing::Range(1u, 9u));

}  // namespace
