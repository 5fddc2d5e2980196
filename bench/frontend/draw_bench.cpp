// The window's drawing where OpenGL would be a software rasteriser: SDL's software renderer redraws
// a whole frame each iteration, as the window does while anything moves, onto a surface of an X
// window's pixel format. One world step comes with each frame. The window's present (a
// shared-memory copy to the display) comes on top.
//   BM_SoftwareFrame/SCENE/W/H   the default window (540x960) and a full-HD phone's (1080x1920)
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "app/frontend/draw.h"
#include "app/frontend/view.h"
#include "app/harness/session.h"

namespace {

void BM_SoftwareFrame(benchmark::State& state, const char* scene) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const frontend::View view = frontend::GameView(static_cast<float>(w), static_cast<float>(h));
    harness::SessionOptions options;
    options.assets = SEASONS_SOURCE_DIR "/assets";
    options.persist = false;
    options.screenSize = {view.width, view.height};
    harness::Session session(options);
    std::string error;
    if (!session.Prepare(error) || !session.world().LoadSceneNow(scene)) {
        state.SkipWithError(("cannot load " + std::string(scene) + ": " + error).c_str());
        return;
    }
    engine::World& world = session.world();
    for (int i = 0; i < 120; ++i) world.Step(1 / 60.0f);  // past the fade-in
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        frontend::FrameRenderer frame(renderer, world);
        frame.Draw(view);  // pictures rasterised once, as the window's first frame does
        SDL_RenderFlush(renderer);
        for (auto _ : state) {
            world.Step(1 / 60.0f);
            frame.Draw(view);
            SDL_RenderFlush(renderer);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_SoftwareFrame, Level1, "Level1")->Apply(Sizes);
BENCHMARK_CAPTURE(BM_SoftwareFrame, Level97, "Level97")->Apply(Sizes);
BENCHMARK_CAPTURE(BM_SoftwareFrame, MainScene, "MainScene")->Apply(Sizes);
BENCHMARK_CAPTURE(BM_SoftwareFrame, LevelsSpring, "LevelsSpring")->Apply(Sizes);

}  // namespace
