// The play-script runner: drives a Session headless at 60 frames per second of simulated time and
// checks every expectation. Exit codes: 0 every expectation held, 1 one failed, 2 the script is
// malformed (nothing ran) or the game could not be started (no assets, no build list).
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/harness/script.h"
#include "app/harness/session.h"
#include "app/harness/shots.h"

namespace harness {

inline constexpr float kFrameTime = 1.0f / 60;

class ScriptRunner {
public:
    explicit ScriptRunner(SessionOptions options);
    ~ScriptRunner();

    // Parses and runs the script; reports the failing line and what was seen to `out`.
    int Run(std::string_view scriptText, std::ostream& out);
    // Runs more lines in the session a Run started, where it left off (no `start`).
    int Continue(std::string_view scriptText, std::ostream& out);
    // The live session after Run (for a screenshot of the last frame); null before start.
    Session* session() { return session_.get(); }
    // The slowest frame so far (wall-clock seconds) and the frames run, for the monkey.
    double SlowestFrameSeconds() const { return slowestFrame_; }
    long FramesRun() const { return framesRun_; }
    // Runs n frames of the live session (after start), as `frames N` does.
    void StepFrames(int n) { Frames(n); }
    // What draws the pictures of `shot` lines (a front end's); without one they take none.
    void SetCamera(ShotCamera camera);
    // Called after every frame the script runs, with the world it stepped; `fresh` on the first
    // frame of a run (`start`, `relaunch`: the world before it has gone). A front end that shows
    // the run draws the frame there.
    using FrameWatcher = std::function<void(engine::World& world, bool fresh)>;
    void SetFrameWatcher(FrameWatcher watcher) { watcher_ = std::move(watcher); }

private:
    friend const std::vector<Command>& Commands();
    // The commands' steps, one per kind of line (see the table in commands.cpp).
    bool Start(const ScriptLine& line, std::string& failure);  // start, relaunch
    bool SetStore(const ScriptLine& line, std::string& failure);
    bool Tap(const ScriptLine& line, std::string& failure);    // tap, tap-at
    bool Press(const ScriptLine& line, std::string& failure);  // press, move
    bool Release(const ScriptLine& line, std::string& failure);
    bool Swipe(const ScriptLine& line, std::string& failure);
    bool Turn(const ScriptLine& line, std::string& failure);
    bool Axis(const ScriptLine& line, std::string& failure);
    bool Key(const ScriptLine& line, std::string& failure);
    // undo, redo: the player's keys, then frames until the level's history has done it.
    bool Undo(const ScriptLine& line, std::string& failure);
    bool Click(const ScriptLine& line, std::string& failure);
    // The scene fader's way to a scene, as a menu button takes it; frames run until the scene
    // has run its second step.
    bool Load(const ScriptLine& line, std::string& failure);
    bool Wait(const ScriptLine& line, std::string& failure);  // wait, frames
    // The local ad network's settings and its playing video (ads_commands.cpp).
    bool Ads(const ScriptLine& line, std::string& failure);
    bool ExpectScene(const ScriptLine& line, std::string& failure);
    bool ExpectPosition(const ScriptLine& line, std::string& failure);
    bool ExpectStore(const ScriptLine& line, std::string& failure);
    bool ExpectActive(const ScriptLine& line, std::string& failure);
    bool ExpectSeen(const ScriptLine& line, std::string& failure);  // log, sound, event, opened
    // Pictures of frames, and a move's answer found in them (shot_commands.cpp).
    bool Shot(const ScriptLine& line, std::string& failure);
    bool ExpectShot(const ScriptLine& line, std::string& failure);

    int RunParsed(const ParsedScript& script, std::ostream& out);
    // A line that feeds the game the player's input (a pointer, a key, the axes, a button).
    static bool IsInput(const Command& c);
    bool Launch(std::string& failure);
    void Frames(int n);
    bool ScreenPointOf(const std::string& path, engine::Vec2& out, std::string& failure);
    bool TargetPoint(const ScriptLine& line, size_t from, engine::Vec2& out, std::string& failure);
    engine::Vec2 WorldToScreen(engine::Vec2 world);

    SessionOptions options_;
    std::unique_ptr<Session> session_;
    long scenesLoaded_ = 0;  // scene loads in this session, the start-up scene's included
    std::map<std::string, int> presetStore_;
    // How far each kind of expectation has read: the next match is searched from here.
    size_t logCursor_ = 0, soundCursor_ = 0, eventCursor_ = 0, openedCursor_ = 0;
    bool cannotRun_ = false;
    ShotCamera camera_;
    FrameWatcher watcher_;
    bool freshRun_ = false;  // no frame of this run has been watched yet
    std::map<std::string, TakenShot> shots_;
    long lastInputEnd_ = -1;  // framesRun_ when the last line of input ended
    double slowestFrame_ = 0;
    long framesRun_ = 0;
};

}  // namespace harness
