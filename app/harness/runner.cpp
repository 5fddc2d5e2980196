#include "app/harness/runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/audio/recipe.h"
#include "engine/camera.h"
#include "engine/fader.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/shapes.h"
#include "engine/ui.h"
#include "game/core/undo_history.h"
#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/url_opener.h"

namespace harness {

using engine::Vec2;

namespace {

// A swipe travels this far (screen pixels) over kSwipeFrames frames.
constexpr float kSwipeDistance = 160;
constexpr int kSwipeFrames = 6;

std::string Describe(const std::vector<std::string>& seen, size_t from) {
    if (from >= seen.size()) return "nothing";
    std::string out;
    size_t first = seen.size() - from > 12 ? seen.size() - 12 : from;
    if (first > from) out = "... ";
    for (size_t i = first; i < seen.size(); ++i) out += (i > first ? ", " : "") + seen[i];
    return out;
}

// A scene that failed to build leaves the game where it was, with only a log line to say so:
// the run fails with that line. Reads the log from `scanned` on, and moves it past what it read.
bool SceneLoadFailed(size_t& scanned, std::string& failure) {
    const engine::Log& log = engine::GetLog();
    const auto& lines = log.Lines();
    size_t from = scanned > log.Dropped() ? scanned - log.Dropped() : 0;
    scanned = log.Dropped() + lines.size();
    for (size_t i = from; i < lines.size(); ++i) {
        const engine::LogLine& l = lines[i];
        if (l.level == engine::LogLevel::Error && l.text.rfind("Scene '", 0) == 0 &&
            l.text.find("' failed to load: ") != std::string::npos) {
            failure = l.text;
            return true;
        }
    }
    return false;
}

// The parser has checked every number's shape and range; these only convert.
float Num(const std::string& s) { return static_cast<float>(std::strtod(s.c_str(), nullptr)); }
int Int(const std::string& s) { return static_cast<int>(std::strtoll(s.c_str(), nullptr, 10)); }

}  // namespace

ScriptRunner::ScriptRunner(SessionOptions options) : options_(std::move(options)) {
    // A script starts with the ad network as the game configures it.
    platform::GetAdNetwork().HoldSettings(false);
    // Nothing listens here: the mixer only advances, so a recipe's samples are made only if read.
    engine::SetSynthesisWhenHeard(true);
}
ScriptRunner::~ScriptRunner() = default;

bool ScriptRunner::IsInput(const Command& c) {
    using R = ScriptRunner;
    for (auto step : {&R::Tap, &R::Press, &R::Release, &R::Swipe, &R::Turn, &R::Axis, &R::Key,
                      &R::Undo, &R::Click})
        if (c.run == step) return true;
    return false;
}

int ScriptRunner::Run(std::string_view scriptText, std::ostream& out) {
    ParsedScript script = ParseScript(scriptText);
    if (!script.Ok()) {
        out << "line " << script.errorLine << ": " << script.error << "\n";
        return 2;
    }
    return RunParsed(script, out);
}

int ScriptRunner::Continue(std::string_view scriptText, std::ostream& out) {
    ParsedScript script = ParseScript(scriptText, /*started=*/session_ != nullptr);
    if (!script.Ok()) {
        out << "line " << script.errorLine << ": " << script.error << "\n";
        return 2;
    }
    return RunParsed(script, out);
}

int ScriptRunner::RunParsed(const ParsedScript& script, std::ostream& out) {
    engine::GetLog().Clear();
    logCursor_ = engine::GetLog().Dropped();
    eventCursor_ = platform::GetAnalytics().recorder.Events().size();
    openedCursor_ = platform::GetUrlOpener().Opened().size();
    size_t scanned = logCursor_;
    for (const ScriptLine& line : script.lines) {
        std::string failure;
        bool ran = (this->*line.command->run)(line, failure);
        if (IsInput(*line.command)) lastInputEnd_ = framesRun_;
        if (ran && SceneLoadFailed(scanned, failure)) ran = false;
        if (!ran) {
            out << "line " << line.number << ": " << line.text << "\n  " << failure << "\n";
            const auto& log = engine::GetLog().Lines();
            size_t from = log.size() > 15 ? log.size() - 15 : 0;
            if (from < log.size()) out << "  last log lines:\n";
            for (size_t i = from; i < log.size(); ++i)
                out << "    [" << engine::LevelName(log[i].level) << "] " << log[i].text << "\n";
            return cannotRun_ ? 2 : 1;
        }
    }
    return 0;
}

bool ScriptRunner::Launch(std::string& failure) {
    session_.reset();  // a relaunch ends the old run first: its scene ends, its store is closed
    session_ = std::make_unique<Session>(options_);
    freshRun_ = true;
    session_->world().OnSceneLoaded([this](const engine::SceneInfo&) { ++scenesLoaded_; });
    std::string error;
    if (!session_->Prepare(error)) {
        failure = error;
        cannotRun_ = true;  // the game itself cannot be had: no expectation was tested
        return false;
    }
    for (auto& [key, value] : presetStore_) session_->world().store().SetInt(key, value);
    presetStore_.clear();
    soundCursor_ = 0;
    if (!session_->Start(error)) {
        failure = error;
        cannotRun_ = true;
        return false;
    }
    // The first frame: the start-up scene runs its second step and hands over to the scene it
    // routes to, so a script can expect that scene on the next line.
    Frames(1);
    return true;
}

void ScriptRunner::Frames(int n) {
    // No audio device here: the mixer still advances so that sounds end when they should.
    constexpr int kSamplesPerFrame = static_cast<int>(engine::kSampleRate * kFrameTime + 0.5f);
    for (int i = 0; i < n; ++i) {
        auto begin = std::chrono::steady_clock::now();
        session_->world().Step(kFrameTime);
        session_->world().mixer().Advance(kSamplesPerFrame);
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
        slowestFrame_ = std::max(slowestFrame_, took.count());
        ++framesRun_;
        if (watcher_) watcher_(session_->world(), std::exchange(freshRun_, false));
    }
}

Vec2 ScriptRunner::WorldToScreen(Vec2 world) {
    engine::Camera* cam = session_->world().MainCamera();
    return cam ? cam->WorldToScreenPoint(world) : world;
}

bool ScriptRunner::ScreenPointOf(const std::string& path, Vec2& out, std::string& failure) {
    engine::Object* o = session_->world().FindPath(path);
    if (!o) {
        failure = "no object at " + path;
        return false;
    }
    if (auto* rect = o->GetComponent<engine::UIRect>(); rect && rect->GetCanvas()) {
        out = rect->GetCanvas()->CanvasToScreen(rect->WorldCenter());
        return true;
    }
    out = WorldToScreen(o->Position().xy());
    return true;
}

bool ScriptRunner::TargetPoint(const ScriptLine& line, size_t from, Vec2& out,
                               std::string& failure) {
    const auto& a = line.args;
    if (a.size() == from + 1) return ScreenPointOf(a[from], out, failure);
    out = WorldToScreen({Num(a[from]), Num(a[from + 1])});
    return true;
}

bool ScriptRunner::Start(const ScriptLine&, std::string& failure) { return Launch(failure); }

bool ScriptRunner::SetStore(const ScriptLine& line, std::string&) {
    const auto& a = line.args;
    int value = Int(a[3]);
    if (session_)
        session_->world().store().SetInt(a[2], value);
    else
        presetStore_[a[2]] = value;  // written once the run starts
    return true;
}

bool ScriptRunner::Tap(const ScriptLine& line, std::string& failure) {
    const auto& a = line.args;
    Vec2 p;
    if (a[0] == "tap") {
        if (!ScreenPointOf(a[1], p, failure)) return false;
    } else {
        p = WorldToScreen({Num(a[1]), Num(a[2])});
    }
    engine::Input& input = session_->world().input();
    input.PressPointer(p);
    Frames(1);
    input.ReleasePointer(p);
    Frames(1);
    return true;
}

bool ScriptRunner::Press(const ScriptLine& line, std::string& failure) {
    Vec2 p;
    if (!TargetPoint(line, 1, p, failure)) return false;
    engine::Input& input = session_->world().input();
    if (line.args[0] == "press")
        input.PressPointer(p);
    else
        input.MovePointer(p);
    Frames(1);
    return true;
}

bool ScriptRunner::Release(const ScriptLine&, std::string&) {
    engine::Input& input = session_->world().input();
    input.ReleasePointer(input.PointerPosition());
    Frames(1);
    return true;
}

bool ScriptRunner::Swipe(const ScriptLine& line, std::string& failure) {
    const auto& a = line.args;
    engine::World& world = session_->world();
    engine::Input& input = world.input();
    Vec2 from = world.ScreenSize() * 0.5f;
    if (a.size() == 4 && !ScreenPointOf(a[3], from, failure)) return false;
    Vec2 dir = a[1] == "left"    ? Vec2{-1, 0}
               : a[1] == "right" ? Vec2{1, 0}
               : a[1] == "up"    ? Vec2{0, 1}
                                 : Vec2{0, -1};
    input.PressPointer(from);
    Frames(1);
    for (int i = 1; i <= kSwipeFrames; ++i) {
        input.MovePointer(from + dir * (kSwipeDistance * i / kSwipeFrames));
        Frames(1);
    }
    input.ReleasePointer(input.PointerPosition());
    Frames(1);
    return true;
}

namespace {

// How far from its centre a piece reaches, in world units, by its shape.
float Reach(const engine::Object& o) {
    engine::Vec3 s = o.LossyScale();
    float scale = std::min(std::fabs(s.x), std::fabs(s.y));
    if (auto* circle = o.GetComponent<engine::CircleShape>()) return circle->radius * scale;
    if (auto* box = o.GetComponent<engine::BoxShape>())
        return std::max(box->size.x, box->size.y) * 0.5f * scale;
    return 1;
}

}  // namespace

// A player's turn of a dial or hand: the press lands inside the piece's shape, well off its
// centre (so the direction around the centre is well defined), and the pointer travels a circle
// around the centre in steps of at most 10 degrees, a frame each, then lets go.
bool ScriptRunner::Turn(const ScriptLine& line, std::string& failure) {
    engine::World& world = session_->world();
    engine::Object* o = world.FindPath(line.args[1]);
    if (!o) {
        failure = "no object at " + line.args[1];
        return false;
    }
    float degrees = static_cast<float>(std::strtod(line.args[2].c_str(), nullptr));
    Vec2 centre = o->Position().xy();
    Vec2 up = o->Up().xy();
    float reach = Reach(*o);
    auto* shape = o->GetComponent<engine::Shape2D>();
    Vec2 grip = centre + up * (reach * 0.6f);
    // A hand drawn off its pivot: try along its length until the press is inside it.
    for (float f : {0.6f, 0.8f, 0.45f, 0.3f, 0.9f}) {
        Vec2 p = centre + up * (reach * f);
        if (shape && shape->OverlapPoint(p)) {
            grip = p;
            break;
        }
    }
    Vec2 pivot = WorldToScreen(centre);
    Vec2 arm = WorldToScreen(grip) - pivot;
    engine::Input& input = world.input();
    input.PressPointer(pivot + arm);
    Frames(1);
    int steps = static_cast<int>(std::ceil(std::fabs(degrees) / 10 - 1e-6));
    for (int i = 1; i <= steps; ++i) {
        // Clockwise on screen is a negative turn with y up.
        float a = -degrees * static_cast<float>(i) / static_cast<float>(steps) * engine::kDegToRad;
        Vec2 p{arm.x * std::cos(a) - arm.y * std::sin(a),
               arm.x * std::sin(a) + arm.y * std::cos(a)};
        input.MovePointer(pivot + p);
        Frames(1);
    }
    input.ReleasePointer(input.PointerPosition());
    Frames(1);
    return true;
}

bool ScriptRunner::Axis(const ScriptLine& line, std::string&) {
    engine::Input& input = session_->world().input();
    input.SetAxis("Horizontal", Num(line.args[1]));
    input.SetAxis("Vertical", Num(line.args[2]));
    Frames(1);
    return true;
}

bool ScriptRunner::Key(const ScriptLine& line, std::string&) {
    engine::Input& input = session_->world().input();
    const std::string& name = line.args[1];
    input.PressKey(name);
    // A key named with Shift or Ctrl also comes by its plain name, as the front ends send it.
    if (size_t plus = name.find('+'); plus != std::string::npos && name.size() > plus + 1)
        input.PressKey(name.substr(plus + 1));
    // An arrow is also one of the raw axes, as the window feeds it: held for this frame, then
    // back to what it was.
    const char* axis = name == "Left" || name == "Right" ? "Horizontal"
                       : name == "Up" || name == "Down"  ? "Vertical"
                                                         : nullptr;
    if (!axis) {
        Frames(1);
        return true;
    }
    float was = input.GetAxisRaw(axis);
    input.SetAxis(axis, name == "Left" || name == "Down" ? -1.0f : 1.0f);
    Frames(1);
    input.SetAxis(axis, was);
    return true;
}

bool ScriptRunner::Undo(const ScriptLine& line, std::string& failure) {
    engine::World& world = session_->world();
    auto* history = world.FindObjectOfType<game::UndoHistory>();
    if (!history) {
        failure = "this scene has no undo history";
        return false;
    }
    // As the front ends name them: Shift+U comes with the plain U.
    if (line.args[0] == "redo") world.input().PressKey("Shift+U");
    world.input().PressKey("U");
    Frames(1);
    // Done at the first rest, once the move under way has finished.
    constexpr int kMostFrames = 10 * 60;
    for (int i = 0; i < kMostFrames && !history->Settled(); ++i) Frames(1);
    if (!history->Settled()) {
        failure = "the board did not come to rest within 10 s";
        return false;
    }
    return true;
}

bool ScriptRunner::Click(const ScriptLine& line, std::string& failure) {
    const std::string& path = line.args[1];
    engine::Object* o = session_->world().FindPath(path);
    if (!o) {
        failure = "no object at " + path;
        return false;
    }
    auto* button = o->GetComponent<engine::Button>();
    if (!button) {
        failure = path + " has no Button";
        return false;
    }
    if (!o->ActiveInHierarchy()) {
        failure = path + " is hidden: a player could not click it";
        return false;
    }
    button->Press();
    Frames(1);
    return true;
}

bool ScriptRunner::Load(const ScriptLine& line, std::string& failure) {
    const std::string& scene = line.args[1];
    engine::World& world = session_->world();
    if (world.SceneIndex(scene) < 0) {
        failure = "no scene " + scene + " in the build list";
        return false;
    }
    if (auto* fader = world.FindObjectOfType<engine::SceneFader>())
        fader->FadeTo(scene);
    else
        world.LoadScene(scene);
    // Counted, not named: the scene asked for may be the one shown, which loads again.
    const long loadsBefore = scenesLoaded_;
    // Well past the slowest fader's fade.
    constexpr int kLongestFade = 10 * 60;
    for (int i = 0; i < kLongestFade; ++i) {
        Frames(1);
        if (scenesLoaded_ == loadsBefore || world.ActiveScene().name != scene) continue;
        Frames(1);  // its second step, as after start
        return true;
    }
    failure =
        "the fade to " + scene + " never loaded it (still on " + world.ActiveScene().name + ")";
    return false;
}

bool ScriptRunner::Wait(const ScriptLine& line, std::string&) {
    const auto& a = line.args;
    if (a[0] == "frames")
        Frames(Int(a[1]));
    else
        Frames(static_cast<int>(std::ceil(std::strtod(a[1].c_str(), nullptr) * 60 - 1e-6)));
    return true;
}

bool ScriptRunner::ExpectScene(const ScriptLine& line, std::string& failure) {
    const std::string& name = session_->world().ActiveScene().name;
    if (name == line.args[2]) return true;
    failure = "expected scene " + line.args[2] + ", saw " + name;
    return false;
}

bool ScriptRunner::ExpectStore(const ScriptLine& line, std::string& failure) {
    const auto& a = line.args;
    engine::SettingsStore& store = session_->world().store();
    bool absent = a[3] == "absent";
    if (absent ? !store.HasKey(a[2]) : store.HasKey(a[2]) && store.GetInt(a[2]) == Int(a[3]))
        return true;
    failure = "expected " + a[2] + " = " + a[3] + ", saw " +
              (store.HasKey(a[2]) ? std::to_string(store.GetInt(a[2])) : "absent");
    return false;
}

bool ScriptRunner::ExpectActive(const ScriptLine& line, std::string& failure) {
    const auto& a = line.args;
    engine::Object* o = session_->world().FindPath(a[2]);
    if (!o) {
        failure = "no object at " + a[2];
        return false;
    }
    bool want = a[3] == "true";
    if (o->ActiveInHierarchy() == want) return true;
    failure = a[2] + (want ? " is hidden" : " is shown");
    return false;
}

bool ScriptRunner::ExpectSeen(const ScriptLine& line, std::string& failure) {
    const auto& a = line.args;
    bool negated = a[1] == "no";
    size_t k = negated ? 2 : 1;
    const std::string& what = a[k];

    // Cursors count from the first line or sound ever recorded; the lists may have let go of old
    // entries (`dropped`), so a cursor is turned into an index into what is kept.
    std::vector<std::string> seen;
    size_t* cursor = nullptr;
    size_t dropped = 0;
    std::string wanted;
    std::function<bool(size_t)> matches;
    if (what == "log") {
        for (auto& l : engine::GetLog().Lines()) seen.push_back(l.text);
        dropped = engine::GetLog().Dropped();
        cursor = &logCursor_;
        wanted = a[k + 1];
        matches = [&](size_t i) { return seen[i].find(wanted) != std::string::npos; };
    } else if (what == "sound") {
        seen = session_->world().mixer().Played();
        dropped = session_->world().mixer().PlayedDropped();
        cursor = &soundCursor_;
        wanted = a[k + 1];
        matches = [&](size_t i) { return seen[i] == wanted; };
    } else if (what == "opened") {
        // Headless, nothing is opened: the opener keeps what it would have handed over. A game
        // file is named by its path in the assets folder, wherever that folder is: a file
        // address on the desktop, "assets/..." beside the page in the browser build.
        seen = platform::GetUrlOpener().Opened();
        cursor = &openedCursor_;
        wanted = a[k + 1];
        std::error_code ec;
        std::string file = "file://" + std::filesystem::weakly_canonical(
                                           std::filesystem::path(options_.assets) / wanted, ec)
                                           .string();
        matches = [&, file](size_t i) {
            return seen[i] == wanted || seen[i] == file || seen[i] == "assets/" + wanted;
        };
    } else {
        for (auto& e : platform::GetAnalytics().recorder.Events())
            seen.push_back(e.service + " " + e.name);
        cursor = &eventCursor_;
        wanted = a[k + 1] + " " + a[k + 2];
        matches = [&](size_t i) { return seen[i] == wanted; };
    }
    size_t from = std::min(*cursor > dropped ? *cursor - dropped : 0, seen.size());
    for (size_t i = from; i < seen.size(); ++i) {
        if (!matches(i)) continue;
        if (negated) {
            failure = "expected no " + what + " " + wanted + ", saw one";
            return false;
        }
        *cursor = dropped + i + 1;
        return true;
    }
    if (negated) return true;
    failure = "expected " + what + " " + wanted + ", saw " + Describe(seen, from);
    return false;
}

}  // namespace harness
