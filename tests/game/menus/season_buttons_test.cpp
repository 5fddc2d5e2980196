#include "game/menus/season_buttons.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>

#include "menu_world.h"

namespace game {
namespace {

using testing::AddWidget;
using testing::GameWorld;
using testing::Picture;

constexpr engine::Color kSpringGreen{0.18f, 0.61f, 0.47f, 1};

struct Card {
    SeasonButton* button;
    engine::Object *curtain, *status, *levelNum, *curtainText, *levelsText, *levelsIcon,
        *seasonText, *playText, *listButton;
};

// A season card as the season map holds it; its labels start shown unless `hidden`.
Card AddCard(engine::World& w, engine::Object* ui, const std::string& season, int start, float y) {
    Card c{};
    engine::Object* o = AddWidget(w, season, ui, {0, y}, {900, 340}, true);
    c.curtain = AddWidget(w, "Curtain", o, {0, 340}, {900, 340});
    c.status = AddWidget(w, "Status", o, {340, 80}, {120, 120});
    c.levelNum = AddWidget(w, "LevelNum", o, {-200, -60}, {120, 90});
    c.curtainText = w.NewObject("CurtainSeasonText", o);
    c.levelsText = w.NewObject("LevelsText", o);
    c.levelsIcon = w.NewObject("LevelsIcon", o);
    c.seasonText = w.NewObject("SeasonText", o);
    c.playText = w.NewObject("PlayText", o);
    c.listButton = w.NewObject("ListButton", o);
    auto* b = o->AddComponent<SeasonButton>();
    b->curtain = c.curtain;
    b->upPos = {0, 340};
    b->downPos = {0, 0};
    b->statusSprite = c.status;
    b->levelNum = c.levelNum;
    b->curtainSeasonText = c.curtainText;
    b->levelsText = c.levelsText;
    b->levelsIcon = c.levelsIcon;
    b->seasonText = c.seasonText;
    b->playText = c.playText;
    b->levelsButton = c.listButton;
    b->startSeason = start;
    b->finishSeason = start + 24;
    b->seasonName = season;
    b->seasonColor = kSpringGreen;
    c.button = b;
    return c;
}

class SeasonMap : public ::testing::Test {
protected:
    void Open(int levelReached) {
        testing::AddMenuScenes(g);
        if (levelReached != -1) g.world.store().SetInt("LevelReached", levelReached);
        g.Load("Levels", [this](engine::World& w) {
            ui = testing::AddMenuBase(w);
            const char* names[] = {"Spring", "Summer", "Fall", "Winter"};
            for (int i = 0; i < 4; ++i)
                cards[i] = AddCard(w, ui, names[i], 1 + 25 * i, 570 - 380.0f * i);
        });
        g.Frame();
    }
    GameWorld g;
    engine::Object* ui = nullptr;
    std::array<Card, 4> cards{};
};

enum class Look { Locked, Current, Completed };

struct StateCase {
    const char* name;
    int levelReached;  // -1: absent
    std::array<Look, 4> looks;
    int spring_number;  // the number picture of a current Spring card
};
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class SeasonStates : public SeasonMap, public ::testing::WithParamInterface<StateCase> {};

TEST_P(SeasonStates, CardsShowTheirStateByIconAndLabels) {
    const StateCase& c = GetParam();
    Open(c.levelReached);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cards[i].button->seasonName);
        const Card& k = cards[i];
        SeasonButton* b = k.button;
        auto tint = b->gameObject()->GetComponent<engine::Image>()->color;
        switch (c.looks[i]) {
            case Look::Current:
                EXPECT_TRUE(b->isCurrentSeason && !b->isCompletedSeason && b->interactable);
                EXPECT_EQ(Picture(k.status), "UI/icon_play");
                EXPECT_TRUE(k.playText->ActiveSelf() && k.levelNum->ActiveSelf());
                EXPECT_FALSE(k.seasonText->ActiveSelf() || k.levelsText->ActiveSelf());
                EXPECT_EQ(tint, kSpringGreen);
                break;
            case Look::Completed:
                EXPECT_TRUE(b->isCompletedSeason && !b->isCurrentSeason && b->interactable);
                EXPECT_EQ(Picture(k.status), "UI/icon_tick");
                EXPECT_TRUE(k.seasonText->ActiveSelf() && k.levelsText->ActiveSelf() &&
                            k.levelsIcon->ActiveSelf());
                EXPECT_FALSE(k.playText->ActiveSelf() || k.levelNum->ActiveSelf());
                EXPECT_EQ(tint, kSpringGreen);
                break;
            case Look::Locked:
                EXPECT_FALSE(b->isCurrentSeason || b->isCompletedSeason || b->interactable);
                EXPECT_EQ(Picture(k.status), "UI/icon_locked");
                EXPECT_TRUE(k.seasonText->ActiveSelf());
                EXPECT_FALSE(k.playText->ActiveSelf());
                // The other labels keep what the scene gave them.
                EXPECT_TRUE(k.levelNum->ActiveSelf() && k.levelsText->ActiveSelf());
                EXPECT_EQ(tint, SeasonButton::kLockedTint);
                break;
        }
        EXPECT_EQ(k.curtain->LocalPosition().y, 340);
        // Only an open season has a list to open.
        EXPECT_EQ(k.listButton->ActiveSelf(), c.looks[i] != Look::Locked);
    }
    if (c.spring_number >= 0) {
        EXPECT_EQ(Picture(cards[0].levelNum), "NUMS/" + std::to_string(c.spring_number) + "_63pt");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SeasonStates,
    ::testing::Values(
        StateCase{"Fresh", -1, {Look::Current, Look::Locked, Look::Locked, Look::Locked}, 0},
        StateCase{"MidSpring", 12, {Look::Current, Look::Locked, Look::Locked, Look::Locked}, 11},
        StateCase{
            "SpringDone", 26, {Look::Completed, Look::Current, Look::Locked, Look::Locked}, -1},
        StateCase{"LastLevel",
                  100,
                  {Look::Completed, Look::Completed, Look::Completed, Look::Current},
                  -1},
        StateCase{"AllDone",
                  101,
                  {Look::Completed, Look::Completed, Look::Completed, Look::Completed},
                  -1},
        // A hand-edited store: read as the nearest value a game can reach.
        StateCase{
            "FarBelow", INT32_MIN, {Look::Locked, Look::Locked, Look::Locked, Look::Locked}, -1},
        StateCase{"FarAbove",
                  INT32_MAX,
                  {Look::Completed, Look::Completed, Look::Completed, Look::Completed},
                  -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeasonMap, ACurrentCardPlaysTheFrontierLevelAfterItsCurtainDrops) {
    Open(26);
    GameWorld::TellPlayFromOneShot();
    testing::TapWidget(g, cards[1].button->gameObject());
    EXPECT_EQ(g.Played("Dot"), 1);  // a one-shot
    EXPECT_EQ(g.Played("Dot:Play"), 0);
    EXPECT_EQ(cards[1].button->targetPos, testing::V(0, 0));
    g.Seconds(0.5f);
    EXPECT_LT(cards[1].curtain->LocalPosition().y, 20);  // gliding down
    EXPECT_EQ(g.world.ActiveScene().name, "Levels");
    g.Seconds(2);
    EXPECT_EQ(g.world.ActiveScene().name, "Level26");
}

TEST_F(SeasonMap, ACompletedCardOpensItsSeasonsList) {
    Open(26);
    testing::TapWidget(g, cards[0].button->gameObject());
    g.Seconds(2.5f);
    EXPECT_EQ(g.world.ActiveScene().name, "LevelsSpring");
}

TEST_F(SeasonMap, ALockedCardIgnoresTapsWithoutASound) {
    Open(26);
    testing::TapWidget(g, cards[3].button->gameObject());
    g.Seconds(2.5f);
    EXPECT_EQ(g.Played("Dot"), 0);
    EXPECT_EQ(cards[3].button->targetPos, testing::V(0, 340));
    EXPECT_EQ(g.world.ActiveScene().name, "Levels");
}

TEST_F(SeasonMap, CardsIgnoreTapsWhileAPopupIsShown) {
    Open(26);
    engine::Object* help = g.world.CreateObject("Help");
    help->SetTag("Popup");
    testing::TapWidget(g, cards[0].button->gameObject());
    EXPECT_EQ(cards[0].button->popup, help);
    help->SetActive(false);
    g.Seconds(2.5f);
    EXPECT_EQ(g.Played("Dot"), 0);
    EXPECT_EQ(g.world.ActiveScene().name, "Levels");
}

// ---- A season's level list ----

struct ListButton {
    SeasonLevelButton* button;
    engine::Object *blue, *play, *num;
};

class LevelList : public ::testing::Test {
protected:
    void Open(int levelReached, int seasonStart, std::initializer_list<int> skipped = {}) {
        testing::AddMenuScenes(g);
        if (levelReached >= 0) g.world.store().SetInt("LevelReached", levelReached);
        for (int level : skipped) g.world.store().SetInt("SkippedLevel" + std::to_string(level), 1);
        g.Load("LevelsSummer", [this, seasonStart](engine::World& w) {
            engine::Object* ui = testing::AddMenuBase(w);
            for (int i = 1; i <= 25; ++i) {
                float x = -300.0f + 300.0f * ((i - 1) % 3), y = 700.0f - 300.0f * ((i - 1) / 3);
                ListButton b{};
                engine::Object* o = AddWidget(w, std::to_string(i), ui, {x, y}, {260, 260}, true);
                b.blue = AddWidget(w, "Blue", o, {0, 260}, {260, 260});
                b.play = AddWidget(w, "Play", o, {0, 260}, {260, 260});
                b.num = AddWidget(w, "Num", o, {0, 0}, {120, 90});
                b.button = o->AddComponent<SeasonLevelButton>();
                b.button->seasonStart = seasonStart;
                b.button->blueBackground = b.blue;
                b.button->playBackground = b.play;
                b.button->upPos = {0, 260};
                b.button->downPos = {0, 0};
                b.button->num = b.num;
                buttons.push_back(b);
            }
        });
        g.Frame();
    }
    GameWorld g;
    std::vector<ListButton> buttons;
};

TEST_F(LevelList, AtThirtyWithTwentyEightSkipped) {
    Open(30, 25, {28});
    for (int i = 1; i <= 25; ++i) {
        SCOPED_TRACE(i);
        SeasonLevelButton* b = buttons[i - 1].button;
        EXPECT_EQ(b->currentLevel, 25 + i);
        EXPECT_EQ(b->interactable, i <= 5);
        bool panelDown = i <= 5 && i != 3;  // level 28 keeps its panel up
        EXPECT_EQ(b->targetPos, panelDown ? testing::V(0, 0) : testing::V(0, 260));
        EXPECT_EQ(Picture(buttons[i - 1].num),
                  i == 5 ? "UI/icon_play" : "NUMS/" + std::to_string(i) + "_63pt");
    }
    testing::TapWidget(g, buttons[2].button->gameObject());
    EXPECT_EQ(g.Played("Dot"), 1);
    EXPECT_EQ(buttons[2].button->playTargetPos, testing::V(0, 0));
    g.Seconds(2);
    EXPECT_EQ(g.world.ActiveScene().name, "Level28");
}

// Read as 0, an absent key would lock level 1 too and leave a new player nothing to tap: the list
// counts a fresh game at level 1, as the season map does.
TEST_F(LevelList, AFreshGameCanPlayTheFirstLevel) {
    Open(-1, 0);
    EXPECT_TRUE(buttons[0].button->interactable);
    EXPECT_EQ(Picture(buttons[0].num), "UI/icon_play");
    for (int i = 2; i <= 25; ++i) EXPECT_FALSE(buttons[i - 1].button->interactable) << i;
    testing::TapWidget(g, buttons[0].button->gameObject());
    g.Seconds(2);
    EXPECT_EQ(g.world.ActiveScene().name, "Level1");
}

TEST_F(LevelList, ALockedButtonIgnoresTapsWithoutASound) {
    Open(30, 25);
    testing::TapWidget(g, buttons[9].button->gameObject());
    g.Seconds(2);
    EXPECT_EQ(g.Played("Dot"), 0);
    EXPECT_EQ(g.world.ActiveScene().name, "LevelsSummer");
}

TEST_F(LevelList, PanelsGlideFromTheirRestingPoint) {
    Open(30, 25);
    engine::Object* blue = buttons[0].blue;
    float before = blue->LocalPosition().y;
    g.Frame();
    float after = blue->LocalPosition().y;
    EXPECT_EQ(before, 260 - 260 * (1.0f / 60) * 4);  // the first glide step ran in the first frame
    EXPECT_LT(after, before);
    g.Seconds(3);
    EXPECT_NEAR(blue->LocalPosition().y, 0, 1);
}

// A finger that lands on a button and drags scrolls the list: the level does not open.
TEST(LevelListScroll, APressThatBecomesAScrollOpensNoLevel) {
    GameWorld g;
    testing::AddMenuScenes(g);
    g.world.store().SetInt("LevelReached", 30);
    SeasonLevelButton* button = nullptr;
    g.Load("LevelsSpring", [&](engine::World& w) {
        engine::Object* ui = testing::AddMenuBase(w);
        engine::Object* list = AddWidget(w, "List", ui, {0, 0}, {1080, 1200});
        engine::Object* content = AddWidget(w, "Content", list, {0, 0}, {1080, 3000});
        auto* scroll = list->AddComponent<engine::ScrollView>();
        scroll->content = content->GetComponent<engine::UIRect>();
        scroll->horizontal = false;
        engine::Object* o = AddWidget(w, "3", content, {0, 0}, {260, 260}, true);
        engine::Object* play = AddWidget(w, "Play", o, {0, 270}, {260, 260});
        button = o->AddComponent<SeasonLevelButton>();
        button->playBackground = play;
        button->upPos = {0, 270};
    });
    g.Frame();
    auto* rect = button->GetComponent<engine::UIRect>();
    engine::Vec2 at = rect->GetCanvas()->CanvasToScreen(rect->WorldCenter());
    auto& input = g.world.input();
    input.PressPointer(at);
    g.Frame();
    for (int i = 1; i <= 6; ++i) {
        input.MovePointer(at + engine::Vec2{0, 10.0f * i});
        g.Frame();
    }
    input.ReleasePointer(input.PointerPosition());
    g.Seconds(2);
    EXPECT_EQ(g.world.ActiveScene().name, "LevelsSpring");
    EXPECT_EQ(button->playTargetPos, testing::V(0, 270));
    // A tap (pressed and let go in place) still opens it.
    testing::TapWidget(g, button->gameObject());
    g.Seconds(2);
    EXPECT_EQ(g.world.ActiveScene().name, "Level3");
}

// ---- The season-complete screen ----

class SeasonComplete : public ::testing::Test {
protected:
    void Open(bool goHome) {
        testing::AddMenuScenes(g);
        g.Load("SeasonCompleteSpring", [this, goHome](engine::World& w) {
            ui = testing::AddMenuBase(w);
            engine::Object* o = AddWidget(w, "Next", ui, {0, -600}, {480, 160}, true);
            panel = AddWidget(w, "Panel", o, {0, 200}, {480, 160});
            button = o->AddComponent<NextSeasonButton>();
            button->goHome = goHome;
            button->background = panel;
            button->upPos = {0, 200};
            button->downPos = {0, 0};
            button->seasonName = "Spring";
            button->targetScene = "Level26";
        });
        g.Frame();
    }
    GameWorld g;
    engine::Object *ui = nullptr, *panel = nullptr;
    NextSeasonButton* button = nullptr;
};

TEST_F(SeasonComplete, CelebratesAndReportsTheSeason) {
    Open(true);
    EXPECT_EQ(g.Played("SeasonComplete"), 1);
    auto events = GameWorld::Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "app CompleteSeason"), 1);
    EXPECT_EQ(platform::GetAnalytics().recorder.Events().back().params.dump(),
              R"({"Seasons":"Spring"})");
}

TEST_F(SeasonComplete, WithGoHomeOnlyATapOnTheButtonLeaves) {
    Open(true);
    testing::TapCanvasPoint(g, ui, {0, 600});
    g.Seconds(2);
    EXPECT_EQ(g.Played("Dot"), 1);
    EXPECT_EQ(g.world.ActiveScene().name, "SeasonCompleteSpring");
    testing::TapWidget(g, button->gameObject());
    EXPECT_EQ(button->targetPos, testing::V(0, 0));
    g.Seconds(2);
    EXPECT_EQ(g.world.ActiveScene().name, "Level26");
}

// The fade starts 0.8 s after the press that leaves, not sooner.
TEST_F(SeasonComplete, TheFadeStartsEightTenthsAfterThePress) {
    Open(true);
    auto* fader = g.world.FindObjectOfType<engine::SceneFader>();
    ASSERT_NE(fader, nullptr);
    g.Seconds(2);  // the scene's own fade in is over
    ASSERT_FALSE(fader->IsFading());
    testing::TapWidget(g, button->gameObject());  // the press and one frame more
    g.Seconds(0.75f);
    EXPECT_FALSE(fader->IsFading());
    g.Seconds(0.1f);
    EXPECT_TRUE(fader->IsFading());
}

TEST_F(SeasonComplete, WithoutGoHomeAnyTapLeaves) {
    Open(false);
    testing::TapCanvasPoint(g, ui, {0, 600});
    g.Seconds(2);
    EXPECT_EQ(g.world.ActiveScene().name, "Level26");
}

}  // namespace
}  // namespace game
