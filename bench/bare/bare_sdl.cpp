// The reference for the game's start-up: a bare SDL2 program that opens a window as the game does,
// makes a renderer, presents one cleared frame and exits. It prints the monotonic clock at the
// present, so bench/startup.py can tell the time from launch to first frame.
//
//   bare_sdl [W H [software|gl [picture]]]
//       software   SDL's software renderer on the window's own framebuffer, made as the game
//                  makes it (`--renderer software`); gl: an accelerated (OpenGL) renderer, as
//                  `--renderer gl`; without either, whichever SDL gives first
//       picture    one translucent picture is drawn on the cleared frame: the least any program
//                  that shows a picture pays (on a software OpenGL, its shader compiler's first run)
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

int main(int argc, char** argv) {
    int width = argc > 2 ? std::atoi(argv[1]) : 540, height = argc > 2 ? std::atoi(argv[2]) : 960;
    const char* driver = argc > 3 ? argv[3] : "";
    const bool picture = argc > 4 && std::strcmp(argv[4], "picture") == 0;
    const bool software = std::strcmp(driver, "software") == 0;
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    if (!renderer && !software && std::strcmp(driver, "gl") != 0)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 245, 242, 235, 255);
    SDL_RenderClear(renderer);
    if (picture) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return 1;
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 90, 160, 200));
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        if (!t) return 1;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_Rect where{width / 4, height / 4, width / 2, width / 2};
        SDL_RenderCopy(renderer, t, nullptr, &where);
    }
    SDL_RenderPresent(renderer);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::printf("presented %.6f (%s renderer)\n",
                static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9, info.name ? info.name : "?");
    std::fflush(stdout);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
