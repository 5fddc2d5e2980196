// The play-script commands that take pictures of frames and compare them: a refused move's
// answer is checked on the pixels the player sees, not only on the objects that draw it.
#include <cstdlib>
#include <filesystem>

#include "app/harness/runner.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/core/feedback.h"

namespace harness {

namespace {

// A channel apart by more than this is a pixel that differs (the software renderer is exact;
// the margin keeps a blend's rounding from counting).
constexpr int kChannelMargin = 8;
// Fewer differing pixels than this is no answer a player sees at 540 x 960 (a 6 x 6 speck).
constexpr long kFewestPixels = 36;
// A move's answer counts when it is on screen this soon after the move: the picture is taken at
// most this many frames after the last line of input ended, and the answer in it is no older.
constexpr long kLatestFrames = 6;
constexpr float kLatestAnswer = kLatestFrames * kFrameTime;

bool PixelDiffers(const Frame& a, const Frame& b, size_t i) {
    for (size_t c = 0; c < 3; ++c)
        if (std::abs(int(a.rgba[i * 4 + c]) - int(b.rgba[i * 4 + c])) > kChannelMargin) return true;
    return false;
}

// Every object at `path`: several roots may share a name (one mark for each shaken piece).
void ObjectsAt(engine::Object& o, const std::string& path, std::vector<engine::Object*>& out) {
    if (o.IsDestroyed()) return;
    if (o.ActiveSelf() && o.Path() == path) out.push_back(&o);
    for (engine::Object* child : o.Children()) ObjectsAt(*child, path, out);
}

}  // namespace

void ScriptRunner::SetCamera(ShotCamera camera) { camera_ = std::move(camera); }

bool ScriptRunner::Shot(const ScriptLine& line, std::string& failure) {
    const std::string& name = line.args[1];
    if (!camera_.Ready()) return true;  // nothing draws here: see shots.h
    engine::World& world = session_->world();
    TakenShot shot;
    shot.framesAfterInput = lastInputEnd_ < 0 ? -1 : framesRun_ - lastInputEnd_;
    for (const game::FeedbackMark* mark : world.FindObjectsOfType<game::FeedbackMark>())
        if (shot.answerAge < 0 || mark->age < shot.answerAge) shot.answerAge = mark->age;
    if (!camera_.draw(world, camera_.width, camera_.height, shot.frame, failure)) return false;
    if (line.args.size() == 4) {
        // The same frame without the marks: what the board alone shows.
        shot.without = line.args[3];
        std::vector<engine::Object*> marks;
        for (const auto& root : world.Roots()) ObjectsAt(*root, shot.without, marks);
        for (engine::Object* m : marks) m->SetActive(false);
        bool drawn = camera_.draw(world, camera_.width, camera_.height, shot.bare, failure);
        for (engine::Object* m : marks) m->SetActive(true);
        if (!drawn) return false;
        shot.hasBare = true;
    }
    if (!camera_.folder.empty()) {
        std::filesystem::path file = std::filesystem::path(camera_.folder) / (name + ".png");
        if (!camera_.save(shot.frame, file.string(), failure)) {
            cannotRun_ = true;
            return false;
        }
    }
    shots_[name] = std::move(shot);
    return true;
}

bool ScriptRunner::ExpectShot(const ScriptLine& line, std::string& failure) {
    if (!camera_.Ready()) return true;  // no pictures were taken
    const std::string &name = line.args[2], &earlier = line.args[5];
    auto after = shots_.find(name), before = shots_.find(earlier);
    if (after == shots_.end() || before == shots_.end()) {
        failure = "no shot named " + (after == shots_.end() ? name : earlier) + " was taken";
        return false;
    }
    const TakenShot& a = after->second;
    const TakenShot& b = before->second;
    // An answer to a move counts only if the player sees it at once.
    if (a.hasBare && (a.framesAfterInput < 0 || a.framesAfterInput > kLatestFrames)) {
        failure = name + " was taken " + std::to_string(a.framesAfterInput) +
                  " frames after the last line of input, more than " +
                  std::to_string(kLatestFrames) + " (0.1 s)";
        return false;
    }
    if (a.hasBare && (a.answerAge < 0 || a.answerAge > kLatestAnswer + 1e-4f)) {
        failure = a.answerAge < 0 ? "no answer to a move shows in " + name
                                  : "the answer in " + name + " is " + std::to_string(a.answerAge) +
                                        " s old, over 0.1 s";
        return false;
    }
    const size_t pixels = static_cast<size_t>(a.frame.width) * a.frame.height;
    long marked = 0, changed = 0;
    for (size_t i = 0; i < pixels; ++i) {
        // Where the marks show (the whole frame when the shot left none out).
        if (a.hasBare && !PixelDiffers(a.frame, a.bare, i)) continue;
        ++marked;
        if (PixelDiffers(a.frame, b.frame, i)) ++changed;
    }
    if (a.hasBare && marked < kFewestPixels) {
        failure = "nothing at " + a.without + " shows in " + name + " (" + std::to_string(marked) +
                  " pixels)";
        return false;
    }
    if (changed < kFewestPixels) {
        failure = name + " differs from " + earlier + " in " + std::to_string(changed) + " pixels" +
                  (a.hasBare ? " where " + a.without + " shows" : "") + ", fewer than " +
                  std::to_string(kFewestPixels);
        return false;
    }
    return true;
}

}  // namespace harness
