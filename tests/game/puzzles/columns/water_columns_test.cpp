/*
 * Builds small boards of water columns, taps them and checks where the units end up. StartBoard
 * loads a level from a list of setups and keeps pointers to the controller and its columns; the
 * tests then tap columns by index, one tap to select and a second to pour. Volumes counts the unit
 * objects themselves and Counted reads the number each column keeps, so a test can hold one
 * against the other. Time is stepped by hand, because a recount follows a pour by a tenth of a
 * second and the solved check by half a second.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/scene/registry.h"
#include "engine/shapes.h"
#include "game/puzzles/columns/water_columns.h"
#include "game/register.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

constexpr float kColumnStep = 3.5f, kUnitStep = 0.5f, kBottom = -3;
constexpr engine::Vec2 kUp{0, -0.5f}, kDown{0, 0.5f};

struct ColumnSetup {
    int maxVolume, startVolume;
    bool target = false;
    int targetValue = 0;
};

class WaterColumnsTest : public ::testing::Test {
protected:
    // Columns stand at x = -3.5, 0 and 3.5 for indexes 0 to 2. With shapes 2.5 wide, a gap of 1
    // lies between neighbours, so a tap on one centre reaches only that column.
    void StartBoard(std::vector<ColumnSetup> setups) {
        g.scenes.templates["WaterUnit"] = [](engine::World& w, engine::Object* parent) {
            engine::Object* unit = w.NewObject("Unit", parent);
            unit->SetLocalScale({2, 2, 1});  // the column resets it
            return unit;
        };
        g.Load("Level12", [this, setups](engine::World& w) {
            testing::AddLevelChrome(w);
            engine::Object* board = w.NewObject("Board");
            controller = board->AddComponent<WaterColumns>();
            for (size_t i = 0; i < setups.size(); ++i) {
                const ColumnSetup& s = setups[i];
                engine::Object* col = w.NewObject("Column" + std::to_string(i + 1), board);
                col->SetLocalPosition({(static_cast<float>(i) - 1) * kColumnStep, 0});
                col->AddComponent<engine::BoxShape>()->size = {2.5f, 7};
                WaterColumn* c = col->AddComponent<WaterColumn>();
                c->blockTemplate = engine::Template{"WaterUnit"};
                c->maxVolume = s.maxVolume;
                c->startVolume = s.startVolume;
                c->isTargetObject = s.target;
                c->targetValue = s.targetValue;
                c->startPos = kBottom;
                c->blockStartPos = kBottom;
                c->blockStep = kUnitStep;
                c->background = w.NewObject("Back" + std::to_string(i + 1), board);
                // Away from both kUp and kDown, so a background found at either point was moved
                // there by the column's code.
                c->background->SetLocalPosition({4, 4, 1});
                c->upPos = kUp;
                c->downPos = kDown;
                columns.push_back(c);
            }
        });
        g.Frame();
    }
    void Tap(int column) { g.TapAt(columns[column]->gameObject()->Position().xy()); }
    // The units each column holds once this frame's removals are done, checked in place.
    std::vector<int> Volumes() const {
        std::vector<int> out;
        for (WaterColumn* c : columns) {
            engine::Object* o = c->gameObject();
            for (int i = 0; i < o->ChildCount(); ++i) {
                engine::Vec3 p = o->GetChild(i)->Position();
                EXPECT_NEAR(p.x, o->Position().x, 1e-4f);
                // Unit i must sit i steps above the bottom: unit 0 at -3, unit 4 at -3 + 4 * 0.5 =
                // -1. A gap left by a pour or a restart fails here even when the count is right.
                EXPECT_NEAR(p.y, kBottom + i * kUnitStep, 1e-4f) << o->Name() << " unit " << i;
                EXPECT_EQ(o->GetChild(i)->LocalScale(), (engine::Vec3{1, 1, 1}));
            }
            out.push_back(o->ChildCount());
        }
        return out;
    }
    std::vector<int> Counted() const {
        std::vector<int> out;
        for (WaterColumn* c : columns) out.push_back(c->currentVolume);
        return out;
    }
    bool Completed() const { return GameManager::instance->isLevelCompleted; }

    GameWorld g;
    WaterColumns* controller = nullptr;
    std::vector<WaterColumn*> columns;
};

// A pour from column 0 into column 1: everything when it fits, else as much as fits.
struct PourCase {
    const char* name;
    ColumnSetup source, target;
    std::vector<int> taps;
    std::vector<int> after;
    int swipe, dot;
};
void PrintTo(const PourCase& c, std::ostream* os) { *os << c.name; }

class Pours : public WaterColumnsTest, public ::testing::WithParamInterface<PourCase> {};

TEST_P(Pours, MoveWhatFits) {
    const PourCase& c = GetParam();
    StartBoard({c.source, c.target});
    for (int t : c.taps) Tap(t);
    // Checked twice: right after the taps, and again after 0.2 s, when the 0.1 s recount has run.
    // The recount must agree with the numbers the pour set at once.
    EXPECT_EQ(Volumes(), c.after);
    EXPECT_EQ(Counted(), c.after);
    g.Seconds(0.2f);
    EXPECT_EQ(Volumes(), c.after);
    EXPECT_EQ(Counted(), c.after);
    // Free room is the maximum less what is held: in IntoItselfIsADeselect column 1 holds 1 of 3,
    // so 2 stay free.
    EXPECT_EQ(columns[1]->emptyVolume, c.target.maxVolume - c.after[1]);
    EXPECT_EQ(g.Played("Swipe"), c.swipe);
    EXPECT_EQ(g.Played("Dot"), c.dot);
    EXPECT_FALSE(columns[0]->isActive);
    EXPECT_FALSE(columns[1]->isActive);
    EXPECT_EQ(controller->activeButton, nullptr);
}

// The amount moved is the smaller of the source's volume and the target's free room. In
// OverflowIsKeptBack 5 units meet 5 - 3 = 2 free places, so 2 move and 3 stay. Selecting or
// putting down plays "Dot" and a pour plays "Swipe", even one that moves nothing.
// FromAnEmptyColumn taps 0, 1, 1: the first is ignored, the second selects column 1 and the third
// puts it down, giving two dots and no swipe.
INSTANTIATE_TEST_SUITE_P(
    Table, Pours,
    ::testing::Values(PourCase{"AllOfItFits", {5, 5}, {8, 3}, {0, 1}, {0, 8}, 1, 1},
                      PourCase{"ExactlyFull", {5, 2}, {5, 3}, {0, 1}, {0, 5}, 1, 1},
                      PourCase{"OverflowIsKeptBack", {5, 5}, {5, 3}, {0, 1}, {3, 5}, 1, 1},
                      PourCase{"IntoAFullColumnNothingMoves", {5, 4}, {3, 3}, {0, 1}, {4, 3}, 1, 1},
                      PourCase{"IntoAnEmptyColumn", {5, 4}, {3, 0}, {0, 1}, {1, 3}, 1, 1},
                      // The same column again puts the selection down.
                      PourCase{"IntoItselfIsADeselect", {5, 4}, {3, 1}, {0, 0}, {4, 1}, 0, 2},
                      // An empty source cannot be selected; the next tap selects the other.
                      PourCase{"FromAnEmptyColumn", {5, 0}, {3, 2}, {0, 1, 1}, {0, 2}, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaterColumnsTest, SelectingShowsTheColumnAndHoldsItsVolume) {
    StartBoard({{5, 4}, {3, 0}});
    Tap(0);
    EXPECT_TRUE(columns[0]->isActive);
    EXPECT_EQ(controller->activeButton, columns[0]);
    EXPECT_EQ(controller->activeBlockValue, 4);
    EXPECT_TRUE(controller->isAnyActiveColon);
    g.Seconds(1);
    EXPECT_NEAR(columns[0]->background->LocalPosition().y, kDown.y, 1e-3f);
    EXPECT_NEAR(columns[1]->background->LocalPosition().y, kUp.y, 1e-3f);
}

TEST_F(WaterColumnsTest, AnEmptyColumnWithNothingSelectedIgnoresTheTap) {
    StartBoard({{5, 0}, {3, 2}});
    Tap(0);
    EXPECT_FALSE(columns[0]->isActive);
    EXPECT_EQ(g.Played("Dot"), 0);
}

// The flag goes to SetReverseOrder before the board loads, so the same pours must give the same
// volumes in either order.
class WaterBothOrders : public WaterColumnsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WaterBothOrders, PoursBackAndForthKeepTheWater) {
    // The classic: 8, 5 and 3, from 8 full to 4 and 4.
    g.world.SetReverseOrder(GetParam());
    StartBoard({{8, 8}, {5, 0}, {3, 0}});
    // Volumes after each pour: 3 5 0, 3 2 3, 6 2 0, 6 0 2, 1 5 2, 1 4 3, 4 4 0. The total stays 8
    // throughout, and each pour relies on the exact result of the one before, so a stale count
    // would throw off the rest.
    const int pours[][2] = {{0, 1}, {1, 2}, {2, 0}, {1, 2}, {0, 1}, {1, 2}, {2, 0}};
    for (auto& p : pours) {
        Tap(p[0]);
        Tap(p[1]);  // no wait: the counts are true at once
    }
    EXPECT_EQ(Volumes(), (std::vector<int>{4, 4, 0}));
    g.Seconds(0.2f);
    EXPECT_EQ(Counted(), (std::vector<int>{4, 4, 0}));
}

INSTANTIATE_TEST_SUITE_P(Orders, WaterBothOrders, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Reverse" : "Forward"; });

TEST_F(WaterColumnsTest, TheRecountFollowsTheUnitsAfterATenth) {
    StartBoard({{5, 3}, {5, 1}});
    Tap(0);
    Tap(1);
    // A unit taken out by other means is seen by the recount the pour scheduled.
    g.world.Destroy(columns[1]->gameObject()->GetChild(0));
    g.Frame();
    // The pour set 1 + 3 = 4 at once, and that number stands although one unit is already gone.
    // The recount then finds 3 units, which leaves 5 - 3 = 2 free.
    EXPECT_EQ(columns[1]->currentVolume, 4);
    g.Seconds(0.1f);
    EXPECT_EQ(columns[1]->currentVolume, 3);
    EXPECT_EQ(columns[1]->emptyVolume, 2);
}

TEST_F(WaterColumnsTest, TheTargetVolumeSolvesHalfASecondAfterThePour) {
    StartBoard({{5, 5}, {3, 0, true, 3}, {4, 0}});
    // Waits past the half-second check, so an unsolved result here is a verdict and not an early
    // look.
    g.Seconds(1);
    ASSERT_FALSE(Completed());
    Tap(0);
    Tap(1);
    g.Seconds(0.4f);
    EXPECT_FALSE(Completed());
    g.Seconds(0.15f);
    EXPECT_TRUE(Completed());
    EXPECT_TRUE(controller->isComplete);
    EXPECT_GE(g.Played("Curtain"), 1);
    g.Seconds(1);
    for (WaterColumn* c : columns)
        EXPECT_NEAR(c->background->LocalPosition().y, kDown.y, 1e-3f) << c->gameObject()->Name();
    // Solved: no more pours, and the restart does nothing.
    int swipes = g.Played("Swipe");
    Tap(0);
    Tap(2);
    controller->RestartGame();
    EXPECT_EQ(Volumes(), (std::vector<int>{2, 3, 0}));
    EXPECT_EQ(g.Played("Swipe"), swipes);
}

TEST_F(WaterColumnsTest, AColumnOutsideTheTestSolvesNothing) {
    // The pour brings column 1 to its targetValue of 3, but its target flag is off. Column 2 does
    // count, and it holds 0 where 1 is wanted.
    StartBoard({{5, 5}, {3, 0, false, 3}, {4, 0, true, 1}});
    Tap(0);
    Tap(1);
    g.Seconds(1);
    EXPECT_FALSE(Completed());
}

TEST_F(WaterColumnsTest, ABoardThatStartsAtTheTargetIsSolvedAfterHalfASecond) {
    StartBoard({{5, 2, true, 2}, {3, 0}});
    g.Seconds(0.4f);
    EXPECT_FALSE(Completed());
    g.Seconds(0.15f);
    EXPECT_TRUE(Completed());
}

TEST_F(WaterColumnsTest, RestartRefillsEveryColumnFromTheBottom) {
    StartBoard({{5, 5}, {3, 0}, {4, 2}});
    controller->RestartGame();  // nothing moved: still heard
    EXPECT_EQ(g.Played("Swipe"), 1);
    // Two pours: 5, 0, 2 becomes 2, 3, 2 and then 4, 3, 0. With the two restarts they make the
    // four swipes counted below.
    Tap(0);
    Tap(1);
    Tap(2);
    Tap(0);
    controller->RestartGame();
    g.Frame();
    EXPECT_EQ(Volumes(), (std::vector<int>{5, 0, 2}));
    g.Seconds(0.2f);
    EXPECT_EQ(Counted(), (std::vector<int>{5, 0, 2}));
    EXPECT_EQ(g.Played("Swipe"), 4);
}

TEST_F(WaterColumnsTest, TwoQuickRestartsDoNotOverfill) {
    StartBoard({{5, 2}, {3, 3}});
    Tap(1);
    Tap(0);  // 2 + 3 = 5 and 0
    g.Seconds(0.2f);
    controller->RestartGame();
    g.Frames(2);
    controller->RestartGame();  // within the recount's tenth
    g.Seconds(0.2f);
    // A second refill laid on top of the first would leave 4 units in column 0 instead of 2.
    EXPECT_EQ(Volumes(), (std::vector<int>{2, 3}));
    EXPECT_EQ(Counted(), (std::vector<int>{2, 3}));
}

// A column chosen right after the restart holds the refilled volume, not the one before: a pour
// from it never makes water.
TEST_F(WaterColumnsTest, ATapRightAfterTheRestartPoursTheRefilledVolume) {
    StartBoard({{8, 2}, {8, 6}, {8, 0}});
    Tap(1);
    Tap(0);  // 8, 0, 0
    g.Seconds(0.2f);
    controller->RestartGame();  // 2, 6, 0 again
    Tap(0);                     // within the recount's tenth
    // Not the 8 held before the restart: with that number the pour into the empty column could ask
    // for 8 units where only 2 exist.
    EXPECT_EQ(controller->activeBlockValue, 2);
    g.Seconds(0.2f);
    Tap(2);
    g.Seconds(0.2f);
    EXPECT_EQ(Volumes(), (std::vector<int>{0, 6, 2}));
    EXPECT_EQ(Counted(), (std::vector<int>{0, 6, 2}));
}

// A jar chosen before the restart is not chosen after it: the level's first tap chooses again.
TEST_F(WaterColumnsTest, TheRestartEndsASelection) {
    StartBoard({{5, 3}, {3, 0}});
    Tap(0);
    controller->RestartGame();
    EXPECT_FALSE(columns[0]->isActive);
    EXPECT_EQ(controller->activeButton, nullptr);
    EXPECT_EQ(controller->activeBlockValue, 0);
    g.Frame();
    // Sampled after the restart, which plays a swipe of its own, so the checks below count only
    // the later taps.
    int dots = g.Played("Dot"), swipes = g.Played("Swipe");
    Tap(1);  // empty, and nothing chosen: no pour
    EXPECT_EQ(g.Played("Swipe"), swipes);
    Tap(0);  // chosen afresh, not put down
    EXPECT_TRUE(columns[0]->isActive);
    EXPECT_EQ(g.Played("Dot"), dots + 1);
    Tap(1);
    g.Seconds(0.2f);
    EXPECT_EQ(Volumes(), (std::vector<int>{0, 3}));
}

// The operations that no code calls are there for the scene's buttons and event lists.
TEST(ColumnOperationsTest, TheOperationsNoCodeCallsAreBindable) {
    engine::ComponentRegistry registry;
    RegisterGameComponents(registry);
    const std::pair<const char*, const char*> ops[] = {
        {"WaterColumns", "RestartGame"},    {"WaterColumns", "ResetColumns"},
        {"WaterColumns", "DeleteBlocks"},   {"WaterColumn", "ResetColumn"},
        {"WaterColumn", "DisactiveButton"}, {"ColumnControl", "SetActiveColon"},
        {"ColumnCheckPoints", "Restart"}};
    for (auto [type, op] : ops) {
        const engine::ComponentInfo* info = registry.Find(type);
        // Stops before info is used when the type is not registered; a missing operation only
        // records a failure, so the rest of the list is still tried.
        ASSERT_NE(info, nullptr) << type;
        EXPECT_NE(info->FindOperation(op), nullptr) << type << "." << op;
    }
}

}  // namespace
}  // namespace game
