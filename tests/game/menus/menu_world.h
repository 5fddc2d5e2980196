// Menu scenes built in code: a canvas in reference units (the test screen is the reference size,
// so a canvas unit is a pixel), the menus' scene names in the build, and taps on widgets.
#pragma once

#include <string>

#include "engine/fader.h"
#include "engine/shapes.h"
#include "engine/ui.h"
#include "tests/game/game_world.h"

namespace game::testing {

// A point, for expectations (a braced point would split a macro's arguments).
inline engine::Vec2 V(float x, float y) { return {x, y}; }

inline void AddMenuScenes(GameWorld& g) {
    auto build = g.world.BuildList();
    for (const char* s : {"Levels", "LevelsSpring", "LevelsSummer", "LevelsFall", "LevelsWinter",
                          "SeasonCompleteSpring"})
        build.push_back(s);
    g.world.SetBuildList(build);
    for (const auto& s : build) g.scenes.scenes.emplace(s, [](engine::World&) {});
}

// A camera, the named sounds, a fader and a canvas root "UI"; returns the canvas object.
inline engine::Object* AddMenuBase(engine::World& w, bool audio = true) {
    AddCamera(w);
    engine::Object* ui = w.NewObject("UI");
    ui->AddComponent<engine::Canvas>();
    ui->AddComponent<engine::SceneFader>();
    if (audio) AddAudio(w, ui);
    return ui;
}

// A widget with a rectangle, a picture and (when `tappable`) a box shape over its rectangle.
inline engine::Object* AddWidget(engine::World& w, const std::string& name, engine::Object* parent,
                                 engine::Vec2 at, engine::Vec2 size, bool tappable = false) {
    engine::Object* o = w.NewObject(name, parent);
    o->SetLocalPosition(at);
    o->AddComponent<engine::UIRect>()->size = size;
    o->AddComponent<engine::Image>();
    if (tappable) o->AddComponent<engine::BoxShape>()->size = size;
    return o;
}

inline std::string Picture(engine::Object* o) { return o->GetComponent<engine::Image>()->sprite; }

// A press on a widget's centre in one frame, released in the next.
inline void TapWidget(GameWorld& g, engine::Object* o) {
    auto* rect = o->GetComponent<engine::UIRect>();
    engine::Vec2 screen = rect->GetCanvas()->CanvasToScreen(rect->WorldCenter());
    g.world.input().PressPointer(screen);
    g.Frame();
    g.world.input().ReleasePointer(screen);
    g.Frame();
}

inline void TapCanvasPoint(GameWorld& g, engine::Object* canvasObject, engine::Vec2 p) {
    engine::Vec2 screen = canvasObject->GetComponent<engine::Canvas>()->CanvasToScreen(p);
    g.world.input().PressPointer(screen);
    g.Frame();
    g.world.input().ReleasePointer(screen);
    g.Frame();
}

}  // namespace game::testing
