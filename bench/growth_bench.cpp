// How scene costs grow: 1k, 10k and 100k objects laid out flat (one parent), in rows (a hundred
// to a row) and in chains (each object the child of the one before, as deep as a scene file
// nests). Each family reports its fitted growth (BigO, RMS): linear costs fit O(N) with a small
// RMS, and the "per_object" counter stays flat from 10k to 100k.
//   BM_Load     a scene file's text to a running scene (parse, build, bind paths, first steps)
//   BM_Step     one frame over objects that each run a small per-frame step
//   BM_Reparent every child of one parent moved to another, first to last
//   BM_Lookup   every object found again by its path
//   BM_LookupThenReparent  a child found by name, then every child moved away
//   BM_Load siblings       flat, the objects with a path naming the sibling before them
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/loader.h"
#include "engine/scene/registry.h"
#include "engine/world.h"

namespace {

using namespace engine;

enum Shape { kFlat, kRows, kChains, kSiblings };
constexpr int kRowLength = 100;
constexpr int kChainLength = 30;  // a scene file nests at most 64 levels, two per object

class Drifter : public Component {
public:
    Vec3 target{3, 1, 0};
    Object* row = nullptr;
    void Update() override {
        Object* o = gameObject();
        Vec3 p = o->LocalPosition();
        o->SetLocalPosition(p + (target - p) * std::min(1.0f, 4 * world().time().deltaTime));
    }
};

void Register(World& w) {
    RegisterEngineComponents(w.registry());
    w.registry()
        .Register<Drifter>("Drifter")
        .Field("target", &Drifter::target)
        .Field("row", &Drifter::row);
}

// Names are short so that 100k objects stay within the 4 MiB a scene file may hold; one object
// in ten has a component with a path to resolve.
std::string Entry(int i, bool withChildren, bool sibling = false) {
    std::string s = "{\"name\":\"o" + std::to_string(i) + "\"";
    if (i % 10 == 0) {
        std::string row = sibling && i > 0 ? "../o" + std::to_string(i - 1) : "..";
        s += ",\"components\":[{\"type\":\"Drifter\",\"row\":\"" + row + "\"}]";
    }
    return withChildren ? s + ",\"children\":[" : s + "}";
}

std::string SceneText(Shape shape, int n) {
    std::string s = "{\"objects\":[{\"name\":\"Root\",\"children\":[";
    if (shape == kFlat || shape == kSiblings) {
        for (int i = 0; i < n; ++i) s += (i ? "," : "") + Entry(i, false, shape == kSiblings);
    } else if (shape == kRows) {
        for (int r = 0; r * kRowLength < n; ++r) {
            s += (r ? ",{" : "{") + std::string("\"name\":\"r") + std::to_string(r) +
                 "\",\"children\":[";
            for (int i = 0; i < kRowLength; ++i) s += (i ? "," : "") + Entry(i, false);
            s += "]}";
        }
    } else {
        for (int c = 0; c * kChainLength < n; ++c) {
            if (c) s += ",";
            for (int i = 0; i < kChainLength; ++i) s += Entry(i, true);
            for (int i = 0; i < kChainLength; ++i) s += "]}";
        }
    }
    return s + "]}]}";
}

// The same layouts built in code, every object with a per-frame step; rows are named apart (as
// in SceneText), so that a path names one row.
std::vector<Object*> Build(World& w, Shape shape, int n) {
    std::vector<Object*> all;
    Object* root = w.CreateObject("Root");
    Object* parent = root;
    for (int i = 0; i < n; ++i) {
        if (shape == kRows && i % kRowLength == 0)
            parent = w.CreateObject("r" + std::to_string(i / kRowLength), root);
        if (shape == kChains && i % kChainLength == 0) parent = root;
        Object* o = w.CreateObject("o" + std::to_string(i), parent);
        o->AddComponent<Drifter>();
        all.push_back(o);
        if (shape == kChains) parent = o;
    }
    return all;
}

void SetGrowth(benchmark::State& state) {
    state.SetComplexityN(state.range(0));
    state.counters["per_object"] = benchmark::Counter(
        static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Load(benchmark::State& state, Shape shape) {
    World w;
    Register(w);
    SceneFileProvider provider("assets");
    provider.SetSceneText("S", SceneText(shape, static_cast<int>(state.range(0))));
    w.SetSceneProvider(&provider);
    w.SetBuildList({"S"});
    for (auto _ : state)
        if (!w.LoadSceneNow("S")) {
            state.SkipWithError("the scene did not load");
            return;
        }
    SetGrowth(state);
}

void BM_Step(benchmark::State& state, Shape shape) {
    World w;
    Register(w);
    Build(w, shape, static_cast<int>(state.range(0)));
    w.Step(1 / 60.0f);
    for (auto _ : state) w.Step(1 / 60.0f);
    SetGrowth(state);
}

// Two parents, the first holding `n` children named o0, o1, ...; each iteration moves them all,
// first to last, to whichever parent is empty, after `before(from, n)`.
template <class Before>
void MoveChildrenToAndFro(benchmark::State& state, Before before) {
    World w;
    Register(w);
    int n = static_cast<int>(state.range(0));
    Object* a = w.CreateObject("A");
    Object* b = w.CreateObject("B");
    for (int i = 0; i < n; ++i) w.CreateObject("o" + std::to_string(i), a);
    for (auto _ : state) {
        Object* from = a->ChildCount() ? a : b;
        Object* to = from == a ? b : a;
        before(from, n);
        while (from->ChildCount()) from->GetChild(0)->SetParent(to);
    }
    SetGrowth(state);
}

void BM_Reparent(benchmark::State& state) {
    MoveChildrenToAndFro(state, [](Object*, int) {});
}

// The name index of the parent is built by the lookup, then forgotten on every move.
void BM_LookupThenReparent(benchmark::State& state) {
    MoveChildrenToAndFro(state, [](Object* from, int n) {
        benchmark::DoNotOptimize(from->FindRelative("o" + std::to_string(n - 1)));
    });
}

void BM_Lookup(benchmark::State& state, Shape shape) {
    World w;
    Register(w);
    std::vector<std::string> paths;
    for (Object* o : Build(w, shape, static_cast<int>(state.range(0)))) {
        paths.push_back(o->Path());
        if (w.FindPath(paths.back()) != o) {
            state.SkipWithError("a path does not find its object");
            return;
        }
    }
    for (auto _ : state)
        for (const std::string& p : paths) benchmark::DoNotOptimize(w.FindPath(p));
    SetGrowth(state);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_Load, flat, kFlat)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Load, rows, kRows)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Load, chains, kChains)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Load, siblings, kSiblings)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Step, flat, kFlat)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Step, rows, kRows)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Step, chains, kChains)->Apply(Sizes);
BENCHMARK(BM_Reparent)->Apply(Sizes);
BENCHMARK(BM_LookupThenReparent)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Lookup, flat, kFlat)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Lookup, rows, kRows)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Lookup, chains, kChains)->Apply(Sizes);

}  // namespace
