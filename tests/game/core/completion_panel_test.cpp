// The completion panel: it says which level was solved and where it stands in its season, and it
// enters with a short fade and scale each time it is shown.
#include <gtest/gtest.h>

#include "engine/ui.h"
#include "game/core/level_label.h"
#include "game/core/pop_in.h"
#include "game/core/progress.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

struct LabelCase {
    int level;
    const char* heading;
    const char* panel;
};

TEST(LevelLabels, HeadingAndPanelName_TheLevelAndItsPlaceInTheSeason) {
    const LabelCase cases[] = {
        {3, "Level 3", "Level 3 \u00B7 Spring 3/25"},
        {25, "Level 25", "Level 25 \u00B7 Spring 25/25"},
        {26, "Level 26", "Level 26 \u00B7 Summer 1/25"},
        {100, "Level 100", "Level 100 \u00B7 Winter 25/25"},
    };
    for (const LabelCase& c : cases) {
        GameWorld g;
        engine::Text *heading = nullptr, *panel = nullptr;
        g.Load(progress::LevelScene(c.level), [&](engine::World& w) {
            engine::Object* h = w.NewObject("Heading");
            heading = h->AddComponent<engine::Text>();
            h->AddComponent<LevelLabel>();
            engine::Object* p = w.NewObject("Level");
            panel = p->AddComponent<engine::Text>();
            p->AddComponent<LevelLabel>()->showSeason = true;
        });
        g.Frame();
        EXPECT_EQ(heading->text, c.heading);
        EXPECT_EQ(panel->text, c.panel);
    }
}

TEST(LevelLabels, AScenePastTheLevelsNamesNoSeason) {
    GameWorld g;
    engine::Text* text = nullptr;
    g.Load("MainScene", [&](engine::World& w) {
        engine::Object* o = w.NewObject("Level");
        text = o->AddComponent<engine::Text>();
        o->AddComponent<LevelLabel>()->showSeason = true;
    });
    g.Frame();
    EXPECT_EQ(text->text, "Level 101");
}

TEST(PopIn, EntersFromClearAndSmallToItsOwnLookEachTimeItIsShown) {
    GameWorld g;
    engine::Object *panel = nullptr, *title = nullptr;
    g.Load("Level1", [&](engine::World& w) {
        panel = w.NewObject("Panel");
        panel->SetLocalScale({2, 2, 1});
        panel->AddComponent<engine::Image>()->color = {1, 1, 1, 0.8f};
        title = w.NewObject("Title", panel);
        title->AddComponent<engine::Text>()->color = {0, 0, 0, 1};
        panel->AddComponent<PopIn>();
    });
    auto* image = panel->GetComponent<engine::Image>();
    auto* text = title->GetComponent<engine::Text>();
    g.Frames(30);  // well past its entrance: the authored look
    EXPECT_FLOAT_EQ(image->color.a, 0.8f);
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 2);

    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_FLOAT_EQ(image->color.a, 0);
    EXPECT_FLOAT_EQ(text->color.a, 0);
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 2 * 0.85f);
    g.Frames(6);  // 0.1 s in: on its way, more than half there (it eases out)
    EXPECT_GT(image->color.a, 0.4f);
    EXPECT_LT(image->color.a, 0.8f);
    EXPECT_GT(panel->LocalScale().x, 2 * 0.85f);
    EXPECT_LT(panel->LocalScale().x, 2);
    g.Frames(10);  // past a quarter of a second
    EXPECT_FLOAT_EQ(image->color.a, 0.8f);
    EXPECT_FLOAT_EQ(text->color.a, 1);
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 2);
    EXPECT_FLOAT_EQ(panel->LocalScale().y, 2);
}

}  // namespace
}  // namespace game
