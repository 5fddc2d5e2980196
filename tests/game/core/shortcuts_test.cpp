// Keys the game reads: a shortcut runs its actions when its key goes down, a shown popup takes the
// keys from everything outside it, and one press acts once whatever order the shortcuts run in.
#include "game/core/shortcuts.h"

#include <gtest/gtest.h>

#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

class Shortcuts : public ::testing::TestWithParam<bool> {  // the parameter: reverse order
protected:
    void SetUp() override { g.world.SetReverseOrder(GetParam()); }
    KeyShortcut* Add(engine::World& w, const char* name, const char* key, int& runs,
                     engine::Object* parent = nullptr) {
        engine::Object* o = w.NewObject(name, parent);
        auto* k = o->AddComponent<KeyShortcut>();
        k->key = key;
        k->onKey.Add([&runs] { ++runs; });
        return k;
    }
    void Press(const char* key) {
        g.world.input().PressKey(key);
        g.Frame();
    }
    GameWorld g;
};

TEST_P(Shortcuts, ItsOwnKeyRunsTheActionsOncePerPress) {
    int back = 0, r = 0;
    g.Load("MainScene", [&](engine::World& w) {
        Add(w, "Back", "back", back);
        Add(w, "Restart", "R", r);
    });
    g.Frame();
    Press("back");
    EXPECT_EQ(back, 1);
    EXPECT_EQ(r, 0);
    g.Frame();  // the press was in the last frame only
    EXPECT_EQ(back, 1);
    Press("R");
    EXPECT_EQ(r, 1);
}

TEST_P(Shortcuts, AShownPopupTakesTheKeysFromEverythingOutsideIt) {
    int menu = 0, stay = 0;
    engine::Object* popup = nullptr;
    KeyShortcut* stayKey = nullptr;
    g.Load("MainScene", [&](engine::World& w) {
        Add(w, "Menu", "back", menu);
        popup = w.NewObject("QuitPanel");
        popup->SetTag("Popup");
        stayKey = Add(w, "Stay", "back", stay, popup);
        // Stay hides the panel, as the scene's Stay button does.
        stayKey->onKey.Add([&] { popup->SetActive(false); });
    });
    g.Frame();
    Press("back");
    // The panel was shown: only the shortcut inside it acted, and the menu's did not reopen it
    // in the same frame, whichever ran first.
    EXPECT_EQ(stay, 1);
    EXPECT_EQ(menu, 0);
    EXPECT_FALSE(popup->ActiveSelf());
    Press("back");
    EXPECT_EQ(menu, 1);
    EXPECT_EQ(stay, 1);
}

TEST_P(Shortcuts, OnePressActsOnceWhenTwoShortcutsShareTheKey) {
    int first = 0, second = 0;
    g.Load("MainScene", [&](engine::World& w) {
        Add(w, "A", "back", first);
        Add(w, "B", "back", second);
    });
    g.Frame();
    Press("back");
    EXPECT_EQ(first + second, 1);
}

TEST_P(Shortcuts, TheQuitPanelShowsHidesAndAsksTheApplicationToQuit) {
    engine::Object* panel = nullptr;
    g.Load("MainScene", [&](engine::World& w) {
        panel = w.NewObject("QuitPanel");
        panel->AddComponent<QuitConfirm>();
        panel->SetActive(false);
    });
    g.Frame();
    auto* quit = panel->GetComponent<QuitConfirm>();
    quit->Show();
    EXPECT_TRUE(panel->ActiveSelf());
    quit->Hide();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(g.world.QuitRequested());
    quit->Quit();
    EXPECT_TRUE(g.world.QuitRequested());
    EXPECT_EQ(GameWorld::LogCount("Application quit requested"), 1);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, Shortcuts, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Reverse" : "Forward"; });

}  // namespace
}  // namespace game
