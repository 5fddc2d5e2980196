#include "game/menus/year_summary.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "menu_world.h"

namespace game {
namespace {

using testing::GameWorld;

struct Year {
    YearSummary* summary = nullptr;
    std::vector<engine::Image*> tiles;
    std::vector<engine::Text*> seasons;
    engine::Text* total = nullptr;
};

Year Open(GameWorld& g) {
    Year y;
    g.Load("MainScene", [&](engine::World& w) {
        engine::Object* ui = testing::AddMenuBase(w);
        y.summary = ui->AddComponent<YearSummary>();
        for (int n = 1; n <= 100; ++n) {
            auto* tile = testing::AddWidget(w, std::to_string(n), ui, {0, 0}, {80, 80})
                             ->GetComponent<engine::Image>();
            tile->sprite = "authored";
            tile->color = {0, 0.6f, 0.4f, 1};
            y.tiles.push_back(tile);
        }
        for (int s = 0; s < 4; ++s)
            y.seasons.push_back(w.NewObject("Counts", ui)->AddComponent<engine::Text>());
        y.total = w.NewObject("Total", ui)->AddComponent<engine::Text>();
        y.summary->tiles = y.tiles;
        y.summary->passedSprite = "passed";
        y.summary->skippedSprite = "open";
        y.summary->seasonTexts = y.seasons;
        y.summary->totalText = y.total;
    });
    g.Frame();
    return y;
}

TEST(YearSummary, AWholeYearWithSkipsShowsEachLevelAndEachSeasonsCount) {
    GameWorld g;
    g.world.store().SetInt("LevelReached", 101);
    for (int n : {3, 30, 31, 100}) g.world.store().SetInt("SkippedLevel" + std::to_string(n), 1);
    // A mark cleared by a later completion counts as passed.
    g.world.store().SetInt("SkippedLevel60", 0);
    Year y = Open(g);
    for (int n : {1, 60, 99}) {
        EXPECT_EQ(y.tiles[n - 1]->sprite, "passed") << n;
        EXPECT_EQ(y.tiles[n - 1]->color, (engine::Color{0, 0.6f, 0.4f, 1})) << n;
    }
    for (int n : {3, 30, 31, 100}) {
        EXPECT_EQ(y.tiles[n - 1]->sprite, "open") << n;
        EXPECT_EQ(y.tiles[n - 1]->color, (engine::Color{1, 1, 1, 1})) << n;
    }
    EXPECT_EQ(y.seasons[0]->text, "24 passed \u00B7 1 skipped");
    EXPECT_EQ(y.seasons[1]->text, "23 passed \u00B7 2 skipped");
    EXPECT_EQ(y.seasons[2]->text, "25 passed");
    EXPECT_EQ(y.seasons[3]->text, "24 passed \u00B7 1 skipped");
    EXPECT_EQ(y.total->text, "100 levels: 96 passed \u00B7 4 skipped");
    bool logged = false;
    for (auto& l : engine::GetLog().Lines()) logged |= l.text == "Year: 96 passed, 4 skipped";
    EXPECT_TRUE(logged);
}

TEST(YearSummary, LevelsNotReachedStayOpenAndFaint) {
    struct Case {
        int reached;  // -1: absent
        const char* spring;
        const char* total;
    } cases[] = {{-1, "none yet", "100 levels: none yet"},
                 {27, "25 passed", "100 levels: 26 passed"},
                 {101, "25 passed", "All 100 levels passed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reached);
        GameWorld g;
        if (c.reached >= 0) g.world.store().SetInt("LevelReached", c.reached);
        Year y = Open(g);
        EXPECT_EQ(y.seasons[0]->text, c.spring);
        EXPECT_EQ(y.total->text, c.total);
        int reached = c.reached < 0 ? 1 : c.reached;
        for (int n = 1; n <= 100; ++n) {
            EXPECT_EQ(y.tiles[n - 1]->sprite, n < reached ? "passed" : "open") << n;
            if (n >= reached) {
                EXPECT_LT(y.tiles[n - 1]->color.a, 1) << n;
            }
        }
    }
}

}  // namespace
}  // namespace game
