// The desktop window and its frame loop: events in, one world step, sound out, one frame drawn,
// then a wait for the next frame at the target frame rate.
#include <SDL2/SDL.h>
#if defined(SEASONS_HAVE_XCB)
#include <xcb/xcb.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "app/frontend/audio_out.h"
#include "app/frontend/draw.h"
#include "app/frontend/frontend.h"
#include "app/frontend/input_feed.h"
#include "app/frontend/renderer.h"
#include "app/frontend/text.h"
#include "engine/log.h"

namespace frontend {

namespace {

constexpr int kDefaultFrameRate = 60;
constexpr float kLongestStep = 0.1f;  // seconds; a stalled frame must not jump the game ahead
constexpr int kStillFrames = 2;       // frames that change nothing before the loop sleeps
// While nothing moves the loop wakes for input, the game's next timed step or a beat; the beat is
// only for steps that count time on their own and show nothing meanwhile (a failed save tried
// again every few seconds), and the browser page rests as long (app/web/main.cpp).
constexpr double kIdleBeat = 1.0;       // seconds between steps while nothing moves ...
constexpr double kSoundingBeat = 0.03;  // ... and while a sound plays (the device's lead is 70 ms)

struct Sdl {
    bool ok = false;
    Sdl() {
        // Game controllers and haptics are left out: probing them costs seconds at start-up.
        ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    ~Sdl() { SDL_Quit(); }
};

void NoDisplay(const char* what) {
    std::fprintf(stderr,
                 "seasons: cannot open a window (%s: %s).\n"
                 "  No display? Run it under a virtual one (xvfb-run ./seasons), or without a\n"
                 "  window: ./seasons --headless --script FILE\n",
                 what, SDL_GetError());
}

// Without a display server SDL tries every video driver in turn, and some write their own
// complaints to the terminal (Wayland's about XDG_RUNTIME_DIR); the player gets ours alone.
bool NoDisplayServer() {
#if defined(__linux__)
    auto set = [](const char* name) {
        const char* v = SDL_getenv(name);
        return v && *v;
    };
    return !set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

bool InvisibleDriver(const std::string& name) {
    return name == "offscreen" || name == "dummy" || name == "evdev";
}

// The game's name for a key: "back" for Escape and a phone's back button, "Tab", the capital
// letter for a letter key, the keys of keyboard play (game/input/key_names.h); empty for keys
// the game does not read.
std::string KeyName(SDL_Keycode key) {
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return "back";
    if (key == SDLK_TAB) return "Tab";
    // Keyboard play: the arrows move the focus ring (they also stay the axes), Space and Enter
    // play the focused piece, F1 opens the controls card ("?" comes as text, on any layout).
    if (key == SDLK_LEFT) return "Left";
    if (key == SDLK_RIGHT) return "Right";
    if (key == SDLK_UP) return "Up";
    if (key == SDLK_DOWN) return "Down";
    if (key == SDLK_SPACE) return "Space";
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) return "Enter";
    if (key == SDLK_F1) return "F1";
    if (key >= SDLK_a && key <= SDLK_z)
        return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    return "";
}

double Seconds(Uint64 ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Waits until `deadline` (performance counter ticks), asleep all the while: the system wakes the
// thread within a fraction of a millisecond of it, and the next deadline is counted from this one,
// not from the wake, so the frame rate holds. Spinning out the last millisecond or two (SDL_Delay
// sleeps whole milliseconds) cost a tenth of a core at 60 frames a second.
void WaitUntil(Uint64 deadline) {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now >= deadline) return;
    std::this_thread::sleep_for(std::chrono::duration<double>(Seconds(deadline - now)));
}

// Pointer events into the feed. SDL's mouse events made up from touches are skipped: the touches
// themselves drive the pointer.
void Feed(InputFeed& feed, const SDL_Event& e) {
    auto fx = [](int v) { return static_cast<float>(v); };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                feed.MouseDown(fx(e.button.x), fx(e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                feed.MouseUp(fx(e.button.x), fx(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) feed.MouseMove(fx(e.motion.x), fx(e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // A trackpad reports fingers too; only touch screens touch the game.
            if (SDL_GetTouchDeviceType(e.tfinger.touchId) == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE)
                break;
            if (e.type == SDL_FINGERDOWN)
                feed.FingerDown(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
            else if (e.type == SDL_FINGERMOTION)
                feed.FingerMove(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
            else
                feed.FingerUp(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
            break;
        default:
            break;
    }
}

// A connection to the X server the game would show its window on, when it answers: SDL's own
// start (SDL_Init) takes tens of milliseconds more, in requests after its connection; this
// answers in one round trip. Only for SDL's choice of driver when nothing else is asked for: with
// SDL_VIDEODRIVER naming another, or without DISPLAY, there is none and the caller waits for SDL.
// Kept open until SDL has its own: a server that resets when its last client leaves (Xvfb, a bare
// xinit) would otherwise reset under SDL's connection.
class XServerAnswer {
public:
    XServerAnswer() {
#if defined(SEASONS_HAVE_XCB)
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        const char* display = SDL_getenv("DISPLAY");
        if ((asked && *asked && std::string(asked) != "x11") || !display || !*display) return;
        connection_ = xcb_connect(nullptr, nullptr);
#endif
    }
    ~XServerAnswer() { Close(); }
    XServerAnswer(const XServerAnswer&) = delete;
    XServerAnswer& operator=(const XServerAnswer&) = delete;
    bool Answered() const {
#if defined(SEASONS_HAVE_XCB)
        return connection_ && xcb_connection_has_error(connection_) == 0;
#else
        return false;
#endif
    }
    void Close() {
#if defined(SEASONS_HAVE_XCB)
        if (connection_) xcb_disconnect(connection_);
        connection_ = nullptr;
#endif
    }

private:
#if defined(SEASONS_HAVE_XCB)
    xcb_connection_t* connection_ = nullptr;
#endif
};

// The first frame's work that needs no window, on workers while SDL starts, opens the window and
// makes its renderer (most of the start-up): the game's own start (WindowOptions::start), the
// first world step (it records a first open and loads the resumed level), then the frame renderer
// made without its renderer and the frame's pictures rasterised and its fonts opened; meanwhile,
// on a second worker, fontconfig is asked for the fonts (its first answer reads the system's font
// configuration), which the fonts wait for and the pictures do not. The libraries of pictures and
// texts are opened by their first calls (late_libraries.cpp), on the worker after the step: opened with the workers, at the moment SDL
// opens its own and forks, they slowed SDL's start by a few milliseconds.
// No step is taken without a display: the worker steps once the X server has answered it, or,
// when it cannot tell (another driver, no answer), once Go says SDL has a window to show. Nothing
// else touches the world or the frame until Join, which the destructor calls on every way out.
class FirstFrame {
public:
    FirstFrame(engine::World& world, std::optional<FrameRenderer>& frame, View view,
               engine::Vec2 output, const std::function<int()>& start)
        : fonts_([] {
              TextCache::FindFont("sans-serif");
              TextCache::FindFont("sans-serif:bold");
              // The files are known now: fontconfig's configuration, caches and code go.
              CloseFontconfig();
          }),
          worker_([this, &world, &frame, view, output, &start, go = go_.get_future()]() mutable {
              const int failed = start ? start() : 0;
              started_.set_value(failed);
              if (failed != 0) return;
              const bool early = answer_.emplace().Answered();
              if (!early && !go.get()) return;
              world.Step(0);
              frame.emplace(nullptr, world);
              // The font cache is read on this thread once the pictures are made.
              frame->Prepare(view, output, [this] { fonts_.join(); });
          }) {}
    ~FirstFrame() { Join(); }
    FirstFrame(const FirstFrame&) = delete;
    FirstFrame& operator=(const FirstFrame&) = delete;
    // The exit code the game's start ended with (0: it started); waits for it.
    int StartFailure() { return startFailure_.get(); }
    void Go() { Release(true); }
    void Join() {
        Release(false);
        if (worker_.joinable()) worker_.join();
        if (fonts_.joinable()) fonts_.join();
        answer_.reset();  // SDL has its own connection, or there is no window to come
    }

private:
    void Release(bool go) {
        if (released_) return;
        released_ = true;
        go_.set_value(go);
    }
    std::promise<bool> go_;  // before the worker, which takes its future
    bool released_ = false;
    std::promise<int> started_;
    std::future<int> startFailure_ = started_.get_future();
    std::optional<XServerAnswer> answer_;  // made on the worker, closed by Join
    std::thread fonts_;                    // before the worker, which joins it
    std::thread worker_;
};

}  // namespace

// The window's memory is mostly pixels, in blocks that come and go with the pictures on screen.
// glibc's allocator raises the size it maps on its own after a block is freed, so that later
// blocks of that size stay in the heap once freed, and it gives threads that allocate arenas of
// their own (the start-up's workers, the sound workers); both keep memory the window no longer
// uses. One arena: what the workers free at start-up (a scene's parse, fontconfig's
// configuration) serves the frames after it.
void KeepPixelMemoryReturnable() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 1);
#endif
}

int RunWindow(engine::World& world, const WindowOptions& options) {
    KeepPixelMemoryReturnable();
    if (NoDisplayServer()) {
        SDL_SetError("neither DISPLAY nor WAYLAND_DISPLAY is set");
        NoDisplay("no display");
        return kNoDisplay;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const int width = options.width > 0 ? options.width : 540;
    const int height = options.height > 0 ? options.height : 960;
    // Declared first, so SDL quits last: after the worker has finished and the frame has gone.
    std::optional<Sdl> sdl;
    // Before the game's start loads its first sounds: they are made once the first frame shows.
    SoundsAhead sounds;
    // Rebuilt when the renderer loses its textures (a device reset).
    std::optional<FrameRenderer> frame;
    FirstFrame first(world, frame, GameView(static_cast<float>(width), static_cast<float>(height)),
                     {static_cast<float>(width), static_cast<float>(height)}, options.start);
    sdl.emplace();
    // A game that cannot start says why and ends the run, whatever SDL found: as it did when it
    // started before the window.
    if (int failed = first.StartFailure(); failed != 0) return failed;
    if (!sdl->ok) {
        NoDisplay("SDL video");
        return kNoDisplay;
    }
    // With no display SDL falls back on drivers that show nothing; a window nobody can see would
    // run until killed. They stay available when asked for by name (SDL_VIDEODRIVER=offscreen).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && !(asked && *asked) && InvisibleDriver(driver)) {
        SDL_SetError("only the \"%s\" video driver is available", driver);
        NoDisplay("no display");
        return kNoDisplay;
    }
    first.Go();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow("Seasons", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, flags);
    if (!window) {
        NoDisplay("window");
        return kNoDisplay;
    }
    const RendererChoice choice = Resolve(options.renderer, MachineGlHints());
    SDL_Renderer* renderer = CreateWindowRenderer(window, choice);
    first.Join();
    if (!renderer) {
        NoDisplay("renderer");
        frame.reset();
        SDL_DestroyWindow(window);
        return 1;
    }
    frame->Attach(renderer);
    if (options.renderer == RendererChoice::kAuto && choice == RendererChoice::kSoftware)
        engine::GetLog().Info(
            "Front end: OpenGL here is a software rasteriser, so SDL's software renderer draws");
    std::string drawnBy = "unknown";
    if (SDL_RendererInfo info; SDL_GetRendererInfo(renderer, &info) == 0 && info.name)
        drawnBy = info.name;
    engine::GetLog().Info("Front end: drawing through SDL's " + drawnBy + " renderer");
    // Opened once the first frame shows and the sounds are made (below): the device and its
    // thread are not what the player waits for.
    AudioOut audio;
    bool audioOpened = false;
    InputFeed feed(world.input());
    int exitCode = 0;
    {
        bool stepped = true;  // the first step ran on the worker
        bool running = true, minimised = false, fullscreen = options.fullscreen;
        Uint64 last = SDL_GetPerformanceCounter();
        Uint64 deadline = last;
        // Seconds spent on frames, waiting excluded: all of it, the world's steps, the drawing.
        double busy = 0, stepping = 0, drawing = 0;
        int64_t frames = 0, presented = 0;
        // The look of the last presented frame; a frame is drawn only when its look differs, or
        // when the window needs its picture again (`dirty`). `still` counts frames that changed
        // nothing; after two the loop sleeps until an event or the next timed step.
        uint64_t shown = 0;
        bool dirty = true;
        int still = 0;
        Uint64 started = last;
        while (running) {
            Uint64 frameStart = SDL_GetPerformanceCounter();
            int ww = 0, wh = 0, dw = 0, dh = 0;
            SDL_GetWindowSize(window, &ww, &wh);
            SDL_GetRendererOutputSize(renderer, &dw, &dh);
            View view = GameView(static_cast<float>(dw), static_cast<float>(dh));
            feed.SetSizes({static_cast<float>(ww), static_cast<float>(wh)},
                          {static_cast<float>(dw), static_cast<float>(dh)}, view);
            feed.BeginFrame();
            SDL_Event e;
            bool events = false;
            while (SDL_PollEvent(&e)) {
                events = true;
                switch (e.type) {
                    case SDL_QUIT:
                        running = false;
                        break;
                    case SDL_RENDER_DEVICE_RESET:
                        frame.emplace(renderer, world);
                        dirty = true;
                        break;
                    case SDL_RENDER_TARGETS_RESET:
                        dirty = true;
                        break;
                    case SDL_WINDOWEVENT:
                        dirty = true;  // exposed, resized, shown: the picture is needed again
                        switch (e.window.event) {
                            case SDL_WINDOWEVENT_FOCUS_GAINED:
                                world.SetApplicationFocus(true);
                                break;
                            case SDL_WINDOWEVENT_FOCUS_LOST:
                                feed.CancelAll();
                                world.SetApplicationFocus(false);
                                break;
                            case SDL_WINDOWEVENT_MINIMIZED:
                                if (!minimised) world.SetApplicationPause(true);
                                minimised = true;
                                break;
                            case SDL_WINDOWEVENT_RESTORED:
                            case SDL_WINDOWEVENT_MAXIMIZED:
                            case SDL_WINDOWEVENT_SHOWN:
                                if (minimised) world.SetApplicationPause(false);
                                minimised = false;
                                break;
                            default:
                                break;
                        }
                        break;
                    case SDL_KEYDOWN:
                        if (e.key.repeat) break;
                        if (e.key.keysym.sym == SDLK_F11) {
                            fullscreen = !fullscreen;
                            SDL_SetWindowFullscreen(window,
                                                    fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                        } else if (std::string name = KeyName(e.key.keysym.sym); !name.empty()) {
                            feed.Key(name);
                            // A letter with Shift or Ctrl (Cmd) held is also named with it:
                            // "Shift+U", "Ctrl+Z", and so is Tab with Shift ("Shift+Tab"
                            // goes back). The plain name still comes, as before.
                            SDL_Keymod mod = static_cast<SDL_Keymod>(e.key.keysym.mod);
                            if (name.size() == 1 || name == "Tab")
                                if (mod & KMOD_SHIFT) feed.Key("Shift+" + name);
                            if (name.size() == 1 && (mod & (KMOD_CTRL | KMOD_GUI)))
                                feed.Key("Ctrl+" + name);
                        }
                        break;
                    case SDL_TEXTINPUT:
                        if (std::string(e.text.text) == "?") feed.Key("?");
                        break;
                    default:
                        Feed(feed, e);
                        break;
                }
            }
            const Uint8* keys = SDL_GetKeyboardState(nullptr);
            feed.Keys(keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_A],
                      keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_D],
                      keys[SDL_SCANCODE_UP] || keys[SDL_SCANCODE_W],
                      keys[SDL_SCANCODE_DOWN] || keys[SDL_SCANCODE_S]);
            feed.EndFrame();
            if (dw > 0 && dh > 0) world.SetScreenSize({view.width, view.height});

            float dt = static_cast<float>(Seconds(frameStart - last));
            last = frameStart;
            Uint64 stepStart = SDL_GetPerformanceCounter();
            if (!stepped) world.Step(dt < kLongestStep ? dt : kLongestStep);
            stepped = false;
            if (world.QuitRequested()) running = false;
            // Until the sounds are made nothing plays on: they begin when ready, as a clip made
            // on a worker does (the tune that plays from the start included).
            if (audioOpened) audio.Feed(world.mixer(), dt < kLongestStep ? dt : kLongestStep);
            Uint64 drawStart = SDL_GetPerformanceCounter();
            stepping += Seconds(drawStart - stepStart);
            bool changed = false;
            if (!minimised && dw > 0 && dh > 0) {
                uint64_t look = frame->Look(view);
                changed = dirty || look != shown;
                if (changed) {
                    frame->DrawLooked();
                    SDL_RenderPresent(renderer);
                    shown = look;
                    dirty = false;
                    ++presented;
                }
                if (options.firstFrameOnly) {
                    timespec now{};
                    clock_gettime(CLOCK_MONOTONIC, &now);
                    std::printf("presented %.6f (%s renderer)\n", now.tv_sec + now.tv_nsec / 1e9,
                                drawnBy.c_str());
                    running = false;
                }
            }
            if (running && presented > 0 && !audioOpened) {
                sounds.Begin(world.resources());
                if (sounds.Made()) {
                    audio.Open();
                    audioOpened = true;
                }
            }
            still = changed || events ? 0 : still + 1;
            Uint64 frameEnd = SDL_GetPerformanceCounter();
            drawing += Seconds(frameEnd - drawStart);
            busy += Seconds(frameEnd - frameStart);
            ++frames;

            int rate = world.time().targetFrameRate;
            if (rate <= 0) rate = kDefaultFrameRate;
            Uint64 period = SDL_GetPerformanceFrequency() / static_cast<Uint64>(rate);
            if (still >= kStillFrames) {
                // Nothing moves: sleep until an event, the next timed step, or a short beat that
                // keeps the sound fed and lets steps that count time on their own go on.
                double wait = world.mixer().Sounding() ? kSoundingBeat : kIdleBeat;
                wait = std::min(wait, world.SecondsToNextRoutine());
                if (wait > 1.0 / rate) SDL_WaitEventTimeout(nullptr, static_cast<int>(wait * 1000));
                deadline = SDL_GetPerformanceCounter();
                continue;
            }
            deadline += period;
            Uint64 now = SDL_GetPerformanceCounter();
            if (deadline + period < now) deadline = now;  // fell behind: do not race to catch up
            WaitUntil(deadline);
        }
        double wall = Seconds(SDL_GetPerformanceCounter() - started);
        if (frames > 0) {
            char line[240];
            std::snprintf(line, sizeof line,
                          "Front end: %lld frames in %.1f s (%.1f fps); a frame's work %.2f ms "
                          "(world step %.2f ms, drawing %.2f ms)",
                          static_cast<long long>(frames), wall, frames / (wall > 0 ? wall : 1),
                          busy * 1000 / frames, stepping * 1000 / frames, drawing * 1000 / frames);
            engine::GetLog().Info(line);
            std::snprintf(line, sizeof line,
                          "Front end: %zu picture textures (%.1f MB), %zu text textures",
                          frame->pictures().TextureCount(), frame->pictures().Bytes() / 1048576.0,
                          frame->texts().TextureCount());
            engine::GetLog().Info(line);
        }
    }
    frame.reset();  // its textures go before their renderer
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return exitCode;
}

}  // namespace frontend
