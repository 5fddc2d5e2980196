#include "game/puzzles/clocks/loop_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/puzzles/clocks/dial_world.h"

namespace game {
namespace {

using testing::GameWorld;

class LoopClockTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { g.world.SetReverseOrder(GetParam()); }
    // `chain`: (letter, next letter) per step; a six-position dial starting at `start`.
    void Start(std::vector<std::pair<std::string, std::string>> chain, float start = 60,
               bool panel = true) {
        g.Load("Level52", [&](engine::World& w) {
            testing::AddLevelChrome(w);
            engine::Object* board = w.NewObject("Board");
            dial = testing::AddDial(w, RotateObject::step::Six, start, board);
            loop = dial->gameObject()->AddComponent<LoopClock>();
            loop->background = w.NewObject("Face", board);
            loop->downPos = {0, -4};
            for (auto& [letter, next] : chain) {
                auto* s = w.NewObject("Step" + letter, board)->AddComponent<LoopClockStep>();
                s->currentStep = letter;
                s->nextStep = next;
                steps.push_back(s);
            }
            if (!panel) return;
            engine::Object* p = w.NewObject("Panel", board);
            images = p->AddComponent<LoopClockStepImages>();
            images->stepBackground = w.NewObject("Card", p);
            images->upPos = {6, 0};
            images->downPos = {0, 0};
            engine::Object** pics[] = {&images->step1, &images->step2, &images->step3,
                                       &images->step4, &images->step5, &images->step6};
            for (int i = 0; i < 6; ++i) {
                *pics[i] = w.NewObject("Picture" + std::to_string(i + 1), images->stepBackground);
                (*pics[i])->SetActive(false);
            }
        });
        g.Frame();
    }
    // Turns the dial by `degrees`, releases and waits out the chain's 0.1 s.
    void Turn(float degrees) {
        testing::TurnAround(g, dial->gameObject(), degrees);
        g.Seconds(0.15f);
    }
    std::vector<bool> Visited() const {
        std::vector<bool> out;
        for (auto* s : steps) out.push_back(s->isActive);
        return out;
    }
    GameWorld g;
    RotateObject* dial = nullptr;
    LoopClock* loop = nullptr;
    LoopClockStepImages* images = nullptr;
    std::vector<LoopClockStep*> steps;
};

TEST_P(LoopClockTest, ReleasesAlongTheChainVisitEveryStep) {
    Start({{"A", "E"}, {"E", "I"}, {"I", "A"}}, 0);
    Turn(120);  // E: the first release visits whatever step it meets
    EXPECT_EQ(Visited(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(loop->TargetString, "I");
    EXPECT_EQ(GameWorld::LogCount("CurrentStringE"), 1);
    Turn(120);  // I
    Turn(120);  // A
    g.Frame();
    EXPECT_TRUE(loop->isComplete);
    EXPECT_EQ(g.Played("Curtain"), 1);
}

TEST_P(LoopClockTest, AnOutOfOrderReleaseStartsTheChainAfreshFromThere) {
    Start({{"A", "C"}, {"C", "E"}, {"E", "A"}}, 0);
    Turn(60);   // C visited, E next
    Turn(-60);  // A out of order
    EXPECT_EQ(Visited(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(loop->TargetString, "C");
    EXPECT_EQ(GameWorld::LogCount("Restart!!!"), 1);
    Turn(60);  // C
    Turn(60);  // E
    EXPECT_EQ(Visited(), (std::vector<bool>{false, true, true}));
    Turn(-120);  // A, visited last
    g.Frame();
    EXPECT_TRUE(loop->isComplete);
}

TEST_P(LoopClockTest, ASecondReleaseAtTheSameStepIsOutOfOrder) {
    Start({{"C", "E"}, {"E", "C"}});
    g.TapAt({0, 2});
    g.Seconds(0.15f);
    EXPECT_EQ(Visited(), (std::vector<bool>{true, false}));
    g.TapAt({0, 2});
    g.Seconds(0.15f);
    EXPECT_EQ(Visited(), (std::vector<bool>{false, false}));
    EXPECT_EQ(loop->TargetString, "E");
    EXPECT_EQ(GameWorld::LogCount("Restart!!!"), 1);
}

TEST_P(LoopClockTest, PositionsOutsideTheChainChangeNothing) {
    Start({{"A", "C"}, {"C", "A"}}, 0);
    Turn(60);   // C
    Turn(120);  // G: no step
    EXPECT_EQ(Visited(), (std::vector<bool>{false, true}));
    EXPECT_EQ(loop->TargetString, "A");
}

TEST_P(LoopClockTest, TwoStepsWithOneLetterAreJudgedInListOrder) {
    Start({{"C", "C"}, {"C", "E"}});
    g.TapAt({0, 2});
    g.Seconds(0.15f);
    // The first visits and asks for C again, which the second then meets.
    EXPECT_EQ(Visited(), (std::vector<bool>{true, true}));
}

TEST_P(LoopClockTest, APictureFollowsEachReleaseAfterTheCardsTrip) {
    Start({{"A", "C"}, {"C", "A"}, {"K", "A"}}, 60);
    Turn(60);  // E, not in the chain: the picture still shows the position
    engine::Object* card = images->stepBackground;
    g.Seconds(0.2f);
    EXPECT_GT(card->LocalPosition().x, 0.5f);  // away, toward upPos
    EXPECT_FALSE(images->step4->ActiveSelf());
    g.Seconds(0.5f);
    EXPECT_TRUE(images->step4->ActiveSelf());
    EXPECT_EQ(g.Played("Dot"), 2);
    g.Seconds(2);
    EXPECT_NEAR(card->LocalPosition().x, 0, 1e-3);
}

TEST_P(LoopClockTest, ThePictureTable) {
    Start({{"Z", "Z"}});
    const std::pair<const char*, int> table[] = {{"A", 1}, {"C", 3}, {"E", 4}, {"G", 5},
                                                 {"I", 6}, {"K", 2}, {"B", 0}, {"", 0}};
    engine::Object* pics[] = {images->step1, images->step2, images->step3,
                              images->step4, images->step5, images->step6};
    for (auto [letter, shown] : table) {
        loop->currentString = letter;
        images->ChangeImage();
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(pics[i]->ActiveSelf(), i + 1 == shown) << letter << " picture " << i + 1;
    }
}

TEST_P(LoopClockTest, ResetLevelClearsTheChainTurnsBackAndTicks) {
    Start({{"C", "E"}, {"E", "G"}, {"G", "C"}});
    Turn(60);  // E
    int ticks = g.Played("ClockTick");
    loop->ResetLevel();
    images->Reseted();
    EXPECT_EQ(Visited(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(loop->TargetString, "");
    EXPECT_EQ(g.Played("ClockTick"), ticks + 1);
    EXPECT_FLOAT_EQ(dial->gameObject()->Rotation(), 300);
    EXPECT_FLOAT_EQ(dial->targetAngle, 60);  // the start's, with no snap and no notification
    g.Seconds(0.8f);
    EXPECT_TRUE(images->step3->ActiveSelf());
    EXPECT_FALSE(images->step4->ActiveSelf());
}

// A restart within the tenth of a second between a release and its check: the check is dropped,
// or it would visit a step on the board the restart put back. A drag held through the restart
// ends there: its release snaps and notifies nothing.
TEST_P(LoopClockTest, NoReleaseBeforeTheRestartCountsAfterIt) {
    Start({{"C", "E"}, {"E", "G"}, {"G", "C"}});
    testing::TurnAround(g, dial->gameObject(), 60);  // E, released: its check waits
    loop->ResetLevel();
    images->Reseted();
    testing::TurnAround(g, dial->gameObject(), 120, 2, /*release=*/false);
    loop->ResetLevel();
    images->Reseted();
    testing::Release(g);
    g.Seconds(0.8f);
    EXPECT_EQ(Visited(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(loop->TargetString, "");
    EXPECT_EQ(testing::LogStarting("CurrentString"), 0);
    EXPECT_FLOAT_EQ(dial->gameObject()->Rotation(), 300);
    EXPECT_TRUE(images->step3->ActiveSelf());
    EXPECT_FALSE(images->step4->ActiveSelf());
    // The first release after it starts the chain as on a fresh board.
    Turn(60);
    EXPECT_EQ(Visited(), (std::vector<bool>{false, true, false}));
}

TEST_P(LoopClockTest, AfterCompletionResetAndThePanelStayPut) {
    Start({{"E", "E"}});
    Turn(60);
    g.Frame();
    ASSERT_TRUE(loop->isComplete);
    loop->ResetLevel();
    images->Reseted();
    g.Seconds(1);
    EXPECT_TRUE(steps[0]->isActive);
    EXPECT_FALSE(images->step3->ActiveSelf());
    EXPECT_FALSE(images->step4->ActiveSelf());  // the release's own trip stopped too
}

TEST_P(LoopClockTest, ASceneWithoutStepsIsSolvedAtOnce) {
    Start({}, 60, false);
    g.Frame();
    EXPECT_TRUE(loop->isComplete);
}

INSTANTIATE_TEST_SUITE_P(Orders, LoopClockTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "reverse" : "forward"; });

}  // namespace
}  // namespace game
