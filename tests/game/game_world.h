// A small game world for unit tests: scenes built in code under the real scene names, so the level
// controller sees its build index, plus helpers for frames, taps and what was heard and reported.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/camera.h"
#include "engine/fader.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "platform/analytics.h"
#include "tests/support/code_scenes.h"

namespace game::testing {

inline const std::vector<std::string> kSoundNames = {
    "ButtonClick", "ClockTick", "Complete", "Curtain", "Dot", "SeasonComplete", "Swipe", "Wrong"};

// A short clip per name; the mixer records plays by clip name.
inline const engine::AudioClip* TestClip(const std::string& name) {
    static std::map<std::string, std::unique_ptr<engine::AudioClip>> clips;
    auto& c = clips[name];
    if (!c) c.reset(new engine::AudioClip{name, engine::ToSamples(std::vector<float>(4410, 0.1f))});
    return c.get();
}

using CodeScenes = enginetest::CodeScenes;

class GameWorld {
public:
    GameWorld() {
        std::vector<std::string> build{"Start"};
        for (int i = 1; i <= 100; ++i) build.push_back("Level" + std::to_string(i));
        build.push_back("MainScene");
        world.SetBuildList(build);
        world.SetSceneProvider(&scenes);
        engine::GetLog().Clear();
        platform::GetAnalytics().recorder.Clear();
    }
    engine::World world;
    CodeScenes scenes;

    // Builds `name` from `build` and loads it now (its first step runs); Frame() runs the second.
    void Load(const std::string& name, std::function<void(engine::World&)> build) {
        scenes.scenes[name] = std::move(build);
        world.LoadSceneNow(name);
    }
    void Frame(float dt = 1.0f / 60) { world.Step(dt); }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    // A press in one frame at a world point, released in the next.
    void TapAt(engine::Vec2 worldPoint) {
        engine::Vec2 screen = world.MainCamera()->WorldToScreenPoint(worldPoint);
        world.input().PressPointer(screen);
        Frame();
        world.input().ReleasePointer(screen);
        Frame();
    }

    // From now on the mixer's record tells the two ways a Part plays a sound apart: a source's own
    // playback (`Play`) is recorded as "Name:Play", a one-shot (`PlayOneShoted`) as "Name".
    static void TellPlayFromOneShot() {
        for (Sound& s : AudioManager::instance->sounds)
            if (s.source) s.source->clip = TestClip(s.name + ":Play");
    }

    int Store(const std::string& key, int absent = -1) { return world.store().GetInt(key, absent); }
    int Played(const std::string& clip) {
        int n = 0;
        for (auto& p : world.mixer().Played()) n += p == clip;
        return n;
    }
    static int LogCount(const std::string& text) {
        int n = 0;
        for (auto& l : engine::GetLog().Lines()) n += l.text == text;
        return n;
    }
    static std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (auto& e : platform::GetAnalytics().recorder.Events())
            out.push_back(e.service + " " + e.name);
        return out;
    }
};

// The pieces every level scene holds: a camera, the controller and the named sounds.
inline engine::Object* AddCamera(engine::World& w) {
    engine::Object* cam = w.NewObject("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>()->orthographicSize = 9.6f;
    return cam;
}

inline AudioManager* AddAudio(engine::World& w, engine::Object* parent = nullptr,
                              const std::vector<std::string>& names = kSoundNames) {
    engine::Object* o = w.NewObject("Audio", parent);
    auto* audio = o->AddComponent<AudioManager>();
    for (auto& n : names) audio->sounds.push_back({n, TestClip(n), nullptr, 1, 1, false});
    return audio;
}

struct LevelParts {
    bool panel = true;
    bool backdrop = true;
    engine::Vec2 backdropAt{0, 20};
    bool fader = false;
};

inline void AddLevelChrome(engine::World& w, LevelParts parts = {}) {
    AddCamera(w);
    engine::Object* chrome = w.NewObject("Chrome");
    auto* gm = chrome->AddComponent<GameManager>();
    if (parts.fader) gm->sceneFader = chrome->AddComponent<engine::SceneFader>();
    AddAudio(w, chrome);
    if (parts.panel) {
        engine::Object* panel = w.NewObject("CompletePanel", chrome);
        panel->SetTag("CompletePanel");
    }
    if (parts.backdrop) {
        engine::Object* back = w.NewObject("Backdrop", chrome);
        back->SetLocalPosition(parts.backdropAt);
        back->AddComponent<CompleteBackground>();
    }
}

}  // namespace game::testing
