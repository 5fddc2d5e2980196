/*
 * Checks how a menu list scrolls to a chosen item, how that item is picked from a season and a
 * level, and which number a level's heading shows. The list tests build a clamped scroll view in a
 * menu scene and step one frame so that its components can set themselves up, then compare
 * positions in the world. The picking tests put a second component on the list's content, which
 * chooses a target and later has the list centre on it. The heading tests load scenes by name,
 * since the number follows from the scene's place in the build list.
 */
#include "game/menus/level_list.h"

#include <gtest/gtest.h>

#include "engine/resources.h"
#include "menu_world.h"

namespace game {
namespace {

using testing::AddWidget;
using testing::GameWorld;

// A vertical list: a 1080 × 1200 view whose window is a mask, over 25 items in a column of
// 2800 units, the first at the top.
struct List {
    engine::ScrollView* scroll;
    SetButtonPos* centring;
    engine::Object* content;
    std::vector<engine::UIRect*> items;
};

List AddList(engine::World& w, engine::Object* ui, bool horizontal) {
    List l{};
    engine::Object* view = AddWidget(w, "List", ui, {0, -100}, {1080, 1200});
    engine::Object* window = AddWidget(w, "Window", view, {0, 0}, {1080, 1200});
    window->AddComponent<engine::Mask>();
    // The content is 2000 wide in a 1080 window, which leaves 460 on either side: enough for a
    // sideways scroll of 400 to an item when that direction is enabled.
    l.content = AddWidget(w, "Content", window, {0, 600}, {2000, 2800});
    // With the pivot at the top middle, y = 600 puts the content's top edge on the window's, half
    // of 1200 above its centre. Item index 12 lies 60 + 12 × 110 = 1380 below that edge, so
    // centring it takes a scroll of 1380 - 600 = 780, within the 2800 - 1200 = 1600 available.
    l.content->GetComponent<engine::UIRect>()->pivot = {0.5f, 1};
    for (int i = 0; i < 25; ++i) {
        // Every item sits well to the right of the middle: centring must not chase it sideways.
        engine::Object* item =
            AddWidget(w, std::to_string(i + 1), l.content, {400, -60.0f - 110.0f * i}, {200, 100});
        l.items.push_back(item->GetComponent<engine::UIRect>());
    }
    l.scroll = view->AddComponent<engine::ScrollView>();
    l.scroll->content = l.content->GetComponent<engine::UIRect>();
    l.scroll->viewport = window->GetComponent<engine::UIRect>();
    l.scroll->horizontal = horizontal;
    l.scroll->movementType = engine::MovementType::Clamped;
    l.centring = view->AddComponent<SetButtonPos>();
    return l;
}

class Centring : public ::testing::Test {
protected:
    void SetUp() override { testing::AddMenuScenes(g); }
    void Open(bool horizontal = false) {
        g.Load("LevelsSummer", [this, horizontal](engine::World& w) {
            list = AddList(w, testing::AddMenuBase(w), horizontal);
        });
        g.Frame();
    }
    // Signed vertical distance from the window's middle, 0 when centred. It reads maskTransform,
    // which AddList leaves for the component to find, so a frame must have run first.
    float ItemOffsetFromWindow(int i) {
        return list.items[i]->WorldCenter().y - list.centring->maskTransform->WorldCenter().y;
    }
    GameWorld g;
    List list{};
};

TEST_F(Centring, FindsItsWindowAndBringsAnItemToItsMiddle) {
    Open();
    ASSERT_NE(list.centring->maskTransform, nullptr);
    EXPECT_EQ(list.centring->maskTransform->gameObject()->Name(), "Window");
    list.centring->CenterOnItem(list.items[12]);
    EXPECT_NEAR(ItemOffsetFromWindow(12), 0, 0.5f);
}

TEST_F(Centring, StopsAtTheScrollLimits) {
    Open();
    // Index 24 lies 2700 down and would need a scroll of 2100 where 1600 is the limit; index 0
    // would need a negative one. The list therefore stops at its ends, 0 being the bottom and 1
    // the top.
    list.centring->CenterOnItem(list.items[24]);
    EXPECT_NEAR(list.scroll->NormalizedPosition().y, 0, 1e-4);
    list.centring->CenterOnItem(list.items[0]);
    EXPECT_NEAR(list.scroll->NormalizedPosition().y, 1, 1e-4);
}

TEST_F(Centring, AViewThatDoesNotScrollSidewaysKeepsItsHorizontalPlace) {
    Open(false);
    float x = list.content->Position().x;
    list.centring->CenterOnItem(list.items[12]);
    EXPECT_EQ(list.content->Position().x, x);
    // Opening again builds a new scene and refills the list, so x is now compared with a new
    // content object that was placed the same way.
    Open(true);
    list.centring->CenterOnItem(list.items[12]);
    EXPECT_NE(list.content->Position().x, x);
}

// In the Summer rows level 45 gives 45 - 30 = 15, while level 30 would give 0 and is raised to 1.
// The centred value is an index from 0 into the items, so 15 is the item named "16"; a target of
// 29 goes beyond index 24 and ends there.
struct PickCase {
    seasons season;
    int lastLevel;
    int target;   // the table's pick
    int centred;  // the item the 25-button list centres on
};

class Picks : public Centring, public ::testing::WithParamInterface<PickCase> {};

TEST_P(Picks, TheSeasonTablePicksTheItemAndCentresOnItASecondLater) {
    const PickCase& c = GetParam();
    ShowLastCompleteLevel* show = nullptr;
    g.Load("LevelsSummer", [&](engine::World& w) {
        list = AddList(w, testing::AddMenuBase(w), false);
        show = list.content->AddComponent<ShowLastCompleteLevel>();
        show->lastLevel = c.lastLevel;
        show->Seasons = c.season;
        show->minLevel = 1;
        show->maxLevel = 100;
        show->buttons = list.items;
    });
    g.Frame();
    // The builder never sets this link; the component has to find the centring component on the
    // view above it.
    EXPECT_EQ(show->setButtonPos, list.centring);
    EXPECT_EQ(show->target, c.target);
    float before = list.content->Position().y;
    // After 54 frames the list must not have moved at all; the 12 that follow carry it past one
    // second, when it is centred.
    g.Seconds(0.9f);
    EXPECT_EQ(list.content->Position().y, before);
    g.Seconds(0.2f);
    float offset = ItemOffsetFromWindow(c.centred);
    // Centred, or as near as the ends of the list allow.
    EXPECT_TRUE(std::fabs(offset) < 0.5f || list.scroll->NormalizedPosition().y < 1e-4 ||
                list.scroll->NormalizedPosition().y > 1 - 1e-4)
        << offset;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Picks,
    ::testing::Values(PickCase{seasons::Summer, 30, 1, 1}, PickCase{seasons::Summer, 45, 15, 15},
                      PickCase{seasons::Spring, 7, 7, 7},
                      // Past a 25-item list: its last item.
                      PickCase{seasons::Spring, 31, 29, 24}, PickCase{seasons::Spring, 28, 28, 24},
                      PickCase{seasons::Fall, 50, 1, 1}, PickCase{seasons::Winter, 101, 11, 11}));

// The level is left unset in the builder, so the stored progress of 40 is used, and Summer turns
// it into 40 - 30 = 10.
TEST_F(Centring, AnUnsetLevelShowsThePlayersOwn) {
    g.world.store().SetInt("LevelReached", 40);
    ShowLastCompleteLevel* show = nullptr;
    g.Load("LevelsSummer", [&](engine::World& w) {
        list = AddList(w, testing::AddMenuBase(w), false);
        show = list.content->AddComponent<ShowLastCompleteLevel>();
        show->Seasons = seasons::Summer;
        show->buttons = list.items;
    });
    g.Frame();
    EXPECT_EQ(show->lastLevel, 40);
    EXPECT_EQ(show->target, 10);
}

// ---- The level heading ----

struct HeadCase {
    // The heading counts in seasons of 25 levels: 26 and 51 start again at 1, while 75 and 100
    // both end at 25.
    int level;
    int number;
};

class Heading : public ::testing::TestWithParam<HeadCase> {};

TEST_P(Heading, ShowsTheNumberWithinTheSeasonAtThePicturesOwnSize) {
    GameWorld g;
    // Pictures are read from the source tree's assets, so a missing file fails the test. The root
    // is set before the scene loads, and the heading starts at 1 × 1, so a matching size must come
    // from the picture.
    g.world.resources().SetRoot(SEASONS_SOURCE_DIR "/assets");
    ShowLevelName* name = nullptr;
    g.Load("Level" + std::to_string(GetParam().level), [&](engine::World& w) {
        engine::Object* head = AddWidget(w, "Heading", testing::AddMenuBase(w), {0, 820}, {1, 1});
        name = head->AddComponent<ShowLevelName>();
    });
    g.Frame();
    EXPECT_EQ(name->levelNumber, GetParam().number);
    std::string picture = "FONT/HEAD_" + std::to_string(GetParam().number);
    EXPECT_EQ(name->image->sprite, picture);
    auto size = g.world.resources().PictureSize(picture);
    ASSERT_TRUE(size.has_value()) << picture << " is missing";
    EXPECT_EQ(name->GetComponent<engine::UIRect>()->size, *size);
}

INSTANTIATE_TEST_SUITE_P(Table, Heading,
                         ::testing::Values(HeadCase{1, 1}, HeadCase{25, 25}, HeadCase{26, 1},
                                           HeadCase{51, 1}, HeadCase{75, 25}, HeadCase{100, 25}));

TEST(HeadingPastTheLevels, KeepsItsSceneDataSeason) {
    GameWorld g;
    ShowLevelName* name = nullptr;
    g.Load("MainScene", [&](engine::World& w) {
        engine::Object* head = AddWidget(w, "Heading", testing::AddMenuBase(w), {0, 820}, {1, 1});
        name = head->AddComponent<ShowLevelName>();
        // The build list holds Start at 0, the levels at 1 to 100 and then MainScene, so the
        // number is 101 - 100 = 1. The text set here ends up as the suffix of the picture's name.
        name->startSeason = 100;
        name->sourceText = "_alt";
    });
    g.Frame();
    EXPECT_EQ(name->startSeason, 100);
    EXPECT_EQ(name->levelNumber, 1);  // MainScene sits at 101 in the test build
    EXPECT_EQ(name->image->sprite, "FONT/HEAD_1_alt");
}

}  // namespace
}  // namespace game
