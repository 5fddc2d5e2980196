/*
 * Runs the menu's buttons and panels. Start gathers what a component needs, such as its object's
 * name, the scene's build index, stored progress or the audio manager, and the action methods work
 * from those values later. Scene changes end in FadeOrLoad with a scene name, while the panel
 * actions switch an object on or off. RestartButton has no action to call: it polls the pointer in
 * Update.
 */
#include "game/menus/navigation.h"

#include "engine/fader.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/settings.h"
#include "engine/shapes.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/progress.h"
#include "game/core/shapes.h"
#include "game/menus/season_buttons.h"

namespace game {

namespace {

// A null manager means a search of the world on this call; if none is found, the click is simply
// silent.
void Click(engine::World& world, AudioManager* audio) {
    if (!audio) audio = world.FindObjectOfType<AudioManager>();
    if (audio) audio->Play("ButtonClick");
}

// A level number read from an object's name; 0 when it is not one.
int LevelNumberOf(const std::string& name) {
    // Nine digits at most keep std::stoi within a 32-bit int, and the digit check below keeps it
    // from throwing on a name such as "Back".
    if (name.empty() || name.size() > 9) return 0;
    for (char c : name)
        if (c < '0' || c > '9') return 0;
    return std::stoi(name);
}

}  // namespace

void LevelSelector::Start() {
    int reached = progress::ClampLevelReached(
        world().store().GetInt(progress::kLevelReached, progress::kLevelReachedForMenus));
    // With 3 reached, indexes 0 to 2 keep their state and index 3 (level 4) onwards is disabled. A
    // null entry is skipped but still takes up its level number, so the order of the list matters.
    for (size_t i = 0; i < levelButtons.size(); ++i)
        if (levelButtons[i] && static_cast<int>(i) + 1 > reached)
            levelButtons[i]->interactable = false;
}

void LevelSelector::Select(const std::string& levelName) {
    FadeOrLoad(world(), fader, levelName);
    Click(world(), nullptr);  // looked up at the moment of the call
}

void LevelButton::Start() {
    // 1.
    button = GetComponent<engine::Button>();
    text = gameObject()->GetComponentInChildren<engine::Text>(true);
    // 2.
    buttonName = gameObject()->Name();
    if (text) text->text = buttonName;
    // 3.
    int n = LevelNumberOf(buttonName);
    // 4.
    engine::SettingsStore& store = world().store();
    // With 12 reached, the button named "12" keeps its state and "13" is disabled. Nothing here
    // enables a button that the scene has disabled.
    int r = progress::ClampLevelReached(
        store.GetInt(progress::kLevelReached, progress::kLevelReachedForMenus));
    int p = store.GetInt(progress::kLevelPassed, 0);
    // 5.
    if (passIcon) passIcon->SetActive(p == 1);
    // 6. A name that is not a level number opens nothing.
    if (button && (r < n || n == 0)) button->interactable = false;
}

void LevelButton::OpenLevel(const std::string& /*levelName*/) {
    // Start fills buttonName, so it has to run first; an object named "7" then leads to "Level7".
    FadeOrLoad(world(), sceneFader, "Level" + buttonName);
}

void OpenLevel::Start() {
    sceneFader = world().FindObjectOfType<engine::SceneFader>();
    // The build index serves as the level number: scene 7 gives next 8 and previous 6.
    int index = world().ActiveScene().buildIndex;
    nextLevel = index + 1;
    prevLevel = index - 1;
}

void OpenLevel::NextLevel() {
    std::string next = progress::LevelScene(nextLevel);
    // Past the last level built there is no scene to go to: back to the season map.
    if (world().SceneIndex(next) < 0) next = "Levels";
    FadeOrLoad(world(), sceneFader, next);
}

void OpenLevel::PrevLevel() {
    // The first level has 0 before it, which is no level, so going back from there opens the
    // season map.
    FadeOrLoad(world(), sceneFader, prevLevel == 0 ? "Levels" : progress::LevelScene(prevLevel));
}

// No progress is read here, unlike in LevelButton, so the button's enabled state is left as the
// scene set it.
void OpenLevelButton::Start() {
    level = gameObject()->Name();
    text = gameObject()->GetComponentInChildren<engine::Text>(true);
    if (text) text->text = level;
}

void OpenLevelButton::LoadLevel() { FadeOrLoad(world(), sceneFader, "Level" + level); }

void OpenScene::Start() {
    sceneFader = world().FindObjectOfType<engine::SceneFader>();
    audioManager = world().FindObjectOfType<AudioManager>();
}

void OpenScene::Scene(const std::string& name) {
    if (audioManager) audioManager->Play("ButtonClick");
    FadeOrLoad(world(), sceneFader, name);
}

void ClosePanel::Start() { audioManager = world().FindObjectOfType<AudioManager>(); }

void ClosePanel::CloseToPanel() {
    // Without a panel the click still plays.
    if (panel) panel->SetActive(false);
    if (audioManager) audioManager->Play("ButtonClick");
}

void OpenPanel::Start() { audioManager = world().FindObjectOfType<AudioManager>(); }

void OpenPanel::OpenToPanel() {
    if (panel) panel->SetActive(true);
    if (audioManager) audioManager->Play("ButtonClick");
}

void RestartButton::Start() { col2D = GetComponent<engine::Shape2D>(); }

void RestartButton::Update() {
    engine::Vec2 p = PointerWorldPoint(col2D);
    mouseInWorld = {p.x, p.y, 0};
    // The shape is asked only once the pointer is down, and a press outside it leaves the store
    // alone. A hit removes every stored key, the reached level included.
    if (world().input().PointerDown() && col2D && col2D->OverlapPoint(p)) {
        world().store().DeleteAll();
        engine::GetLog().Info("All stored settings deleted");
    }
}

}  // namespace game
