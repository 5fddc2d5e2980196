// Scene costs at the size of a busy level: 1,000 objects, each with one small component.
//   BM_FrameStep   one World::Step(1/60) over the running scene
//   BM_SceneLoad   loading the scene file from its text: parse, build, bind, replace, first step
//   BM_SceneParse  the JSON parse alone, to tell it apart from building
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "engine/scene/loader.h"
#include "engine/scene/registry.h"
#include "engine/world.h"

namespace {

using namespace engine;

constexpr int kRows = 10;
constexpr int kPerRow = 100;  // kRows × kPerRow objects with a component, plus the rows

// The eased approach of a position: a few multiplies per frame, like most per-frame steps.
class Drifter : public Component {
public:
    Vec3 target;
    float speed = 4;  // fraction of the gap closed per second
    Object* row = nullptr;

    void Update() override {
        Object* o = gameObject();
        Vec3 p = o->LocalPosition();
        float t = std::min(1.0f, speed * world().time().deltaTime);
        o->SetLocalPosition(p + (target - p) * t);
    }
};

std::string SceneText() {
    std::string s = R"({"objects": [)";
    for (int r = 0; r < kRows; ++r) {
        if (r) s += ",";
        s += R"({"name": "Row)" + std::to_string(r) + R"(", "position": [0, )" +
             std::to_string(r * 2) + R"(], "children": [)";
        for (int i = 0; i < kPerRow; ++i) {
            if (i) s += ",";
            s += R"({"name": "D)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i) +
                 R"(, 0], "components": [{"type": "Drifter", "target": [)" + std::to_string(i % 7) +
                 ", " + std::to_string(-i % 5) + R"(], "speed": 3.5, "row": ".."}]})";
        }
        s += "]}";
    }
    return s + "]}";
}

struct Bench {
    World world;
    SceneFileProvider provider{"assets"};
    Bench() {
        RegisterEngineComponents(world.registry());
        world.registry()
            .Register<Drifter>("Drifter")
            .Field("target", &Drifter::target)
            .Field("speed", &Drifter::speed)
            .Field("row", &Drifter::row);
        provider.SetSceneText("Bench", SceneText());
        world.SetSceneProvider(&provider);
        world.SetBuildList({"Bench"});
    }
};

void BM_FrameStep(benchmark::State& state) {
    Bench b;
    if (!b.world.LoadSceneNow("Bench")) {
        state.SkipWithError("the scene did not load");
        return;
    }
    b.world.Step(1 / 60.0f);  // second steps out of the way
    for (auto _ : state) b.world.Step(1 / 60.0f);
    state.SetItemsProcessed(state.iterations() * kRows * kPerRow);
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

void BM_SceneLoad(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        if (!b.world.LoadSceneNow("Bench")) {
            state.SkipWithError("the scene did not load");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows * kPerRow);
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

void BM_SceneParse(benchmark::State& state) {
    std::string text = SceneText();
    for (auto _ : state) {
        nlohmann::json doc;
        std::string error;
        benchmark::DoNotOptimize(ParseJsonText(text, "Bench.json", doc, error));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SceneParse)->Unit(benchmark::kMillisecond);

}  // namespace
