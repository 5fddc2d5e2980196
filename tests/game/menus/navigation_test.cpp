#include "game/menus/navigation.h"

#include <gtest/gtest.h>

#include "menu_world.h"

namespace game {
namespace {

using testing::AddWidget;
using testing::GameWorld;

TEST(LevelSelector, LocksTheButtonsPastTheLevelReached) {
    for (int reached : {-1, 3}) {
        SCOPED_TRACE(reached);
        GameWorld g;
        if (reached >= 0) g.world.store().SetInt("LevelReached", reached);
        std::vector<engine::Button*> buttons;
        g.Load("MainScene", [&](engine::World& w) {
            engine::Object* ui = testing::AddMenuBase(w);
            auto* sel = ui->AddComponent<LevelSelector>();
            for (int i = 0; i < 5; ++i)
                buttons.push_back(
                    w.NewObject(std::to_string(i + 1), ui)->AddComponent<engine::Button>());
            sel->levelButtons = buttons;
        });
        g.Frame();
        int open = reached < 0 ? 1 : reached;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(buttons[i]->interactable, i + 1 <= open) << i;
    }
}

TEST(LevelButton, LabelsItselfAndLocksPastTheLevelReached) {
    GameWorld g;
    g.world.store().SetInt("LevelReached", 11);
    LevelButton* b = nullptr;
    engine::Object* pass = nullptr;
    g.Load("MainScene", [&](engine::World& w) {
        engine::Object* ui = testing::AddMenuBase(w);
        engine::Object* o = AddWidget(w, "12", ui, {0, 0}, {200, 200});
        o->AddComponent<engine::Button>();
        w.NewObject("Label", o)->AddComponent<engine::Text>();
        pass = w.NewObject("Pass", o);
        b = o->AddComponent<LevelButton>();
        b->passIcon = pass;
    });
    g.Frame();
    EXPECT_EQ(b->text->text, "12");
    EXPECT_FALSE(b->button->interactable);
    EXPECT_FALSE(pass->ActiveSelf());
}

class Scenes : public ::testing::Test {
protected:
    // A scene at `name` with a fader, the sounds when `audio`, and `add` on its canvas.
    template <class F>
    void Open(const std::string& name, bool audio, F add) {
        testing::AddMenuScenes(g);
        g.Load(name, [&](engine::World& w) { add(w, testing::AddMenuBase(w, audio)); });
        g.Frame();
    }
    std::string After(float seconds = 1.2f) {
        g.Seconds(seconds);
        return g.world.ActiveScene().name;
    }
    GameWorld g;
};

TEST_F(Scenes, PreviousLevelFromTheFirstGoesToTheSeasonMap) {
    OpenLevel* nav = nullptr;
    Open("Level1", true,
         [&](engine::World&, engine::Object* ui) { nav = ui->AddComponent<OpenLevel>(); });
    EXPECT_EQ(nav->prevLevel, 0);
    nav->PrevLevel();
    EXPECT_EQ(After(), "Levels");
}

TEST_F(Scenes, PreviousAndNextLevelWithoutCheckingProgress) {
    OpenLevel* nav = nullptr;
    Open("Level2", true,
         [&](engine::World&, engine::Object* ui) { nav = ui->AddComponent<OpenLevel>(); });
    nav->PrevLevel();
    EXPECT_EQ(After(), "Level1");
    Open("Level40", true,
         [&](engine::World&, engine::Object* ui) { nav = ui->AddComponent<OpenLevel>(); });
    nav->NextLevel();
    EXPECT_EQ(After(), "Level41");
}

TEST_F(Scenes, NextLevelPastTheLastGoesToTheSeasonMap) {
    OpenLevel* nav = nullptr;
    Open("Level100", true,
         [&](engine::World&, engine::Object* ui) { nav = ui->AddComponent<OpenLevel>(); });
    nav->NextLevel();
    EXPECT_EQ(After(), "Levels");
}

TEST_F(Scenes, OpenSceneClicksWhenItCanAndFadesEitherWay) {
    OpenScene* open = nullptr;
    Open("MainScene", false,
         [&](engine::World&, engine::Object* ui) { open = ui->AddComponent<OpenScene>(); });
    open->Scene("Levels");
    EXPECT_EQ(After(), "Levels");
    EXPECT_EQ(g.Played("ButtonClick"), 0);
    Open("Levels", true,
         [&](engine::World&, engine::Object* ui) { open = ui->AddComponent<OpenScene>(); });
    open->Scene("LevelsSpring");
    EXPECT_EQ(g.Played("ButtonClick"), 1);
    EXPECT_EQ(After(), "LevelsSpring");
}

TEST_F(Scenes, PanelsOpenAndCloseWithAClick) {
    ClosePanel* close = nullptr;
    OpenPanel* open = nullptr;
    engine::Object* panel = nullptr;
    Open("MainScene", true, [&](engine::World& w, engine::Object* ui) {
        panel = w.NewObject("Confirm", ui);
        close = ui->AddComponent<ClosePanel>();
        open = ui->AddComponent<OpenPanel>();
        close->panel = open->panel = panel;
    });
    close->CloseToPanel();
    EXPECT_FALSE(panel->ActiveSelf());
    open->OpenToPanel();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(g.Played("ButtonClick"), 2);
}

TEST_F(Scenes, TheResetButtonClearsTheStoreOnAPressInsideIt) {
    engine::Object* reset = nullptr;
    engine::Object* ui = nullptr;
    Open("MainScene", true, [&](engine::World& w, engine::Object* canvas) {
        ui = canvas;
        reset = AddWidget(w, "Reset", canvas, {0, -600}, {300, 120}, true);
        reset->AddComponent<RestartButton>();
    });
    g.world.store().SetInt("LevelReached", 40);
    g.world.store().SetInt("MutedMusic", 1);
    testing::TapCanvasPoint(g, ui, {0, 0});
    EXPECT_EQ(g.Store("LevelReached"), 40);
    testing::TapWidget(g, reset);
    EXPECT_TRUE(g.world.store().Values().empty());
    EXPECT_EQ(GameWorld::LogCount("All stored settings deleted"), 1);
    EXPECT_EQ(g.world.ActiveScene().name, "MainScene");
}

}  // namespace
}  // namespace game
