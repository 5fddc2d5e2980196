#include "app/harness/runner.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/audio/audio.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/shapes.h"
#include "engine/ui.h"
#include "platform/analytics.h"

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

// The parser has checked every number's shape and range; these only convert.
float Num(const std::string& s) { return static_cast<float>(std::strtod(s.c_str(), nullptr)); }
int Int(const std::string& s) { return static_cast<int>(std::strtoll(s.c_str(), nullptr, 10)); }

}  // namespace

ScriptRunner::ScriptRunner(SessionOptions options) : options_(std::move(options)) {}
ScriptRunner::~ScriptRunner() = default;

int ScriptRunner::Run(std::string_view scriptText, std::ostream& out) {
    ParsedScript script = ParseScript(scriptText);
    if (!script.Ok()) {
        out << "line " << script.errorLine << ": " << script.error << "\n";
        return 2;
    }
    engine::GetLog().Clear();
    logCursor_ = engine::GetLog().Dropped();
    eventCursor_ = platform::GetAnalytics().recorder.Events().size();
    for (const ScriptLine& line : script.lines) {
        std::string failure;
        if (!Execute(line, failure)) {
            out << "line " << line.number << ": " << line.text << "\n  " << failure << "\n";
            const auto& log = engine::GetLog().Lines();
            size_t from = log.size() > 15 ? log.size() - 15 : 0;
            if (from < log.size()) out << "  last log lines:\n";
            for (size_t i = from; i < log.size(); ++i)
                out << "    [" << engine::LevelName(log[i].level) << "] " << log[i].text << "\n";
            return 1;
        }
    }
    return 0;
}

bool ScriptRunner::Launch(std::string& failure) {
    session_.reset();  // a relaunch ends the old run first: its scene ends, its store is closed
    session_ = std::make_unique<Session>(options_);
    std::string error;
    if (!session_->Prepare(error)) {
        failure = error;
        return false;
    }
    for (auto& [key, value] : presetStore_) session_->world().store().SetInt(key, value);
    presetStore_.clear();
    soundCursor_ = 0;
    if (!session_->Start(error)) {
        failure = error;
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
        session_->world().Step(kFrameTime);
        session_->world().mixer().Advance(kSamplesPerFrame);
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

bool ScriptRunner::Execute(const ScriptLine& line, std::string& failure) {
    const auto& a = line.args;
    const std::string& c = a[0];
    if (c == "set") {
        int value = Int(a[3]);
        if (session_)
            session_->world().store().SetInt(a[2], value);
        else
            presetStore_[a[2]] = value;
        return true;
    }
    if (c == "start" || c == "relaunch") return Launch(failure);

    engine::World& world = session_->world();
    engine::Input& input = world.input();
    if (c == "tap" || c == "tap-at") {
        Vec2 p;
        if (c == "tap") {
            if (!ScreenPointOf(a[1], p, failure)) return false;
        } else {
            p = WorldToScreen({Num(a[1]), Num(a[2])});
        }
        input.PressPointer(p);
        Frames(1);
        input.ReleasePointer(p);
        Frames(1);
        return true;
    }
    if (c == "press" || c == "move") {
        Vec2 p;
        if (!TargetPoint(line, 1, p, failure)) return false;
        if (c == "press")
            input.PressPointer(p);
        else
            input.MovePointer(p);
        Frames(1);
        return true;
    }
    if (c == "release") {
        input.ReleasePointer(input.PointerPosition());
        Frames(1);
        return true;
    }
    if (c == "swipe") {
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
    if (c == "turn") return Turn(line, failure);
    if (c == "axis") {
        input.SetAxis("Horizontal", Num(a[1]));
        input.SetAxis("Vertical", Num(a[2]));
        Frames(1);
        return true;
    }
    if (c == "click") {
        engine::Object* o = world.FindPath(a[1]);
        if (!o) {
            failure = "no object at " + a[1];
            return false;
        }
        auto* button = o->GetComponent<engine::Button>();
        if (!button) {
            failure = a[1] + " has no Button";
            return false;
        }
        if (!o->ActiveInHierarchy()) {
            failure = a[1] + " is hidden: a player could not click it";
            return false;
        }
        button->Press();
        Frames(1);
        return true;
    }
    if (c == "wait") {
        Frames(static_cast<int>(std::ceil(std::strtod(a[1].c_str(), nullptr) * 60 - 1e-6)));
        return true;
    }
    if (c == "frames") {
        Frames(Int(a[1]));
        return true;
    }
    // expect ...
    bool negated = a[1] == "no";
    const std::string& what = a[negated ? 2 : 1];
    if (what == "scene") {
        if (world.ActiveScene().name == a[2]) return true;
        failure = "expected scene " + a[2] + ", saw " + world.ActiveScene().name;
        return false;
    }
    if (what == "store") {
        engine::SettingsStore& store = world.store();
        bool absent = a[3] == "absent";
        if (absent ? !store.HasKey(a[2]) : store.HasKey(a[2]) && store.GetInt(a[2]) == Int(a[3]))
            return true;
        failure = "expected " + a[2] + " = " + a[3] + ", saw " +
                  (store.HasKey(a[2]) ? std::to_string(store.GetInt(a[2])) : "absent");
        return false;
    }
    if (what == "active") {
        engine::Object* o = world.FindPath(a[2]);
        if (!o) {
            failure = "no object at " + a[2];
            return false;
        }
        bool want = a[3] == "true";
        if (o->ActiveInHierarchy() == want) return true;
        failure = a[2] + (want ? " is hidden" : " is shown");
        return false;
    }
    return ExpectSeen(line, failure);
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
// around the centre in steps of at most 10°, a frame each, then lets go.
bool ScriptRunner::Turn(const ScriptLine& line, std::string& failure) {
    engine::World& world = session_->world();
    engine::Object* o = world.FindPath(line.args[1]);
    if (!o) {
        failure = "no object at " + line.args[1];
        return false;
    }
    float degrees = Num(line.args[2]);
    Vec2 centre = o->Position().xy();
    Vec2 up = o->Up().xy();
    float reach = Reach(*o);
    auto* shape = o->GetComponent<engine::Shape2D>();
    Vec2 grip = centre + up * (reach * 0.6f);
    // A hand drawn off its pivot: walk in along its length until the press is inside it.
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
