// SDL_image, SDL_ttf and fontconfig, opened by the first call to one of their functions rather
// than by the loader at launch. With their own dependencies (the image formats, FreeType,
// HarfBuzz, GLib) they are twenty libraries that cost the launch a few milliseconds before main()
// while nothing needs them until the first frame's pictures and texts, which the window makes on
// workers while SDL starts (window.cpp). The game is linked against none of them: each function
// the front end calls is defined here, with the signature its header declares, and forwards to
// the library's own, found by name the first time. A front-end file that calls one not yet listed
// here fails to link, naming it: add its line below. SVGs, which every scene draws, are rasterised
// by SDL_image's own SVG object linked in from its static archive (app/CMakeLists.txt): the shared
// library is opened only for PNGs and screenshots, and with it the image formats it names.
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>

namespace frontend {

namespace {

// A library that cannot be opened ends the process, as the loader would have at launch (and
// with its status): the window cannot draw without it. Its functions are bound when first called,
// as the loader binds them (binding all of them and their libraries' at once takes a third longer).
void* Open(const char* file) {
    void* handle = dlopen(file, RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "seasons: error while loading shared libraries: %s\n", dlerror());
        std::_Exit(127);
    }
    return handle;
}

// Each opened once a process, by whichever thread asks first.
void* Image() {
    static void* const handle = Open("libSDL2_image-2.0.so.0");
    return handle;
}
void* Ttf() {
    static void* const handle = Open("libSDL2_ttf-2.0.so.0");
    return handle;
}
void* Fontconfig() {
    static void* const handle = Open("libfontconfig.so.1");
    return handle;
}

void* Find(void* library, const char* name) {
    void* f = dlsym(library, name);
    if (!f) {
        std::fprintf(stderr, "seasons: error while loading shared libraries: %s\n", dlerror());
        std::_Exit(127);
    }
    return f;
}

}  // namespace

}  // namespace frontend

// One function of `library`: its type is the one its header gives, so a call with the wrong
// arguments does not compile.
#define SEASONS_LATE(library, result, name, params, args)                                  \
    extern "C" result name params {                                                        \
        static const auto f =                                                              \
            reinterpret_cast<decltype(&name)>(frontend::Find(frontend::library(), #name)); \
        return f args;                                                                     \
    }

SEASONS_LATE(Image, SDL_Surface*, IMG_Load, (const char* file), (file))
SEASONS_LATE(Image, SDL_Surface*, IMG_Load_RW, (SDL_RWops * src, int freesrc), (src, freesrc))
SEASONS_LATE(Image, int, IMG_SavePNG_RW, (SDL_Surface * surface, SDL_RWops* dst, int freedst),
             (surface, dst, freedst))

SEASONS_LATE(Ttf, int, TTF_Init, (void), ())
SEASONS_LATE(Ttf, void, TTF_Quit, (void), ())
SEASONS_LATE(Ttf, TTF_Font*, TTF_OpenFont, (const char* file, int ptsize), (file, ptsize))
SEASONS_LATE(Ttf, void, TTF_CloseFont, (TTF_Font * font), (font))
SEASONS_LATE(Ttf, void, TTF_SetFontStyle, (TTF_Font * font, int style), (font, style))
SEASONS_LATE(Ttf, int, TTF_SetFontSize, (TTF_Font * font, int ptsize), (font, ptsize))
SEASONS_LATE(Ttf, int, TTF_FontLineSkip, (const TTF_Font* font), (font))
SEASONS_LATE(Ttf, int, TTF_SizeUTF8, (TTF_Font * font, const char* text, int* w, int* h),
             (font, text, w, h))
SEASONS_LATE(Ttf, int, TTF_MeasureUTF8,
             (TTF_Font * font, const char* text, int measure_width, int* extent, int* count),
             (font, text, measure_width, extent, count))
SEASONS_LATE(Ttf, SDL_Surface*, TTF_RenderUTF8_Blended,
             (TTF_Font * font, const char* text, SDL_Color fg), (font, text, fg))

SEASONS_LATE(Fontconfig, FcBool, FcInit, (void), ())
SEASONS_LATE(Fontconfig, FcPattern*, FcNameParse, (const FcChar8* name), (name))
SEASONS_LATE(Fontconfig, FcBool, FcConfigSubstitute,
             (FcConfig * config, FcPattern* p, FcMatchKind kind), (config, p, kind))
SEASONS_LATE(Fontconfig, void, FcDefaultSubstitute, (FcPattern * pattern), (pattern))
SEASONS_LATE(Fontconfig, FcPattern*, FcFontMatch,
             (FcConfig * config, FcPattern* p, FcResult* result), (config, p, result))
SEASONS_LATE(Fontconfig, FcResult, FcPatternGetString,
             (const FcPattern* p, const char* object, int n, FcChar8** s), (p, object, n, s))
SEASONS_LATE(Fontconfig, void, FcPatternDestroy, (FcPattern * p), (p))
SEASONS_LATE(Fontconfig, void, FcFini, (void), ())
