// A frame as pixels or a PNG through SDL's software renderer on a plain surface: no window, no
// display.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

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
        FrameRenderer frame(renderer, world, surface);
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

namespace {

// The PNG is made in memory first, so that every byte's way to the disk is checked here: SDL's
// file stream does not report a failed flush or close (a full disk, /dev/full).
size_t AppendToString(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
    out->append(static_cast<const char*>(data), size * count);
    return count;
}
Sint64 StringSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
}
Sint64 StringSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    // Only the writer's "where am I" is answered; the encoder writes straight through.
    return whence == RW_SEEK_CUR && offset == 0 ? StringSize(rw) : -1;
}
int CloseString(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

bool EncodePng(SDL_Surface* surface, std::string& png, std::string& error) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = std::string("cannot encode the picture: ") + SDL_GetError();
        return false;
    }
    rw->size = StringSize;
    rw->seek = StringSeek;
    rw->read = nullptr;
    rw->write = AppendToString;
    rw->close = CloseString;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &png;
    if (IMG_SavePNG_RW(surface, rw, 1) != 0 || png.empty()) {
        error = std::string("cannot encode the picture: ") + IMG_GetError();
        return false;
    }
    return true;
}

bool Failed(const std::string& what, const std::string& path, std::string& error, int fd = -1) {
    int saved = errno;
    if (fd >= 0) ::close(fd);
    error = "cannot write " + path + ": " + what +
            (saved ? std::string(": ") + std::strerror(saved) : "");
    return false;
}

// Writes `data` as the file `path`: beside it first, synced, then renamed over it, so a failed
// write (no space, a size limit) leaves no half picture and any earlier picture in place. Only a
// plain file is written: a pipe would block the run, a device is no picture.
bool WritePicture(const std::string& path, const std::string& data, std::string& error) {
    struct stat st {};
    errno = 0;
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        errno = 0;
        return Failed(S_ISDIR(st.st_mode) ? "is a folder" : "not a regular file", path, error);
    }
    const std::string temp = path + ".tmp";
    ::unlink(temp.c_str());  // a stale one of ours; anything else makes the open fail
    int fd =
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0644);
    if (fd < 0) return Failed("cannot create " + temp, path, error);
    for (size_t done = 0; done < data.size();) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            Failed("the write failed", path, error, fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        Failed("the write did not reach the disk", path, error);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Failed("cannot put it in place", path, error);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool SaveScreenshot(engine::World& world, const std::string& path, int width, int height,
                    std::string& error) {
    SDL_Surface* surface = RenderSurface(world, width, height, error);
    if (!surface) return false;
    std::string png;
    bool ok = EncodePng(surface, png, error);
    SDL_FreeSurface(surface);
    return ok && WritePicture(path, png, error);
}

bool SavePng(const Picture& picture, const std::string& path, std::string& error) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4) {
        error = "cannot write " + path + ": the picture has no pixels";
        return false;
    }
    // SDL reads the pixels in place; the encoder does not write to them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(picture.rgba.data()), picture.width, picture.height, 32,
        picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = std::string("cannot make a picture surface: ") + SDL_GetError();
        return false;
    }
    std::string png;
    bool ok = EncodePng(surface, png, error);
    SDL_FreeSurface(surface);
    return ok && WritePicture(path, png, error);
}

}  // namespace frontend
