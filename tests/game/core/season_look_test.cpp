/*
 * Opens small scenes whose camera carries a SeasonLook and checks which season it picks and what
 * it changes on the camera, backdrop, scenery, emblem and panel. The season comes from the level's
 * scene name, from the stored progress or from a fixed number. Looks() supplies both the
 * component's table and the expected values, so a test compares what one frame applied with the
 * row of the wanted season.
 */
#include "game/core/season_look.h"

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

// A look table whose four seasons differ in every part; Spring (0) has no scenery or emblem.
std::vector<SeasonStyle> Looks() {
    std::vector<SeasonStyle> looks(4);
    const char* names[] = {"spring", "summer", "fall", "winter"};
    for (int i = 0; i < 4; ++i) {
        looks[i].background = {0.1f * static_cast<float>(i + 1), 0.5f, 0.5f, 1};
        looks[i].backdrop = std::string("UI/backdrop_") + names[i];
        looks[i].backdropStart = {10.0f * static_cast<float>(i + 1), -5};
        // Spring keeps empty names for scenery, emblem and panel, which covers the case of a
        // season that leaves those parts out.
        if (i > 0) {
            looks[i].scenery = std::string("season/scenery_") + names[i];
            looks[i].emblem = std::string("season/emblem_") + names[i];
            looks[i].panel = std::string("UI/panel_") + names[i];
        }
    }
    return looks;
}

// Plain pointers into the world that Open filled; they are good only while that GameWorld lives
// and its scene stays loaded.
struct Scene {
    SeasonLook* look = nullptr;
    engine::Camera* camera = nullptr;
    engine::SpriteRenderer* backdrop = nullptr;
    engine::SpriteRenderer* scenery = nullptr;
    engine::Image* emblem = nullptr;
    engine::Image* panel = nullptr;
};

Scene Open(GameWorld& g, const std::string& scene, int season) {
    Scene s;
    // Captures s by reference, so the builder has to run before Open returns.
    g.Load(scene, [&](engine::World& w) {
        engine::Object* cam = testing::AddCamera(w);
        s.camera = cam->GetComponent<engine::Camera>();
        engine::Object* back = w.NewObject("Backdrop", cam);
        // The authored position differs from every backdropStart in the table, so an applied look
        // is visible as a move.
        back->SetLocalPosition(engine::Vec2{0, 180});
        s.backdrop = back->AddComponent<engine::SpriteRenderer>();
        s.backdrop->sprite = "UI/backdrop";
        s.scenery = w.NewObject("Scenery", cam)->AddComponent<engine::SpriteRenderer>();
        s.emblem = w.NewObject("Emblem", cam)->AddComponent<engine::Image>();
        s.panel = w.NewObject("CompletePanel", cam)->AddComponent<engine::Image>();
        s.panel->sprite = "UI/panel";
        s.look = cam->AddComponent<SeasonLook>();
        s.look->season = season;
        s.look->looks = Looks();
        s.look->backdrop = s.backdrop;
        s.look->scenery = s.scenery;
        s.look->emblem = s.emblem;
        s.look->panel = s.panel;
    });
    // The look has been applied once this frame is over; stored progress must therefore be set
    // before Open is called.
    g.Frame();
    return s;
}

TEST(SeasonLook, ALevelCarriesItsOwnSeason) {
    // The rows sit on both sides of each season change. Seasons are 25 levels long: (25 - 1) / 25
    // is 0 and (26 - 1) / 25 is 1.
    struct Case {
        const char* scene;
        int season;  // expected, -1 for none
    } cases[] = {{"Level1", 0},  {"Level25", 0}, {"Level26", 1}, {"Level50", 1},
                 {"Level51", 2}, {"Level75", 2}, {"Level76", 3}, {"Level100", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        GameWorld g;
        Scene s = Open(g, c.scene, SeasonLook::kFromLevel);
        SeasonStyle want = Looks()[static_cast<size_t>(c.season)];
        EXPECT_EQ(s.look->ChosenSeason(), c.season);
        EXPECT_EQ(s.camera->backgroundColor, want.background);
        EXPECT_EQ(s.backdrop->sprite, want.backdrop);
        EXPECT_EQ(s.backdrop->gameObject()->Position().xy(), want.backdropStart);
        // Spring shows no scenery and keeps its emblem as authored (none).
        EXPECT_EQ(s.scenery->gameObject()->ActiveSelf(), c.season > 0);
        EXPECT_EQ(s.emblem->sprite, want.emblem);
        // An empty panel name keeps the authored sprite, so Spring still shows "UI/panel".
        EXPECT_EQ(s.panel->sprite, c.season > 0 ? want.panel : "UI/panel");
    }
}

TEST(SeasonLook, AMenuTakesAFixedSeasonOrThePlayersOwn) {
    // A fixed season ignores the progress. With kFromProgress an absent value counts as Spring,
    // and values past the last level, such as 101 after solving level 100, stay in Winter instead
    // of indexing a fifth season.
    struct Case {
        int season;
        int reached;  // "LevelReached", -1 absent
        int want;
    } cases[] = {{2, -1, 2},
                 {SeasonLook::kFromProgress, -1, 0},
                 {SeasonLook::kFromProgress, 26, 1},
                 {SeasonLook::kFromProgress, 75, 2},
                 {SeasonLook::kFromProgress, 101, 3},
                 {SeasonLook::kFromProgress, 9999, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.season << " " << c.reached);
        GameWorld g;
        if (c.reached >= 0) g.world.store().SetInt("LevelReached", c.reached);
        Scene s = Open(g, "MainScene", c.season);
        EXPECT_EQ(s.look->ChosenSeason(), c.want);
        EXPECT_EQ(s.backdrop->sprite, Looks()[static_cast<size_t>(c.want)].backdrop);
    }
}

TEST(SeasonLook, AScenePastTheLevelsKeepsItsAuthoredLook) {
    GameWorld g;
    // Open returns after the look has run, so the untouched colour is taken from a default camera.
    engine::Color before = engine::Camera{}.backgroundColor;
    Scene s = Open(g, "MainScene", SeasonLook::kFromLevel);
    // MainScene has no level number, so kFromLevel finds no season; -1 means that nothing is
    // applied and must not be used as an index into looks.
    EXPECT_EQ(s.look->ChosenSeason(), -1);
    EXPECT_EQ(s.camera->backgroundColor, before);
    EXPECT_EQ(s.backdrop->sprite, "UI/backdrop");
    EXPECT_EQ(s.backdrop->gameObject()->Position().xy(), (engine::Vec2{0, 180}));
}

}  // namespace
}  // namespace game
