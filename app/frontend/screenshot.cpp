// A frame as pixels or a PNG through SDL's software renderer on a plain surface: no window, no
// display.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "app/frontend/capture.h"
#include "app/frontend/draw.h"
#include "app/frontend/frontend.h"

namespace frontend {

namespace {

constexpr int kMaxSide = 8192;  // pixels; a larger request is a mistake, not a picture

// The frame on a new RGBA surface (the caller frees it); nullptr with `error` set.
SDL_Surface* RenderSurface(engine::World& world, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        error = "picture size " + std::to_string(width) + "x" + std::to_string(height) +
                " is out of range (1 to " + std::to_string(kMaxSide) + " pixels a side)";
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = std::string("cannot make a picture surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = std::string("cannot make a software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // The world maps cameras and canvases through its screen size: the game's view of the picture.
    engine::Vec2 before = world.ScreenSize();
    View view = GameView(static_cast<float>(width), static_cast<float>(height));
    world.SetScreenSize({view.width, view.height});
    {
        FrameRenderer frame(renderer, world);
        frame.Draw(view);
        SDL_RenderFlush(renderer);
    }
    world.SetScreenSize(before);
    SDL_DestroyRenderer(renderer);
    return surface;
}

bool ToPicture(SDL_Surface* surface, Picture& out, std::string& error) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        error = std::string("cannot convert the picture: ") + SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            &out.rgba[static_cast<size_t>(y) * rgba->w * 4],
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
            static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

std::array<uint8_t, 4> Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool RenderFrame(engine::World& world, int width, int height, Picture& out, std::string& error) {
    SDL_Surface* surface = RenderSurface(world, width, height, error);
    if (!surface) return false;
    bool ok = ToPicture(surface, out, error);
    SDL_FreeSurface(surface);
    return ok;
}

bool ReadPng(const std::string& path, Picture& out, std::string& error) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        error = "cannot read " + path + ": " + IMG_GetError();
        return false;
    }
    bool ok = ToPicture(surface, out, error);
    SDL_FreeSurface(surface);
    return ok;
}

bool SaveScreenshot(engine::World& world, const std::string& path, int width, int height,
                    std::string& error) {
    SDL_Surface* surface = RenderSurface(world, width, height, error);
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) error = "cannot write " + path + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace frontend
