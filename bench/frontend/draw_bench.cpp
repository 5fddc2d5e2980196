// The window's drawing where OpenGL would be a software rasteriser: SDL's software renderer redraws
// a whole frame each iteration, as the window does while anything moves, onto a surface of an X
// window's pixel format. One world step comes with each frame. The window's present (a
// shared-memory copy to the display) comes on top.
//   BM_SoftwareFrame/SCENE/W/H   the default window (540x960) and a full-HD phone's (1080x1920)
//   BM_SoftwareSolvedMoment/W/H  Level 1 from 0.6 s to 2.5 s after its solution: the backdrop,
//                                far wider than the screen, sliding over the board, and the
//                                panel coming in
//   BM_SoftwareFade/W/H          then the panel's Next pressed: the two seconds of the fade out
//                                of Level 1 and into Level 2
// Both draw a fixed number of frames, so that every run covers the same moments.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "app/frontend/draw.h"
#include "app/frontend/view.h"
#include "app/harness/runner.h"
#include "app/harness/session.h"

namespace {

harness::SessionOptions Options(const frontend::View& view) {
    harness::SessionOptions options;
    options.assets = SEASONS_SOURCE_DIR "/assets";
    options.persist = false;
    options.screenSize = {view.width, view.height};
    return options;
}

// Redraws the world's frame each iteration, a world step before each.
void DrawFrames(benchmark::State& state, engine::World& world, const frontend::View& view) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        frontend::FrameRenderer frame(renderer, world, surface);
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

frontend::View ViewOf(benchmark::State& state) {
    return frontend::GameView(static_cast<float>(state.range(0)),
                              static_cast<float>(state.range(1)));
}

void BM_SoftwareFrame(benchmark::State& state, const char* scene) {
    const frontend::View view = ViewOf(state);
    harness::Session session(Options(view));
    std::string error;
    if (!session.Prepare(error) || !session.world().LoadSceneNow(scene)) {
        state.SkipWithError(("cannot load " + std::string(scene) + ": " + error).c_str());
        return;
    }
    for (int i = 0; i < 120; ++i) session.world().Step(1 / 60.0f);  // past the fade-in
    DrawFrames(state, session.world(), view);
}

// Level 1 solved and the script's lines after that run, then frames drawn.
void AfterSolving(benchmark::State& state, const char* then) {
    const frontend::View view = ViewOf(state);
    harness::ScriptRunner runner(Options(view));
    std::ostringstream report;
    if (runner.Run(std::string("set store FirstOpen 1\nstart\nwait 1.5\ntap /Board/Dot1\n") + then,
                   report) != 0) {
        state.SkipWithError(report.str().c_str());
        return;
    }
    DrawFrames(state, runner.session()->world(), view);
}

void BM_SoftwareSolvedMoment(benchmark::State& state) { AfterSolving(state, "wait 0.6\n"); }

void BM_SoftwareFade(benchmark::State& state) {
    AfterSolving(state, "wait 2.5\nclick /Chrome/CompletePanel/NextButton\nwait 0.2\n");
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_SoftwareFrame, Level1, "Level1")->Apply(Sizes);
BENCHMARK_CAPTURE(BM_SoftwareFrame, Level97, "Level97")->Apply(Sizes);
BENCHMARK_CAPTURE(BM_SoftwareFrame, MainScene, "MainScene")->Apply(Sizes);
BENCHMARK_CAPTURE(BM_SoftwareFrame, LevelsSpring, "LevelsSpring")->Apply(Sizes);
BENCHMARK(BM_SoftwareSolvedMoment)->Apply(Sizes)->Iterations(114);  // to 2.5 s after the tap
BENCHMARK(BM_SoftwareFade)->Apply(Sizes)->Iterations(120);          // the two seconds of the fade

}  // namespace
