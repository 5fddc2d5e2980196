// SDL_image, SDL_ttf, fontconfig, libpng and xcb, opened by the first call to one of their
// functions rather than by the loader at launch. With their own dependencies (the image formats, FreeType,
// HarfBuzz, GLib) they are twenty libraries that cost the launch a few milliseconds before main()
// while nothing needs them until the first frame's pictures and texts, which the window makes on
// workers while SDL starts (window.cpp). The game is linked against none of them: each function
// the front end calls is defined here, with the signature its header declares, and forwards to
// the library's own, found by name the first time. A front-end file that calls one not yet listed
// here fails to link, naming it: add its line below.
//
// The pictures are SVGs and PNGs, read by SDL_image's own SVG and PNG objects linked in from its
// static archive (app/CMakeLists.txt), the same compiled code as in its shared library: that
// library names the TIFF, JPEG and WebP libraries and, through them, C++'s shared runtime, which
// would all be loaded with it (a megabyte and a half resident) for formats the game has none of.
// It is opened only for a file of another format. The PNG object calls libpng, opened here.
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <png.h>
#ifdef SEASONS_HAVE_XCB
#include <xcb/xcb.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "app/frontend/late_libraries.h"
#include "app/frontend/text.h"

namespace frontend {

void* Open(const char* file) {
    void* handle = dlopen(file, RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "seasons: error while loading shared libraries: %s\n", dlerror());
        std::_Exit(127);
    }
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

namespace {

// Each opened once a process, by whichever thread asks first.
void* Image() {
    static void* const handle = Open("libSDL2_image-2.0.so.0");
    return handle;
}
void* Ttf() {
    static void* const handle = Open("libSDL2_ttf-2.0.so.0");
    return handle;
}
void* Png() {
    static void* const handle = Open("libpng16.so.16");
    return handle;
}
#ifdef SEASONS_HAVE_XCB
void* Xcb() {
    static void* const handle = Open("libxcb.so.1");
    return handle;
}
#endif

// fontconfig is asked once a run, for the files of the fonts (text.cpp), then closed
// (CloseFontconfig): its functions are found on each call, so that a later question opens it again.
std::mutex fontconfigLock;
void* fontconfig = nullptr;
void* FontconfigFunction(const char* name) {
    std::lock_guard<std::mutex> hold(fontconfigLock);
    if (!fontconfig) fontconfig = Open("libfontconfig.so.1");
    return Find(fontconfig, name);
}

}  // namespace

void CloseFontconfig() {
    std::lock_guard<std::mutex> hold(fontconfigLock);
    if (!fontconfig) return;
    reinterpret_cast<decltype(&FcFini)>(Find(fontconfig, "FcFini"))();
    dlclose(fontconfig);
    fontconfig = nullptr;
}

}  // namespace frontend

// The shared library's loaders, for files that are neither SVG nor PNG.
namespace frontend {
namespace {
SDL_Surface* SharedLoad(const char* file) {
    static const auto f = reinterpret_cast<decltype(&IMG_Load)>(Find(Image(), "IMG_Load"));
    return f(file);
}
SDL_Surface* SharedLoadRW(SDL_RWops* src, int freesrc) {
    static const auto f = reinterpret_cast<decltype(&IMG_Load_RW)>(Find(Image(), "IMG_Load_RW"));
    return f(src, freesrc);
}
}  // namespace
}  // namespace frontend

// SDL_image's PNG object starts itself through IMG_Init; only its PNG part is linked in.
extern "C" int IMG_InitPNG(void);
extern "C" int IMG_Init(int flags) {
    static const int png = IMG_InitPNG() == 0 ? IMG_INIT_PNG : 0;
    return flags & png;
}

// As SDL_image's own: a PNG or an SVG is known by its contents, whatever the file is called, and
// read by the object linked in; any other file by the shared library, which tells the formats
// apart.
extern "C" SDL_Surface* IMG_Load_RW(SDL_RWops* src, int freesrc) {
    SDL_Surface* (*read)(SDL_RWops*) = nullptr;
    if (src && IMG_isPNG(src))
        read = IMG_LoadPNG_RW;
    else if (src && IMG_isSVG(src))
        read = IMG_LoadSVG_RW;
    else
        return frontend::SharedLoadRW(src, freesrc);
    SDL_Surface* surface = read(src);
    if (freesrc) SDL_RWclose(src);
    return surface;
}
extern "C" SDL_Surface* IMG_Load(const char* file) {
    SDL_RWops* src = SDL_RWFromFile(file, "rb");
    if (src && (IMG_isPNG(src) || IMG_isSVG(src))) return IMG_Load_RW(src, 1);
    if (src) SDL_RWclose(src);
    return frontend::SharedLoad(file);
}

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

#define SEASONS_LATE_FONTCONFIG(result, name, params, args)                                 \
    extern "C" result name params {                                                         \
        return reinterpret_cast<decltype(&name)>(frontend::FontconfigFunction(#name)) args; \
    }

SEASONS_LATE_FONTCONFIG(FcBool, FcInit, (void), ())
SEASONS_LATE_FONTCONFIG(FcPattern*, FcNameParse, (const FcChar8* name), (name))
SEASONS_LATE_FONTCONFIG(FcBool, FcConfigSubstitute,
                        (FcConfig * config, FcPattern* p, FcMatchKind kind), (config, p, kind))
SEASONS_LATE_FONTCONFIG(void, FcDefaultSubstitute, (FcPattern * pattern), (pattern))
SEASONS_LATE_FONTCONFIG(FcPattern*, FcFontMatch,
                        (FcConfig * config, FcPattern* p, FcResult* result), (config, p, result))
SEASONS_LATE_FONTCONFIG(FcResult, FcPatternGetString,
                        (const FcPattern* p, const char* object, int n, FcChar8** s),
                        (p, object, n, s))
SEASONS_LATE_FONTCONFIG(void, FcPatternDestroy, (FcPattern * p), (p))

// What SDL_image's PNG object calls.
SEASONS_LATE(Png, png_structp, png_create_read_struct,
             (png_const_charp user_png_ver, png_voidp error_ptr, png_error_ptr error_fn,
              png_error_ptr warn_fn),
             (user_png_ver, error_ptr, error_fn, warn_fn))
SEASONS_LATE(Png, png_structp, png_create_write_struct,
             (png_const_charp user_png_ver, png_voidp error_ptr, png_error_ptr error_fn,
              png_error_ptr warn_fn),
             (user_png_ver, error_ptr, error_fn, warn_fn))
SEASONS_LATE(Png, png_infop, png_create_info_struct, (png_const_structrp png_ptr), (png_ptr))
SEASONS_LATE(Png, void, png_destroy_read_struct,
             (png_structpp png_ptr_ptr, png_infopp info_ptr_ptr, png_infopp end_info_ptr_ptr),
             (png_ptr_ptr, info_ptr_ptr, end_info_ptr_ptr))
SEASONS_LATE(Png, void, png_destroy_write_struct,
             (png_structpp png_ptr_ptr, png_infopp info_ptr_ptr), (png_ptr_ptr, info_ptr_ptr))
SEASONS_LATE(Png, png_uint_32, png_get_IHDR,
             (png_const_structrp png_ptr, png_const_inforp info_ptr, png_uint_32* width,
              png_uint_32* height, int* bit_depth, int* color_type, int* interlace_method,
              int* compression_method, int* filter_method),
             (png_ptr, info_ptr, width, height, bit_depth, color_type, interlace_method,
              compression_method, filter_method))
SEASONS_LATE(Png, png_uint_32, png_get_PLTE,
             (png_const_structrp png_ptr, png_inforp info_ptr, png_colorp* palette,
              int* num_palette),
             (png_ptr, info_ptr, palette, num_palette))
SEASONS_LATE(Png, png_byte, png_get_channels,
             (png_const_structrp png_ptr, png_const_inforp info_ptr), (png_ptr, info_ptr))
SEASONS_LATE(Png, png_voidp, png_get_io_ptr, (png_const_structrp png_ptr), (png_ptr))
SEASONS_LATE(Png, png_uint_32, png_get_tRNS,
             (png_const_structrp png_ptr, png_inforp info_ptr, png_bytep* trans_alpha,
              int* num_trans, png_color_16p* trans_color),
             (png_ptr, info_ptr, trans_alpha, num_trans, trans_color))
SEASONS_LATE(Png, png_uint_32, png_get_valid,
             (png_const_structrp png_ptr, png_const_inforp info_ptr, png_uint_32 flag),
             (png_ptr, info_ptr, flag))
SEASONS_LATE(Png, void, png_read_image, (png_structrp png_ptr, png_bytepp image), (png_ptr, image))
SEASONS_LATE(Png, void, png_read_info, (png_structrp png_ptr, png_inforp info_ptr),
             (png_ptr, info_ptr))
SEASONS_LATE(Png, void, png_read_update_info, (png_structrp png_ptr, png_inforp info_ptr),
             (png_ptr, info_ptr))
SEASONS_LATE(Png, void, png_set_IHDR,
             (png_const_structrp png_ptr, png_inforp info_ptr, png_uint_32 width,
              png_uint_32 height, int bit_depth, int color_type, int interlace_method,
              int compression_method, int filter_method),
             (png_ptr, info_ptr, width, height, bit_depth, color_type, interlace_method,
              compression_method, filter_method))
SEASONS_LATE(Png, void, png_set_PLTE,
             (png_structrp png_ptr, png_inforp info_ptr, png_const_colorp palette, int num_palette),
             (png_ptr, info_ptr, palette, num_palette))
SEASONS_LATE(Png, void, png_set_tRNS,
             (png_structrp png_ptr, png_inforp info_ptr, png_const_bytep trans_alpha, int num_trans,
              png_const_color_16p trans_color),
             (png_ptr, info_ptr, trans_alpha, num_trans, trans_color))
SEASONS_LATE(Png, void, png_set_expand, (png_structrp png_ptr), (png_ptr))
SEASONS_LATE(Png, void, png_set_gray_to_rgb, (png_structrp png_ptr), (png_ptr))
SEASONS_LATE(Png, int, png_set_interlace_handling, (png_structrp png_ptr), (png_ptr))
SEASONS_LATE(Png, jmp_buf*, png_set_longjmp_fn,
             (png_structrp png_ptr, png_longjmp_ptr longjmp_fn, size_t jmp_buf_size),
             (png_ptr, longjmp_fn, jmp_buf_size))
SEASONS_LATE(Png, void, png_set_packing, (png_structrp png_ptr), (png_ptr))
SEASONS_LATE(Png, void, png_set_read_fn,
             (png_structrp png_ptr, png_voidp io_ptr, png_rw_ptr read_data_fn),
             (png_ptr, io_ptr, read_data_fn))
SEASONS_LATE(Png, void, png_set_write_fn,
             (png_structrp png_ptr, png_voidp io_ptr, png_rw_ptr write_data_fn,
              png_flush_ptr output_flush_fn),
             (png_ptr, io_ptr, write_data_fn, output_flush_fn))
SEASONS_LATE(Png, void, png_set_rows,
             (png_const_structrp png_ptr, png_inforp info_ptr, png_bytepp row_pointers),
             (png_ptr, info_ptr, row_pointers))
SEASONS_LATE(Png, void, png_set_strip_16, (png_structrp png_ptr), (png_ptr))
SEASONS_LATE(Png, int, png_sig_cmp, (png_const_bytep sig, size_t start, size_t num_to_check),
             (sig, start, num_to_check))
SEASONS_LATE(Png, void, png_write_info, (png_structrp png_ptr, png_const_inforp info_ptr),
             (png_ptr, info_ptr))
SEASONS_LATE(Png, void, png_write_png,
             (png_structrp png_ptr, png_inforp info_ptr, int transforms, png_voidp params),
             (png_ptr, info_ptr, transforms, params))

// xcb, for the window's own question to the X server while SDL starts (window.cpp).
#ifdef SEASONS_HAVE_XCB
SEASONS_LATE(Xcb, xcb_connection_t*, xcb_connect, (const char* displayname, int* screenp),
             (displayname, screenp))
SEASONS_LATE(Xcb, int, xcb_connection_has_error, (xcb_connection_t * c), (c))
SEASONS_LATE(Xcb, void, xcb_disconnect, (xcb_connection_t * c), (c))
#endif
