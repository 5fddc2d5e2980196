// SDL itself, opened by the first call to one of its functions rather than by the loader at
// launch. With the libraries it names (X11's, Wayland's, the sound servers', D-Bus, systemd's) it
// is some fifty libraries, whose mapping and binding is nearly all of a headless run's start
// (about 10 ms of a replay of every level, and again in every test that starts the game), while
// only the window, its scripts and screenshots draw through SDL. As with the other late libraries
// (late_libraries.cpp), each SDL function the game calls, its own or SDL_image's objects linked
// in, is defined here with its header's signature and forwards to SDL's own, found by name the
// first time; a front-end file that calls one not yet listed fails to link, naming it: add its
// line below.
#include <SDL2/SDL.h>

#include <cstdarg>
#include <cstdio>

#include "app/frontend/late_libraries.h"

namespace frontend {
namespace {

// Yields the one SDL handle that everything below shares. SDL_SetError calls it directly, and each
// SEASONS_LATE entry names it as its first argument, so whichever of them runs first decides when
// the library is opened. It sits in the unnamed namespace, so the name belongs to this source file
// alone, while code further down at global scope in the same file can still reach it as
// frontend::Sdl.
void* Sdl() {
    // A function-local static is initialised when control first reaches it, not at program start;
    // at namespace scope the same line would open SDL at launch. Threads that arrive together wait
    // for one initialisation, so Open is called once from here. Whatever it returned is kept for
    // the rest of the run, a null handle included, so a later call does not try again. The name is
    // the versioned one that programs use at run time, not the plain libSDL2.so link that normally
    // comes with the development files.
    static void* const handle = Open("libSDL2-2.0.so.0");
    return handle;
}

}  // namespace
}  // namespace frontend

// Those with a variable list of arguments pass it on through the forms taking a va_list.
extern "C" int SDL_SetError(const char* fmt, ...) {
    // Holds the finished text, terminator included, so at most 1023 characters reach SDL: a
    // message that formats to 1500 is cut after the first 1023. The buffer is on the stack, so
    // threads reporting errors at the same time do not share it.
    char message[1024];
    va_list list;
    // The second argument must be the last named parameter, since the variable ones are found from
    // there; a parameter added after fmt would have to be named here instead.
    va_start(list, fmt);
    // C++ has no way to hand a received "..." on to another function taking "...", so the text is
    // built completely here, and SDL gets a finished string. The conversions in fmt therefore
    // follow the C library's rules. The size passed is that of the whole array, because vsnprintf
    // counts the terminator within it and cuts longer text instead of writing past the end.
    std::vsnprintf(message, sizeof message, fmt, list);
    // Every va_start needs its va_end in the same function. After vsnprintf has walked the list
    // its value is indeterminate, so a second pass over the arguments would need a new va_start or
    // a copy made beforehand with va_copy.
    va_end(list);
    // Looked up once and kept, so later errors cost only an indirect call. The decltype takes the
    // pointer's type from the header's declaration, variable arguments included, which the call
    // below needs in order to pass them properly; it does not call the function defined here. The
    // name in quotes is what picks SDL's function, and the compiler cannot check it against the
    // type.
    static const auto f =
        reinterpret_cast<decltype(&SDL_SetError)>(frontend::Find(frontend::Sdl(), "SDL_SetError"));
    // The text is passed as an argument to "%s", never as the format, because it may itself
    // contain percent signs. For instance, SDL_SetError("%d%% loaded", 50) makes "50% loaded"
    // above; used as a format again, its "% l" would be read as the start of a conversion with no
    // argument behind it. SDL's own result is returned, so callers may still write "return
    // SDL_SetError(...)".
    return f("%s", message);
}
// An entry gives the opener, the return type, the name, the parameters and then the arguments to
// pass. The last two are in parentheses so that their commas do not split them into further macro
// arguments. The argument list must repeat the parameters in order: where neighbours have the same
// type, as in SDL_atan2f with (y, x), swapped names would still compile and give wrong results.
// This entry also serves SDL_sscanf below, so it must stay even if nothing else calls it.
SEASONS_LATE(Sdl, int, SDL_vsscanf, (const char* text, const char* fmt, va_list ap),
             (text, fmt, ap))
extern "C" int SDL_sscanf(const char* text, const char* fmt, ...) {
    va_list list;
    va_start(list, fmt);
    // Goes through the forwarding entry above, so no lookup is needed here. The list holds the
    // caller's pointers, and the values are written straight through them: SDL_sscanf("12 7", "%d
    // %d", &a, &b) sets a to 12 and b to 7 and gives 2. The result is held in a variable because
    // va_end still has to run before the return.
    const int read = SDL_vsscanf(text, fmt, list);
    va_end(list);
    // The count may be smaller than the number of pointers passed: "12 x" read with "%d %d" gives
    // 1 and leaves the second target as it was. Callers must compare it with the number they
    // expect before using the values.
    return read;
}
// Even these small helpers open the whole library on first use, so one SDL_strlen or SDL_memcpy on
// a headless path brings back the start-up cost. SDL_malloc, SDL_realloc and SDL_free should stay
// forwarded together: memory that SDL hands out, such as the result of SDL_LoadFile_RW, has to go
// back to SDL's own allocator. The name a failed link reports can differ from the one in the
// calling source, because some SDL names are macros: SDL_BlitSurface, for one, needs the entry
// SDL_UpperBlit.
SEASONS_LATE(Sdl, void*, SDL_memcpy, (void* dst, const void* src, size_t len), (dst, src, len))
SEASONS_LATE(Sdl, void*, SDL_memset, (void* dst, int c, size_t len), (dst, c, len))
SEASONS_LATE(Sdl, size_t, SDL_strlcpy, (char* dst, const char* src, size_t maxlen),
             (dst, src, maxlen))
SEASONS_LATE(Sdl, void, SDL_qsort,
             (void* base, size_t nmemb, size_t size, int (*compare)(const void*, const void*)),
             (base, nmemb, size, compare))

SEASONS_LATE(Sdl, SDL_RWops*, SDL_AllocRW, (void), ())
SEASONS_LATE(Sdl, void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))
SEASONS_LATE(Sdl, SDL_Surface*, SDL_ConvertSurfaceFormat,
             (SDL_Surface * src, Uint32 pixel_format, Uint32 flags), (src, pixel_format, flags))
SEASONS_LATE(Sdl, SDL_Surface*, SDL_CreateRGBSurface,
             (Uint32 flags, int width, int height, int depth, Uint32 Rmask, Uint32 Gmask,
              Uint32 Bmask, Uint32 Amask),
             (flags, width, height, depth, Rmask, Gmask, Bmask, Amask))
SEASONS_LATE(Sdl, SDL_Surface*, SDL_CreateRGBSurfaceWithFormat,
             (Uint32 flags, int width, int height, int depth, Uint32 format),
             (flags, width, height, depth, format))
SEASONS_LATE(Sdl, SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom,
             (void* pixels, int width, int height, int depth, int pitch, Uint32 format),
             (pixels, width, height, depth, pitch, format))
SEASONS_LATE(Sdl, SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags),
             (window, index, flags))
SEASONS_LATE(Sdl, SDL_Renderer*, SDL_CreateSoftwareRenderer, (SDL_Surface * surface), (surface))
SEASONS_LATE(Sdl, SDL_Texture*, SDL_CreateTexture,
             (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),
             (renderer, format, access, w, h))
SEASONS_LATE(Sdl, SDL_Texture*, SDL_CreateTextureFromSurface,
             (SDL_Renderer * renderer, SDL_Surface* surface), (renderer, surface))
SEASONS_LATE(Sdl, SDL_Window*, SDL_CreateWindow,
             (const char* title, int x, int y, int w, int h, Uint32 flags),
             (title, x, y, w, h, flags))
SEASONS_LATE(Sdl, void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
SEASONS_LATE(Sdl, void, SDL_DestroyTexture, (SDL_Texture * texture), (texture))
SEASONS_LATE(Sdl, void, SDL_DestroyWindow, (SDL_Window * window), (window))
SEASONS_LATE(Sdl, void, SDL_FreeRW, (SDL_RWops * area), (area))
SEASONS_LATE(Sdl, void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
SEASONS_LATE(Sdl, const char*, SDL_GetCurrentVideoDriver, (void), ())
SEASONS_LATE(Sdl, const char*, SDL_GetError, (void), ())
SEASONS_LATE(Sdl, const Uint8*, SDL_GetKeyboardState, (int* numkeys), (numkeys))
SEASONS_LATE(Sdl, Uint64, SDL_GetPerformanceCounter, (void), ())
SEASONS_LATE(Sdl, Uint64, SDL_GetPerformanceFrequency, (void), ())
SEASONS_LATE(Sdl, Uint32, SDL_GetQueuedAudioSize, (SDL_AudioDeviceID dev), (dev))
SEASONS_LATE(Sdl, SDL_Texture*, SDL_GetRenderTarget, (SDL_Renderer * renderer), (renderer))
SEASONS_LATE(Sdl, int, SDL_GetRendererInfo, (SDL_Renderer * renderer, SDL_RendererInfo* info),
             (renderer, info))
SEASONS_LATE(Sdl, int, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int* w, int* h),
             (renderer, w, h))
SEASONS_LATE(Sdl, SDL_TouchDeviceType, SDL_GetTouchDeviceType, (SDL_TouchID touchID), (touchID))
SEASONS_LATE(Sdl, void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
SEASONS_LATE(Sdl, SDL_Surface*, SDL_GetWindowSurface, (SDL_Window * window), (window))
SEASONS_LATE(Sdl, SDL_bool, SDL_HasIntersectionF, (const SDL_FRect* A, const SDL_FRect* B), (A, B))
SEASONS_LATE(Sdl, int, SDL_Init, (Uint32 flags), (flags))
SEASONS_LATE(Sdl, int, SDL_InitSubSystem, (Uint32 flags), (flags))
SEASONS_LATE(Sdl, SDL_bool, SDL_IntersectRect,
             (const SDL_Rect* A, const SDL_Rect* B, SDL_Rect* result), (A, B, result))
SEASONS_LATE(Sdl, void*, SDL_LoadFile_RW, (SDL_RWops * src, size_t* datasize, int freesrc),
             (src, datasize, freesrc))
SEASONS_LATE(Sdl, int, SDL_LockSurface, (SDL_Surface * surface), (surface))
SEASONS_LATE(Sdl, int, SDL_LockTexture,
             (SDL_Texture * texture, const SDL_Rect* rect, void** pixels, int* pitch),
             (texture, rect, pixels, pitch))
SEASONS_LATE(Sdl, Uint32, SDL_MapRGB, (const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b),
             (format, r, g, b))
SEASONS_LATE(Sdl, SDL_AudioDeviceID, SDL_OpenAudioDevice,
             (const char* device, int iscapture, const SDL_AudioSpec* desired,
              SDL_AudioSpec* obtained, int allowed_changes),
             (device, iscapture, desired, obtained, allowed_changes))
SEASONS_LATE(Sdl, void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on),
             (dev, pause_on))
SEASONS_LATE(Sdl, int, SDL_PollEvent, (SDL_Event * event), (event))
SEASONS_LATE(Sdl, int, SDL_QueryTexture,
             (SDL_Texture * texture, Uint32* format, int* access, int* w, int* h),
             (texture, format, access, w, h))
SEASONS_LATE(Sdl, int, SDL_QueueAudio, (SDL_AudioDeviceID dev, const void* data, Uint32 len),
             (dev, data, len))
SEASONS_LATE(Sdl, void, SDL_Quit, (void), ())
SEASONS_LATE(Sdl, SDL_RWops*, SDL_RWFromConstMem, (const void* mem, int size), (mem, size))
SEASONS_LATE(Sdl, SDL_RWops*, SDL_RWFromFile, (const char* file, const char* mode), (file, mode))
SEASONS_LATE(Sdl, int, SDL_RWclose, (SDL_RWops * context), (context))
SEASONS_LATE(Sdl, size_t, SDL_RWread, (SDL_RWops * context, void* ptr, size_t size, size_t maxnum),
             (context, ptr, size, maxnum))
SEASONS_LATE(Sdl, Sint64, SDL_RWseek, (SDL_RWops * context, Sint64 offset, int whence),
             (context, offset, whence))
SEASONS_LATE(Sdl, Sint64, SDL_RWtell, (SDL_RWops * context), (context))
SEASONS_LATE(Sdl, size_t, SDL_RWwrite,
             (SDL_RWops * context, const void* ptr, size_t size, size_t num),
             (context, ptr, size, num))
SEASONS_LATE(Sdl, int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer))
SEASONS_LATE(Sdl, int, SDL_RenderCopy,
             (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
              const SDL_Rect* dstrect),
             (renderer, texture, srcrect, dstrect))
SEASONS_LATE(Sdl, int, SDL_RenderCopyExF,
             (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
              const SDL_FRect* dstrect, const double angle, const SDL_FPoint* center,
              const SDL_RendererFlip flip),
             (renderer, texture, srcrect, dstrect, angle, center, flip))
SEASONS_LATE(Sdl, int, SDL_RenderCopyF,
             (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
              const SDL_FRect* dstrect),
             (renderer, texture, srcrect, dstrect))
SEASONS_LATE(Sdl, int, SDL_RenderFillRect, (SDL_Renderer * renderer, const SDL_Rect* rect),
             (renderer, rect))
SEASONS_LATE(Sdl, int, SDL_RenderFillRectF, (SDL_Renderer * renderer, const SDL_FRect* rect),
             (renderer, rect))
SEASONS_LATE(Sdl, int, SDL_RenderFlush, (SDL_Renderer * renderer), (renderer))
SEASONS_LATE(Sdl, int, SDL_RenderGeometry,
             (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
              int num_vertices, const int* indices, int num_indices),
             (renderer, texture, vertices, num_vertices, indices, num_indices))
SEASONS_LATE(Sdl, void, SDL_RenderGetClipRect, (SDL_Renderer * renderer, SDL_Rect* rect),
             (renderer, rect))
SEASONS_LATE(Sdl, SDL_Window*, SDL_RenderGetWindow, (SDL_Renderer * renderer), (renderer))
SEASONS_LATE(Sdl, SDL_bool, SDL_RenderIsClipEnabled, (SDL_Renderer * renderer), (renderer))
SEASONS_LATE(Sdl, void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))
SEASONS_LATE(Sdl, int, SDL_RenderSetClipRect, (SDL_Renderer * renderer, const SDL_Rect* rect),
             (renderer, rect))
SEASONS_LATE(Sdl, SDL_bool, SDL_ResetHint, (const char* name), (name))
SEASONS_LATE(Sdl, SDL_bool, SDL_SetClipRect, (SDL_Surface * surface, const SDL_Rect* rect),
             (surface, rect))
SEASONS_LATE(Sdl, int, SDL_SetColorKey, (SDL_Surface * surface, int flag, Uint32 key),
             (surface, flag, key))
SEASONS_LATE(Sdl, SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
SEASONS_LATE(Sdl, int, SDL_SetRenderDrawBlendMode,
             (SDL_Renderer * renderer, SDL_BlendMode blendMode), (renderer, blendMode))
SEASONS_LATE(Sdl, int, SDL_SetRenderDrawColor,
             (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (renderer, r, g, b, a))
SEASONS_LATE(Sdl, int, SDL_SetRenderTarget, (SDL_Renderer * renderer, SDL_Texture* texture),
             (renderer, texture))
SEASONS_LATE(Sdl, int, SDL_SetSurfaceAlphaMod, (SDL_Surface * surface, Uint8 alpha),
             (surface, alpha))
SEASONS_LATE(Sdl, int, SDL_SetSurfaceBlendMode, (SDL_Surface * surface, SDL_BlendMode blendMode),
             (surface, blendMode))
SEASONS_LATE(Sdl, int, SDL_SetSurfaceColorMod, (SDL_Surface * surface, Uint8 r, Uint8 g, Uint8 b),
             (surface, r, g, b))
SEASONS_LATE(Sdl, int, SDL_SetTextureAlphaMod, (SDL_Texture * texture, Uint8 alpha),
             (texture, alpha))
SEASONS_LATE(Sdl, int, SDL_SetTextureBlendMode, (SDL_Texture * texture, SDL_BlendMode blendMode),
             (texture, blendMode))
SEASONS_LATE(Sdl, int, SDL_SetTextureColorMod, (SDL_Texture * texture, Uint8 r, Uint8 g, Uint8 b),
             (texture, r, g, b))
SEASONS_LATE(Sdl, int, SDL_SetTextureScaleMode, (SDL_Texture * texture, SDL_ScaleMode scaleMode),
             (texture, scaleMode))
SEASONS_LATE(Sdl, int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags),
             (window, flags))
SEASONS_LATE(Sdl, int, SDL_SoftStretchLinear,
             (SDL_Surface * src, const SDL_Rect* srcrect, SDL_Surface* dst,
              const SDL_Rect* dstrect),
             (src, srcrect, dst, dstrect))
SEASONS_LATE(Sdl, void, SDL_UnlockSurface, (SDL_Surface * surface), (surface))
SEASONS_LATE(Sdl, void, SDL_UnlockTexture, (SDL_Texture * texture), (texture))
SEASONS_LATE(Sdl, int, SDL_UpdateTexture,
             (SDL_Texture * texture, const SDL_Rect* rect, const void* pixels, int pitch),
             (texture, rect, pixels, pitch))
SEASONS_LATE(Sdl, int, SDL_UpperBlit,
             (SDL_Surface * src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect),
             (src, srcrect, dst, dstrect))
SEASONS_LATE(Sdl, int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout))
SEASONS_LATE(Sdl, Uint32, SDL_WasInit, (Uint32 flags), (flags))
SEASONS_LATE(Sdl, float, SDL_acosf, (float x), (x))
SEASONS_LATE(Sdl, float, SDL_atan2f, (float y, float x), (y, x))
SEASONS_LATE(Sdl, float, SDL_ceilf, (float x), (x))
SEASONS_LATE(Sdl, float, SDL_cosf, (float x), (x))
SEASONS_LATE(Sdl, double, SDL_fabs, (double x), (x))
SEASONS_LATE(Sdl, float, SDL_fabsf, (float x), (x))
SEASONS_LATE(Sdl, float, SDL_floorf, (float x), (x))
SEASONS_LATE(Sdl, float, SDL_fmodf, (float x, float y), (x, y))
SEASONS_LATE(Sdl, void, SDL_free, (void* mem), (mem))
SEASONS_LATE(Sdl, char*, SDL_getenv, (const char* name), (name))
SEASONS_LATE(Sdl, void*, SDL_malloc, (size_t size), (size))
SEASONS_LATE(Sdl, double, SDL_pow, (double x, double y), (x, y))
SEASONS_LATE(Sdl, void*, SDL_realloc, (void* mem, size_t size), (mem, size))
SEASONS_LATE(Sdl, float, SDL_roundf, (float x), (x))
SEASONS_LATE(Sdl, float, SDL_sinf, (float x), (x))
SEASONS_LATE(Sdl, double, SDL_sqrt, (double x), (x))
SEASONS_LATE(Sdl, float, SDL_sqrtf, (float x), (x))
SEASONS_LATE(Sdl, char*, SDL_strchr, (const char* str, int c), (str, c))
SEASONS_LATE(Sdl, int, SDL_strcmp, (const char* str1, const char* str2), (str1, str2))
SEASONS_LATE(Sdl, size_t, SDL_strlen, (const char* str), (str))
SEASONS_LATE(Sdl, int, SDL_strncmp, (const char* str1, const char* str2, size_t maxlen),
             (str1, str2, maxlen))
SEASONS_LATE(Sdl, char*, SDL_strstr, (const char* haystack, const char* needle), (haystack, needle))
SEASONS_LATE(Sdl, long, SDL_strtol, (const char* str, char** endp, int base), (str, endp, base))
SEASONS_LATE(Sdl, Sint64, SDL_strtoll, (const char* str, char** endp, int base), (str, endp, base))
SEASONS_LATE(Sdl, float, SDL_tanf, (float x), (x))
