// The pictures' readers linked in from SDL_image's archive: the same pixels as its shared library
// gives, and that library (with the image formats it brings) left unopened for PNGs and SVGs.
#include <SDL2/SDL_image.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Reads one PNG and one SVG through the SDL_image functions this program is linked with. The first
// test checks that doing so doesn't bring in the shared library; the second opens that library on
// purpose and compares both readers' surfaces byte for byte. The first therefore has to run before
// the second within one process.
const char* const kPictures[] = {
    SEASONS_SOURCE_DIR "/assets/art/BG_S_HINT/1_HINT.png",
    SEASONS_SOURCE_DIR "/assets/art/clocks/day_face.svg",
};

// RTLD_NOLOAD yields a handle only if the library is already in the process, so asking doesn't
// load it. A handle still counts as a reference, hence the dlclose.
bool Loaded(const char* library) {
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// The 1 makes the loader close the stream itself, even when it fails. The caller frees the
// surface.
SDL_Surface* Read(SDL_Surface* (*load)(SDL_RWops*, int), const char* file) {
    SDL_RWops* rw = SDL_RWFromFile(file, "rb");
    return rw ? load(rw, 1) : nullptr;
}

TEST(LateLibrariesTest, PngAndSvgAreReadWithoutTheSharedImageLibrary) {
    for (const char* file : kPictures) {
        SDL_Surface* surface = Read(IMG_Load_RW, file);
        ASSERT_NE(surface, nullptr) << file << ": " << IMG_GetError();
        EXPECT_GT(surface->w, 0);
        SDL_FreeSurface(surface);
        surface = IMG_Load(file);
        ASSERT_NE(surface, nullptr) << file << ": " << IMG_GetError();
        SDL_FreeSurface(surface);
    }
    EXPECT_FALSE(Loaded("libSDL2_image-2.0.so.0"));
    EXPECT_FALSE(Loaded("libtiff.so.6"));
}

TEST(LateLibrariesTest, PixelsAreTheSharedLibrarysOwn) {
    void* shared = dlopen("libSDL2_image-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);
    ASSERT_NE(shared, nullptr) << dlerror();
    // Looking the name up through the handle gives the shared library's function, not the linked
    // one of the same name.
    auto sharedLoad = reinterpret_cast<decltype(&IMG_Load_RW)>(dlsym(shared, "IMG_Load_RW"));
    ASSERT_NE(sharedLoad, nullptr);
    for (const char* file : kPictures) {
        SDL_Surface* ours = Read(IMG_Load_RW, file);
        SDL_Surface* theirs = Read(sharedLoad, file);
        ASSERT_NE(ours, nullptr) << file;
        ASSERT_NE(theirs, nullptr) << file;
        EXPECT_EQ(ours->format->format, theirs->format->format) << file;
        ASSERT_EQ(ours->w, theirs->w) << file;
        ASSERT_EQ(ours->h, theirs->h) << file;
        // The comparison below covers pitch × height bytes of both surfaces, so unequal sizes must
        // stop the test first.
        ASSERT_EQ(ours->pitch, theirs->pitch) << file;
        EXPECT_EQ(
            std::memcmp(ours->pixels, theirs->pixels, static_cast<size_t>(ours->pitch) * ours->h),
            0)
            << file;
        // Paletted pixels are only indices, so equal bytes mean equal colours only if the palettes
        // match too.
        if (ours->format->palette && theirs->format->palette) {
            const SDL_Palette& a = *ours->format->palette;
            const SDL_Palette& b = *theirs->format->palette;
            ASSERT_EQ(a.ncolors, b.ncolors) << file;
            EXPECT_EQ(std::memcmp(a.colors, b.colors, sizeof(SDL_Color) * a.ncolors), 0) << file;
        }
        SDL_FreeSurface(ours);
        SDL_FreeSurface(theirs);
    }
    dlclose(shared);
}

}  // namespace
