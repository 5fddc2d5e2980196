#include "game/puzzles/dots/none_dots.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/shapes.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

constexpr engine::Vec2 kUp{0, -0.45f}, kDown{0, 0.45f};

class NoneDotsTest : public ::testing::Test {
protected:
    // One dot per entry, in a row; true: counts as on from the start.
    void StartBoard(std::vector<bool> startOn) {
        g.Load("Level28", [=, this](engine::World& w) {
            testing::AddLevelChrome(w);
            engine::Object* board = w.NewObject("Board");
            noneDots = board->AddComponent<NoneDots>();
            for (size_t i = 0; i < startOn.size(); ++i) {
                engine::Object* o = w.NewObject("Dot" + std::to_string(i + 1), board);
                o->SetLocalPosition({-4.5f + 3.0f * i, 0});
                o->AddComponent<engine::CircleShape>()->radius = 1;
                NoneDot* d = o->AddComponent<NoneDot>();
                d->isActive = startOn[i];
                d->background = w.NewObject("Knob", o);
                d->background->SetLocalPosition({0.2f, 0.3f, 1});
                d->upPos = kUp;
                d->downPos = kDown;
                pieces.push_back(d);
            }
        });
        g.Frame();
    }
    void Tap(int i) { g.TapAt(pieces[i]->gameObject()->Position().xy()); }
    std::vector<bool> States() const {
        std::vector<bool> out;
        for (NoneDot* d : pieces) out.push_back(d->isActive);
        return out;
    }
    // Whether each knob rests near the on point.
    std::vector<bool> Looks() const {
        std::vector<bool> out;
        for (NoneDot* d : pieces) out.push_back(d->background->LocalPosition().y > 0.4f);
        return out;
    }
    bool Completed() { return GameManager::instance->isLevelCompleted; }

    GameWorld g;
    NoneDots* noneDots = nullptr;
    std::vector<NoneDot*> pieces;
};

TEST_F(NoneDotsTest, HiddenStatesStartLookingOff) {
    StartBoard({false, true, false});
    EXPECT_EQ(pieces[1]->background->LocalPosition(), (engine::Vec3{kUp.x, kUp.y, 0}));
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(pieces[1]->startActive);
    // One tap on the dot that counts as on: it looks on and counts as off.
    Tap(1);
    g.Seconds(1);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Looks(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(g.Played("Dot"), 1);
    // A second tap restores both.
    Tap(1);
    g.Seconds(1);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Looks(), (std::vector<bool>{false, false, false}));
}

TEST_F(NoneDotsTest, SolvingShowLightsTheBoardThenCompletes) {
    StartBoard({false, true});
    Tap(0);  // the solving tap: both count as on
    EXPECT_TRUE(noneDots->isComplete);
    int sounds = g.Played("Dot");
    g.Seconds(0.7f);
    EXPECT_EQ(g.Played("Dot"), sounds);
    EXPECT_FALSE(Looks()[1]);
    g.Seconds(0.15f);  // 0.8 s after the solve: every dot lights, a "Dot" each
    EXPECT_EQ(g.Played("Dot"), sounds + 2);
    EXPECT_FALSE(Completed());
    g.Seconds(0.4f);
    EXPECT_TRUE(Completed());
    EXPECT_EQ(g.Store("LevelReached"), 29);
    g.Seconds(0.5f);
    EXPECT_EQ(Looks(), (std::vector<bool>{true, true}));
}

TEST_F(NoneDotsTest, BoardMarkedAllOnSolvesItself) {
    StartBoard({true, true});
    g.Seconds(0.75f);
    EXPECT_EQ(g.Played("Dot"), 0);
    g.Seconds(0.1f);
    EXPECT_EQ(g.Played("Dot"), 2);
    g.Seconds(0.4f);
    EXPECT_TRUE(Completed());
}

TEST_F(NoneDotsTest, TapDuringTheShowStillFlipsButTheLevelCompletes) {
    StartBoard({false, false});
    Tap(0);
    Tap(1);
    ASSERT_TRUE(noneDots->isComplete);
    Tap(0);  // within the 0.8 s: flips state and look
    EXPECT_EQ(States(), (std::vector<bool>{false, true}));
    noneDots->Restart();  // refused from the solving frame on
    EXPECT_EQ(States(), (std::vector<bool>{false, true}));
    g.Seconds(1.3f);
    EXPECT_TRUE(Completed());
    EXPECT_EQ(Looks(), (std::vector<bool>{true, true}));
}

TEST_F(NoneDotsTest, RestartRestoresTheSceneStatesAndLooksOff) {
    StartBoard({true, false, false});
    Tap(0);
    Tap(1);
    noneDots->Restart();
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(g.Played("Dot"), 3);
    g.Seconds(1);
    EXPECT_EQ(Looks(), (std::vector<bool>{false, false, false}));
    // The look flips from the off point again: a tap shows the dot on.
    Tap(2);
    g.Seconds(1);
    EXPECT_EQ(Looks(), (std::vector<bool>{false, false, true}));
}

TEST_F(NoneDotsTest, TapWhileAPopupIsShownIsIgnored) {
    StartBoard({false, true});
    g.world.CreateObject("Help")->SetTag("Popup");
    Tap(0);
    EXPECT_EQ(States(), (std::vector<bool>{false, true}));
    EXPECT_EQ(g.Played("Dot"), 0);
}

}  // namespace
}  // namespace game
