/*
 * Ties name strings to the core component types, their fields and their operations, so scene data
 * can set and call them by name. The strings are a contract with that data: changing one breaks
 * the scenes that use it, while renaming a C++ member only needs its pointer updated here. Some
 * members are left out because the component's own code fills them, as GameManager::Start does
 * with audioManager.
 */
#include "game/register.h"
#include "engine/fader.h"
#include "engine/scene/registry.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/core/first_scene.h"
#include "game/core/fixed_cam.h"
#include "game/core/game_event.h"
#include "game/core/game_manager.h"
#include "game/core/level_label.h"
#include "game/core/pop_in.h"
#include "game/core/save_notice.h"
#include "game/core/scene_event.h"
#include "game/core/season_look.h"
#include "game/core/shortcuts.h"
#include "game/core/so_helper.h"

namespace game {

void RegisterCoreComponents(engine::ComponentRegistry& registry) {
    // Left unset, sceneFader makes LoadNextLevel switch scenes without a fade.
    registry.Register<GameManager>("GameManager")
        .Field("sceneFader", &GameManager::sceneFader)
        .Op("LoadNextLevel", &GameManager::LoadNextLevel)
        .Op("LevelSkipped", &GameManager::LevelSkipped);
    // The timer is a glide speed per second, not a duration.
    registry.Register<CompleteBackground>("CompleteBackground")
        .Field("timer", &CompleteBackground::timer);
    registry.Register<FirstScene>("FirstScene");
    registry.Register<MainMenu>("MainMenu")
        .Field("sceneFader", &MainMenu::sceneFader)
        .Field("levelToLoad", &MainMenu::levelToLoad)
        .Op("Continue", &MainMenu::Continue)
        .Op("ResetAllGame", &MainMenu::ResetAllGame);
    registry.Register<LevelLabel>("LevelLabel").Field("showSeason", &LevelLabel::showSeason);
    registry.Register<PopIn>("PopIn")
        .Field("duration", &PopIn::duration)
        .Field("fromScale", &PopIn::fromScale);
    registry.Register<KeyShortcut>("KeyShortcut")
        .Field("key", &KeyShortcut::key)
        .Field("onKey", &KeyShortcut::onKey)
        .Field("unless", &KeyShortcut::unless);
    registry.Register<QuitConfirm>("QuitConfirm")
        .Op("Show", &QuitConfirm::Show)
        .Op("Hide", &QuitConfirm::Hide)
        .Op("Quit", &QuitConfirm::Quit);
    // When the object has a camera, Awake replaces both values with ones worked out from the
    // screen.
    registry.Register<FixedCam>("FixedCam")
        .Field("width", &FixedCam::width)
        .Field("aspectRatio", &FixedCam::aspectRatio);
    // Its state is the run's, never scene data.
    registry.Register<SOHelper>("SOHelper");
    // Event is given by asset name and made on first use, so a misspelt name loads without error
    // but yields a separate event.
    registry.Register<GameEventListener>("GameEventListener")
        .Field("Event", &GameEventListener::Event)
        .Field("Response", &GameEventListener::Response)
        .Op("OnEventRaised", &GameEventListener::OnEventRaised);
    registry.Register<SceneEvent>("SceneEvent").Field("eventName", &SceneEvent::eventName);
    registry.Register<SaveNotice>("SaveNotice").Field("panel", &SaveNotice::panel);
    registry.RegisterRecord<SeasonStyle>("SeasonStyle")
        .Field("background", &SeasonStyle::background)
        .Picture("backdrop", &SeasonStyle::backdrop)
        .Field("backdropStart", &SeasonStyle::backdropStart)
        .Picture("scenery", &SeasonStyle::scenery)
        .Picture("emblem", &SeasonStyle::emblem)
        .Picture("panel", &SeasonStyle::panel);
    // The season picks an entry of looks by position: level 26 gives (26 - 1) / 25 = 1, the second
    // entry. A list too short for the season leaves the scene as authored.
    registry.Register<SeasonLook>("SeasonLook")
        .Field("season", &SeasonLook::season)
        .Field("looks", &SeasonLook::looks)
        .Field("backdrop", &SeasonLook::backdrop)
        .Field("scenery", &SeasonLook::scenery)
        .Field("emblem", &SeasonLook::emblem)
        .Field("panel", &SeasonLook::panel);
}

}  // namespace game
