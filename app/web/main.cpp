// The browser game's side in wasm: the session, one world step a frame with the input that
// arrived since the last one, the frame's draw list handed to the page as text, and the mixer's
// samples for the page's audio worklet. The page (web/seasons.js) owns the canvas, the clock and
// the audio device; it calls in through the functions below.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/drawlist/draw_list.h"
#include "app/frontend/input_feed.h"
#include "app/frontend/view.h"
#include "app/harness/session.h"
#include "app/web/storage.h"
#include "engine/audio/audio.h"
#include "engine/audio/recipe.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/settings.h"
#include "engine/shapes.h"
#include "engine/ui.h"
#include "platform/analytics.h"
#include "platform/url_opener.h"

namespace {

constexpr float kLongestStep = 0.1f;  // seconds; a stalled frame must not jump the game ahead
constexpr const char* kDataFolder = "/seasons";
// The page rests as the desktop window sleeps: after this many frames that changed nothing it
// steps again only at the game's next timed step (World::SecondsToNextRoutine), or after a beat
// that lets steps that count time on their own go on; the step after a rest covers all of it.
// The beat is the desktop's (app/frontend/window.cpp): each costs a step and a frame, about 0.6%
// of a phone's main thread at a second (ten a second would cost 7%). The page feeds its sound
// while it rests without a step (seasons_audio).
constexpr int kStillFrames = 2;
constexpr double kRestBeat = 1.0;  // seconds
// The analytics events kept in the page's memory: nobody reads them there (the page has no folder
// for a log), so the record is emptied whenever it passes this many, whatever the session's length.
constexpr size_t kKeptEvents = 1000;

// What the page reports between two frames, replayed into the input feed in order at the next
// frame, as the desktop window replays its event queue.
enum EventType {
    kMouseDown = 0,
    kMouseUp = 1,
    kMouseMove = 2,
    kFingerDown = 3,
    kFingerMove = 4,
    kFingerUp = 5,
    kCancelAll = 6,
    kKey = 7,
};
struct Event {
    int type;
    double id;
    float x, y;
};

struct Game {
    // No store of the session's own: main gives the world the page's (the browser's storage),
    // and a file store made only to be replaced would cost the start its reading.
    harness::Session session{harness::SessionOptions{"assets", kDataFolder, false, false}};
    std::unique_ptr<frontend::InputFeed> feed;
    drawlist::Builder builder{session.world()};
    drawlist::DrawList list, drawn;
    std::vector<Event> events;
    int still = 0;      // frames in a row that changed nothing and took no input
    double rested = 0;  // seconds of the rest the page was last allowed
    bool keys[4] = {};
    std::string text;
    std::vector<float> samples;
    float owedSamples = 0;
};
Game* game = nullptr;

// JSON text: quotes, backslashes and control characters escaped.
void Quote(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char e[8];
            std::snprintf(e, sizeof e, "\\u%04x", c);
            out += e;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

void Num(std::string& out, float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f,", v);  // pixels and colours: thousandths are plenty
    out += b;
}

void Int(std::string& out, int v) {
    out += std::to_string(v);
    out += ',';
}

void Colour(std::string& out, engine::Color c) {
    Num(out, c.r);
    Num(out, c.g);
    Num(out, c.b);
    Num(out, c.a);
}

// The list as JSON: {"bg":[r,g,b,a],"view":[x,y,w,h],"clips":[[x,y,w,h]...],
// "items":[[kind,clip,...]...]}; the fields of each kind are read in this order by web/seasons.js.
void Write(const drawlist::DrawList& list, drawlist::PictureFacts& facts, std::string& out) {
    using Kind = drawlist::Item::Kind;
    out.clear();
    out += "{\"bg\":[";
    Colour(out, list.background);
    out.back() = ']';
    out += ",\"view\":[";
    for (float v : {list.view.x, list.view.y, list.view.width, list.view.height}) Num(out, v);
    out.back() = ']';
    out += ",\"clips\":[";
    for (const auto& c : list.clips) {
        out += '[';
        Int(out, c.x);
        Int(out, c.y);
        Int(out, c.width);
        Int(out, c.height);
        out.back() = ']';
        out += ',';
    }
    if (out.back() == ',') out.pop_back();
    out += "],\"items\":[";
    for (const auto& i : list.items) {
        out += '[';
        Int(out, static_cast<int>(i.kind));
        Int(out, i.clip);
        if (i.kind == Kind::Picture) {
            Quote(out, facts.File(i.picture));
            out += ',';
            Num(out, i.rasterSize.x);
            Num(out, i.rasterSize.y);
        }
        if (i.kind != Kind::Text) {
            for (float v : {i.quad.center.x, i.quad.center.y, i.quad.right.x, i.quad.right.y,
                            i.quad.up.x, i.quad.up.y})
                Num(out, v);
        }
        if (i.kind == Kind::Picture) {
            for (float v : {i.u0, i.v0, i.u1, i.v1}) Num(out, v);
            Int(out, i.flipX);
            Int(out, i.flipY);
        }
        if (i.kind == Kind::Text) {
            Quote(out, i.text);
            out += ',';
            Int(out, i.pixelSize);
            Int(out, i.bold);
            Int(out, static_cast<int>(i.align));
            for (float v : {i.box.x, i.box.y, i.box.width, i.box.height}) Num(out, v);
            Int(out, i.vCenter);
        }
        Colour(out, i.color);
        out.back() = ']';
        out += ',';
    }
    if (out.back() == ',') out.pop_back();
    out += "]}";
}

bool IsPress(const Event& e) { return e.type == kMouseDown || e.type == kFingerDown; }
bool IsRelease(const Event& e) { return e.type == kMouseUp || e.type == kFingerUp; }
double PointerOf(const Event& e) { return e.type <= kMouseMove ? -1 : e.id; }

void Replay(const Event& e);

// Replays the input that arrived since the last frame, in order, up to the release of a pointer
// pressed in this same frame: a tap that fast would be a press the game never sees held, so the
// release and what follows wait for the next frame, as on a phone a finger touches for a frame
// at least. Returns how many events were replayed.
size_t ReplayFrame() {
    std::vector<double> pressed;
    size_t n = 0;
    for (; n < game->events.size(); ++n) {
        const Event& e = game->events[n];
        double pointer = PointerOf(e);
        if (IsRelease(e) && std::find(pressed.begin(), pressed.end(), pointer) != pressed.end())
            break;
        if (IsPress(e)) pressed.push_back(pointer);
        Replay(e);
    }
    game->events.erase(game->events.begin(), game->events.begin() + static_cast<long>(n));
    return n;
}

// A point of the game's screen (pixels from its bottom left, y up) in the canvas' pixels from its
// top left, where the last drawn frame put the view.
engine::Vec2 OnCanvas(engine::Vec2 screen) {
    return {game->drawn.view.x + screen.x,
            game->drawn.view.y + game->session.world().ScreenSize().y - screen.y};
}

// Keyboard play's keys, from 27 on (web/seasons.js numbers them).
constexpr const char* kPlayKeys[] = {"Left",  "Right", "Up", "Down", "Space",
                                     "Enter", "Tab",   "F1", "?"};

void Replay(const Event& e) {
    frontend::InputFeed& feed = *game->feed;
    auto id = static_cast<int64_t>(e.id);
    switch (e.type) {
        case kMouseDown:
            feed.MouseDown(e.x, e.y);
            break;
        case kMouseUp:
            feed.MouseUp(e.x, e.y);
            break;
        case kMouseMove:
            feed.MouseMove(e.x, e.y);
            break;
        case kFingerDown:
            feed.FingerDown(id, e.x, e.y);
            break;
        case kFingerMove:
            feed.FingerMove(id, e.x, e.y);
            break;
        case kFingerUp:
            feed.FingerUp(id, e.x, e.y);
            break;
        case kCancelAll:
            feed.CancelAll();
            break;
        case kKey:
            // A key the game reads, by the desktop's names: 0 "back" (Escape, a phone's back
            // gesture), 1 to 26 the letters A to Z; x: 1 Shift, 2 Ctrl held with the letter,
            // which is then also named with them ("Shift+U", "Ctrl+Z"); from 27 the keys of
            // keyboard play, Tab with Shift also named "Shift+Tab".
            if (id == 0) {
                feed.Key("back");
            } else if (id >= 1 && id <= 26) {
                std::string letter(1, static_cast<char>('A' + id - 1));
                int mods = static_cast<int>(e.x);
                feed.Key(letter);
                if (mods & 1) feed.Key("Shift+" + letter);
                if (mods & 2) feed.Key("Ctrl+" + letter);
            } else if (id >= 27 && id < 27 + static_cast<int>(std::size(kPlayKeys))) {
                std::string name = kPlayKeys[id - 27];
                feed.Key(name);
                if (name == "Tab" && (static_cast<int>(e.x) & 1)) feed.Key("Shift+Tab");
            }
            break;
        default:
            break;
    }
}

// Makes `clip` if it waits to be made when first heard; false when it did not wait.
bool MakeIfWaiting(const engine::AudioClip* clip) {
    if (!clip || !clip->pending.valid() ||
        clip->pending.wait_for(std::chrono::seconds(0)) != std::future_status::deferred)
        return false;
    clip->Ready();
    return true;
}

// clang-format off
EM_JS(void, ConsoleLine, (int level, const char* text), {
    const t = UTF8ToString(text);
    if (level === 0) console.info(t); else if (level === 1) console.warn(t); else console.error(t);
});
// clang-format on

}  // namespace

extern "C" {

// The number of frames a second the game asks for (60 when it does not say).
EMSCRIPTEN_KEEPALIVE int seasons_frame_rate() {
    int rate = game ? game->session.world().time().targetFrameRate : -1;
    return rate > 0 ? rate : 60;
}

EMSCRIPTEN_KEEPALIVE void seasons_event(int type, double id, float x, float y) {
    if (game && game->events.size() < 4096) game->events.push_back({type, id, x, y});
}

EMSCRIPTEN_KEEPALIVE void seasons_keys(int left, int right, int up, int down) {
    if (!game) return;
    game->keys[0] = left;
    game->keys[1] = right;
    game->keys[2] = up;
    game->keys[3] = down;
}

EMSCRIPTEN_KEEPALIVE void seasons_focus(int focused) {
    if (game) game->session.world().SetApplicationFocus(focused != 0);
}

EMSCRIPTEN_KEEPALIVE void seasons_pause(int paused) {
    if (game) game->session.world().SetApplicationPause(paused != 0);
}

// One frame: the input since the last one, a world step of `dt` seconds in the game's view of a
// canvas of `pixels` (its drawing buffer) shown at `points` (its CSS size), by the desktop's rule
// (app/frontend/view.h), and `audioFrames` samples of sound (a negative count: no audio device
// yet, the sounds advance silently). Returns the frame's draw list as JSON, or 0 when it is the
// one drawn last.
EMSCRIPTEN_KEEPALIVE const char* seasons_frame(float dt, float pointsW, float pointsH,
                                               float pixelsW, float pixelsH, int audioFrames) {
    if (!game) return nullptr;
    engine::World& world = game->session.world();
    frontend::InputFeed& feed = *game->feed;
    frontend::View view = frontend::GameView(pixelsW, pixelsH);
    feed.SetSizes({pointsW, pointsH}, {pixelsW, pixelsH}, view);
    feed.BeginFrame();
    size_t replayed = ReplayFrame();
    feed.Keys(game->keys[0], game->keys[1], game->keys[2], game->keys[3]);
    feed.EndFrame();
    if (pixelsW > 0 && pixelsH > 0) world.SetScreenSize({view.width, view.height});

    float longest = kLongestStep + static_cast<float>(game->rested);
    float step = dt < longest ? (dt > 0 ? dt : 0) : longest;
    game->rested = 0;
    world.Step(step);
    if (audioFrames >= 0) {
        game->samples.resize(static_cast<size_t>(audioFrames));
        if (audioFrames > 0) world.mixer().Render(game->samples.data(), audioFrames);
    } else {
        game->owedSamples += step * engine::kSampleRate;
        int frames = static_cast<int>(game->owedSamples);
        if (frames > 0) world.mixer().Advance(frames);
        game->owedSamples -= static_cast<float>(frames);
    }

    if (platform::GetAnalytics().recorder.Events().size() > kKeptEvents)
        platform::GetAnalytics().recorder.Clear();

    game->builder.Build(game->list, {view.x, view.y, view.width, view.height}, {pixelsW, pixelsH});
    bool same = game->list == game->drawn;
    game->still = same && replayed == 0 ? game->still + 1 : 0;
    if (same) return nullptr;
    std::swap(game->list, game->drawn);
    Write(game->drawn, game->builder.facts(), game->text);
    return game->text.c_str();
}

// Seconds the page may rest before the next frame: 0 while anything moves, input waits or a frame
// changed lately; else until the game's next timed step, at most the beat.
EMSCRIPTEN_KEEPALIVE double seasons_rest() {
    if (!game || !game->events.empty() || game->still < kStillFrames) return 0;
    game->rested = std::min(kRestBeat, game->session.world().SecondsToNextRoutine());
    return game->rested;
}

// While the page rests: `frames` samples of sound with no step of the world, for the audio
// worklet (seasons_samples).
EMSCRIPTEN_KEEPALIVE void seasons_audio(int frames) {
    if (!game || frames <= 0) return;
    game->samples.resize(static_cast<size_t>(frames));
    game->session.world().mixer().Render(game->samples.data(), frames);
}

// The sounds are made when first heard, not as their scene loads: making them all took most of
// the start on a slow phone, before the first frame. While the page is idle after it, it has them
// made one at a time here, so that none is made in the frame that first plays it. Returns 1 when
// it made one (more may wait), 0 when none waits.
EMSCRIPTEN_KEEPALIVE int seasons_prepare_sound() {
    if (!game) return 0;
    // Every sound the game plays has its source (the audio manager makes one for each).
    for (auto* source : game->session.world().FindObjectsOfType<engine::AudioSource>())
        if (MakeIfWaiting(source->clip)) return 1;
    return 0;
}

// Whether the player's progress is being kept (engine::StoreState: 0 yes, 1 a save is being
// retried, 2 the browser's storage is full, 3 it is refused to the page), for the browser test and
// bug reports from the console; the game itself tells the player (game/core/save_notice.h).
EMSCRIPTEN_KEEPALIVE int seasons_store_state() {
    return game ? static_cast<int>(game->session.world().store().State()) : 0;
}

// The page is being hidden or closed: a save that failed gets a last try.
EMSCRIPTEN_KEEPALIVE void seasons_flush() {
    if (game) game->session.world().store().Flush();
}

// Whether the game asked to quit (its main menu's "back", confirmed): the page leaves.
EMSCRIPTEN_KEEPALIVE int seasons_quit_requested() {
    return game && game->session.world().QuitRequested() ? 1 : 0;
}

// The samples the last frame rendered (mono floats at the mixer's rate).
EMSCRIPTEN_KEEPALIVE const float* seasons_samples() {
    return game ? game->samples.data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int seasons_sample_rate() { return engine::kSampleRate; }

// For the browser test and for bug reports from the page's console: the current scene's name.
EMSCRIPTEN_KEEPALIVE const char* seasons_scene() {
    static std::string name;
    name = game ? game->session.world().ActiveScene().name : "";
    return name.c_str();
}

// Where the object at `path` is, in the canvas' pixels from its top left (x, y), and whether it
// is shown (1 or 0); 0 when there is no such object.
EMSCRIPTEN_KEEPALIVE const float* seasons_locate(const char* path) {
    static float out[3];
    if (!game || !path) return nullptr;
    engine::World& world = game->session.world();
    engine::Object* o = world.FindPath(path);
    if (!o) return nullptr;
    engine::Vec2 p = o->Position().xy();
    if (auto* rect = o->GetComponent<engine::UIRect>(); rect && rect->GetCanvas()) {
        p = rect->GetCanvas()->CanvasToScreen(rect->WorldCenter());
    } else if (engine::Camera* cam = world.MainCamera()) {
        p = cam->WorldToScreenPoint(p);
    }
    engine::Vec2 c = OnCanvas(p);
    out[0] = c.x;
    out[1] = c.y;
    out[2] = o->ActiveInHierarchy() ? 1 : 0;
    return out;
}

// A point of the world (x, y) in the canvas' pixels (x, y).
EMSCRIPTEN_KEEPALIVE const float* seasons_locate_point(float x, float y) {
    static float out[2];
    if (!game) return nullptr;
    engine::Camera* cam = game->session.world().MainCamera();
    engine::Vec2 c = OnCanvas(cam ? cam->WorldToScreenPoint({x, y}) : engine::Vec2{x, y});
    out[0] = c.x;
    out[1] = c.y;
    return out;
}

// Where a finger takes a dial or a hand to turn it, in the canvas' pixels: its pivot (x, y) and a
// point inside its shape well off the pivot along its length (x, y), so that the way round is
// plain; 0 when there is no such object.
EMSCRIPTEN_KEEPALIVE const float* seasons_grip(const char* path) {
    static float out[4];
    if (!game || !path) return nullptr;
    engine::World& world = game->session.world();
    engine::Object* o = world.FindPath(path);
    engine::Camera* cam = world.MainCamera();
    if (!o || !cam) return nullptr;
    engine::Vec3 s = o->LossyScale();
    float scale = std::min(std::fabs(s.x), std::fabs(s.y)), reach = 1;
    if (auto* circle = o->GetComponent<engine::CircleShape>())
        reach = circle->radius * scale;
    else if (auto* box = o->GetComponent<engine::BoxShape>())
        reach = std::max(box->size.x, box->size.y) * 0.5f * scale;
    engine::Vec2 centre = o->Position().xy(), up = o->Up().xy();
    engine::Vec2 grip = centre + up * (reach * 0.6f);
    auto* shape = o->GetComponent<engine::Shape2D>();
    for (float f : {0.6f, 0.8f, 0.45f, 0.3f, 0.9f}) {
        if (shape && shape->OverlapPoint(centre + up * (reach * f))) {
            grip = centre + up * (reach * f);
            break;
        }
    }
    engine::Vec2 a = OnCanvas(cam->WorldToScreenPoint(centre));
    engine::Vec2 b = OnCanvas(cam->WorldToScreenPoint(grip));
    out[0] = a.x;
    out[1] = a.y;
    out[2] = b.x;
    out[3] = b.y;
    return out;
}

// The next frame is drawn even if nothing changed (the canvas was resized or a picture arrived).
EMSCRIPTEN_KEEPALIVE void seasons_redraw() {
    if (game) game->drawn = {};
}

}  // extern "C"

int main() {
    // Each log line at its own console level: information is not a warning.
    engine::GetLog().SetEcho([](const engine::LogLine& l) {
        std::string line = std::string("[") + engine::LevelName(l.level) + "] " + l.text;
        ConsoleLine(static_cast<int>(l.level), line.c_str());
    });
    // The sounds are made when first heard; seasons_prepare_sound makes them once the game shows.
    engine::SetSynthesisWhenHeard(true);
    game = new Game;  // lives as long as the page
    std::string error;
    if (!game->session.Prepare(error)) {
        std::fprintf(stderr, "seasons: %s\n", error.c_str());
        return 1;
    }
    // Links open in a new tab of the page's browser.
    platform::GetUrlOpener().SetLauncher(platform::SystemLauncher());
    // No analytics log: the page's memory is all it has, and the player no folder to read it in.
    platform::GetAnalytics().recorder.SetFolder("");
    // The player's progress in the browser's storage, with the desktop file's promise.
    game->session.world().SetStore(
        std::make_unique<engine::SettingsStore>(kDataFolder, web::MakeLocalStorageFileOps()));
    if (!game->session.Start(error)) {
        std::fprintf(stderr, "seasons: %s\n", error.c_str());
        return 1;
    }
    game->feed = std::make_unique<frontend::InputFeed>(game->session.world().input());
    EM_ASM(if (Module.onGameReady) Module.onGameReady(););
    return 0;
}
