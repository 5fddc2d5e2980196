// libFuzzer target: any bytes as a scene file must load or be refused with a message, never crash.
//   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DSEASONS_FUZZ=ON && \
//   cmake --build build-fuzz --target scene_fuzz && build-fuzz/tools/fuzz/scene_fuzz CORPUS
// where CORPUS is a scratch copy of assets/scenes (the fuzzer writes its finds there).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/log.h"
#include "engine/scene/loader.h"
#include "engine/scene/registry.h"
#include "engine/world.h"
#include "game/register.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        engine::GetLog().SetCapacity(64);
        return true;
    }();
    (void)quiet;
    engine::World world;
    engine::RegisterEngineComponents(world.registry());
    game::RegisterGameComponents(world.registry());
    engine::SceneFileProvider provider(SEASONS_SOURCE_DIR "/assets");
    provider.SetBuildListText(R"({"scenes": ["Fuzz"]})");
    provider.SetSceneText("Fuzz", std::string(reinterpret_cast<const char*>(data), size));
    world.SetSceneProvider(&provider);
    world.SetBuildList({"Fuzz"});
    if (world.LoadSceneNow("Fuzz"))
        for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    return 0;
}
