#include <gtest/gtest.h>

#include <ostream>

#include "engine/shapes.h"
#include "game/puzzles/columns/column_block.h"
#include "game/puzzles/columns/column_check_points.h"
#include "game/puzzles/columns/column_control.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

// Columns 3.5 apart, slots 1.5 apart, index 0 on top: far enough that a check point never sees a
// neighbour's block.
constexpr float kColumnStep = 3.5f, kSlotStep = 1.5f;
constexpr engine::Vec2 kUp{0, -0.5f}, kDown{0, 0.5f};

struct BlockSetup {
    int column, slot, value;
    std::string name;
};

class ColumnBlocksTest : public ::testing::Test {
protected:
    // Every slot of every column is a check point, read column by column, top slot first.
    void StartBoard(std::vector<int> slots, std::vector<BlockSetup> setups, std::string target) {
        g.Load("Level16", [this, slots, setups, target](engine::World& w) {
            testing::AddLevelChrome(w);
            engine::Object* board = w.NewObject("Board");
            controller = board->AddComponent<ColumnController>();
            checkPoints = board->AddComponent<ColumnCheckPoints>();
            checkPoints->targetString = target;
            for (size_t c = 0; c < slots.size(); ++c) {
                engine::Object* col = w.NewObject("Column" + std::to_string(c + 1), board);
                col->SetLocalPosition({ColumnX(static_cast<int>(c)), 0});
                col->AddComponent<engine::BoxShape>()->size = {3, kSlotStep * slots[c] + 1};
                ColumnControl* control = col->AddComponent<ColumnControl>();
                control->background = w.NewObject("Back" + std::to_string(c + 1), board);
                control->background->SetLocalPosition({5, 5, 1});
                control->upPos = kUp;
                control->downPos = kDown;
                columns.push_back(control);
                for (int s = 0; s < slots[c]; ++s) {
                    engine::Object* slot = w.NewObject("Slot" + std::to_string(s + 1), col);
                    slot->SetLocalPosition({0, SlotY(s, slots[c])});
                    slot->AddComponent<ColumnCheckPoint>();
                }
            }
            for (size_t i = 0; i < setups.size(); ++i) {
                const BlockSetup& b = setups[i];
                engine::Object* o = w.NewObject("Block" + std::to_string(i + 1), board);
                o->SetTag("Block");
                o->SetLocalPosition({ColumnX(b.column), SlotY(b.slot, slots[b.column])});
                ColumnBlock* block = o->AddComponent<ColumnBlock>();
                block->blockValue = b.value;
                block->blockName = b.name;
                blocks.push_back(o);
            }
            slotCounts = slots;
        });
        g.Frame();
    }
    static float ColumnX(int c) { return (c - 1) * kColumnStep; }
    static float SlotY(int s, int count) { return (count - 1) * kSlotStep / 2 - s * kSlotStep; }
    void Tap(int column) { g.TapAt(columns[column]->gameObject()->Position().xy()); }
    // Where a block stands, as (column, slot); (-1, -1) off every slot.
    std::pair<int, int> Place(int block) const {
        engine::Vec3 p = blocks[block]->Position();
        for (int c = 0; c < static_cast<int>(slotCounts.size()); ++c)
            for (int s = 0; s < slotCounts[c]; ++s)
                if (std::abs(p.x - ColumnX(c)) < 0.01f &&
                    std::abs(p.y - SlotY(s, slotCounts[c])) < 0.01f)
                    return {c, s};
        return {-1, -1};
    }
    bool Completed() const { return GameManager::instance->isLevelCompleted; }

    GameWorld g;
    ColumnController* controller = nullptr;
    ColumnCheckPoints* checkPoints = nullptr;
    std::vector<ColumnControl*> columns;
    std::vector<engine::Object*> blocks;
    std::vector<int> slotCounts;
};

// The drop rule: the held block may go where the top slot is free and the top block is not
// smaller; an empty column reads 10 and takes any block.
struct DropCase {
    const char* name;
    std::vector<BlockSetup> board;  // block 0 is the one picked up from column 0
    std::pair<int, int> landsAt;    // (column, slot) of block 0 after the tap on column 1
    int swipe, wrong, dot;
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class DropRule : public ColumnBlocksTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropRule, TapOnAnotherColumnDropsOrRefuses) {
    const DropCase& c = GetParam();
    StartBoard({3, 3}, c.board, "never");
    Tap(0);
    EXPECT_EQ(blocks[0]->LocalScale(), (engine::Vec3{1.1f, 1.1f, 1}));
    Tap(1);
    EXPECT_EQ(Place(0), c.landsAt);
    EXPECT_EQ(blocks[0]->LocalScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(g.Played("Swipe"), c.swipe);
    EXPECT_EQ(g.Played("Wrong"), c.wrong);
    EXPECT_EQ(g.Played("Dot"), c.dot);
    if (c.wrong) {  // "Wrong" first, then "Dot"
        const auto& played = g.world.mixer().Played();
        ASSERT_GE(played.size(), 2u);
        EXPECT_EQ(played[played.size() - 2], "Wrong");
        EXPECT_EQ(played.back(), "Dot");
    }
    g.Frame();
    EXPECT_FALSE(controller->anyActiveColon);
    EXPECT_FALSE(columns[0]->isActive);
    EXPECT_FALSE(columns[1]->isActive);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DropRule,
    ::testing::Values(
        DropCase{"OntoAnEmptyColumn", {{0, 2, 9, "A"}}, {1, 2}, 1, 0, 1},
        DropCase{"OntoAnEqualValue", {{0, 2, 3, "A"}, {1, 2, 3, "B"}}, {1, 1}, 1, 0, 1},
        DropCase{"OntoALargerValue", {{0, 2, 2, "A"}, {1, 2, 3, "B"}}, {1, 1}, 1, 0, 1},
        DropCase{"OntoASmallerValueIsRefused", {{0, 2, 3, "A"}, {1, 2, 2, "B"}}, {0, 2}, 0, 1, 2},
        // The top slot is taken: refused although the top block is larger.
        DropCase{"OntoAFullColumnIsRefused",
                 {{0, 2, 1, "A"}, {1, 0, 5, "B"}, {1, 1, 6, "C"}, {1, 2, 7, "D"}},
                 {0, 2},
                 0,
                 1,
                 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColumnBlocksTest, TheTopBlockIsPickedUpAndLandsOnTheLowestFreeSlot) {
    StartBoard({3, 3}, {{0, 1, 1, "A"}, {0, 2, 2, "B"}, {1, 2, 4, "C"}}, "never");
    Tap(0);
    EXPECT_EQ(controller->activeBlock, blocks[0]);
    EXPECT_EQ(controller->activeBlockValue, 1);
    Tap(1);
    EXPECT_EQ(Place(0), std::make_pair(1, 1));
    EXPECT_EQ(Place(1), std::make_pair(0, 2));
}

TEST_F(ColumnBlocksTest, TapOnTheSelectedColumnPutsTheBlockDown) {
    StartBoard({3, 3}, {{0, 2, 1, "A"}}, "never");
    Tap(0);
    EXPECT_TRUE(columns[0]->isActive);
    Tap(0);
    EXPECT_FALSE(columns[0]->isActive);
    EXPECT_EQ(blocks[0]->LocalScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(Place(0), std::make_pair(0, 2));
    EXPECT_EQ(g.Played("Dot"), 2);
    EXPECT_EQ(g.Played("Swipe"), 0);
}

TEST_F(ColumnBlocksTest, AnEmptyColumnWithNothingHeldIgnoresTheTap) {
    StartBoard({3, 3}, {{0, 2, 1, "A"}}, "never");
    Tap(1);
    EXPECT_FALSE(columns[1]->isActive);
    EXPECT_EQ(g.Played("Dot") + g.Played("Swipe") + g.Played("Wrong"), 0);
}

TEST_F(ColumnBlocksTest, TheSelectedColumnsBackgroundSlidesToItsOnPoint) {
    StartBoard({3, 3}, {{0, 2, 1, "A"}}, "never");
    EXPECT_EQ(columns[0]->background->LocalPosition(), (engine::Vec3{kUp.x, kUp.y, 0}));
    Tap(0);
    g.Seconds(1);
    EXPECT_NEAR(columns[0]->background->LocalPosition().y, kDown.y, 1e-3f);
    EXPECT_NEAR(columns[1]->background->LocalPosition().y, kUp.y, 1e-3f);
}

TEST_F(ColumnBlocksTest, EmptySlotsReadX) {
    StartBoard({1, 1, 1}, {{0, 0, 1, "A"}, {1, 0, 2, "B"}}, "never");
    g.Seconds(0.2f);
    EXPECT_EQ(checkPoints->completeString, "ABX");
    auto* third = columns[2]->points[0];
    EXPECT_EQ(third->block, nullptr);
    EXPECT_EQ(third->blockValue, 10);
}

// Of two blocks at the same distance from a point, the earlier in hierarchy order stands on it.
TEST_F(ColumnBlocksTest, AtEqualDistanceTheEarlierBlockWins) {
    StartBoard({1}, {{0, 0, 1, "A"}, {0, 0, 2, "B"}}, "never");
    ColumnCheckPoint* point = columns[0]->points[0];
    engine::Vec3 at = point->gameObject()->Position();
    blocks[0]->SetPosition(at + engine::Vec3{0.25f, 0});
    blocks[1]->SetPosition(at + engine::Vec3{-0.25f, 0});
    EXPECT_EQ(point->FindClosestEnemy(), blocks[0]);
    EXPECT_EQ(point->blockName, "A");
}

TEST_F(ColumnBlocksTest, ABlockStandsOnAPointOnlyWithinARootOfAHalf) {
    StartBoard({1}, {{0, 0, 1, "A"}}, "never");
    ColumnCheckPoint* point = columns[0]->points[0];
    engine::Vec3 at = point->gameObject()->Position();
    blocks[0]->SetPosition(at + engine::Vec3{0.7f, 0});
    EXPECT_EQ(point->FindClosestEnemy(), blocks[0]);
    blocks[0]->SetPosition(at + engine::Vec3{0.5f, 0.5f});  // exactly 0.5 squared: off
    EXPECT_EQ(point->FindClosestEnemy(), nullptr);
    EXPECT_EQ(point->blockName, "X");
}

class BlocksBothOrders : public ColumnBlocksTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BlocksBothOrders, TheSpelledStringSolvesTheLevelATenthOfASecondAfterTheDrop) {
    g.world.SetReverseOrder(GetParam());
    StartBoard({2, 2}, {{0, 1, 1, "A"}, {1, 1, 2, "B"}}, "XXAB");
    g.Seconds(0.3f);
    ASSERT_FALSE(Completed());
    EXPECT_EQ(checkPoints->completeString, "XAXB");
    engine::GetLog().Clear();
    Tap(0);
    Tap(1);
    EXPECT_EQ(GameWorld::LogCount("Checked Names"), 1);
    EXPECT_FALSE(Completed());  // two frames: the check waits 0.1 s
    g.Frames(3);
    EXPECT_FALSE(Completed());
    g.Frames(3);
    EXPECT_TRUE(Completed());
    EXPECT_TRUE(checkPoints->isCompleted);
    EXPECT_EQ(checkPoints->completeString, "XXAB");
    EXPECT_EQ(g.Played("Curtain"), 1);
    g.Seconds(1);
    for (ColumnControl* c : columns)
        EXPECT_NEAR(c->background->LocalPosition().y, kDown.y, 1e-3f) << c->gameObject()->Name();
    // Solved: taps and the restart are refused.
    Tap(1);
    EXPECT_FALSE(columns[1]->isActive);
    checkPoints->Restart();
    EXPECT_EQ(Place(0), std::make_pair(1, 0));
    EXPECT_EQ(g.Played("Swipe"), 1);
}

INSTANTIATE_TEST_SUITE_P(Orders, BlocksBothOrders, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Reverse" : "Forward"; });

TEST_F(ColumnBlocksTest, ABoardThatStartsSolvedIsSolvedAfterATenth) {
    StartBoard({2}, {{0, 0, 1, "A"}, {0, 1, 2, "B"}}, "AB");
    EXPECT_EQ(GameWorld::LogCount("Checked Names"), 1);
    EXPECT_FALSE(Completed());
    g.Seconds(0.15f);
    EXPECT_TRUE(Completed());
}

TEST_F(ColumnBlocksTest, RestartPutsEveryBlockBackAndChecksAgain) {
    StartBoard({3, 3, 3}, {{0, 1, 1, "A"}, {0, 2, 2, "B"}}, "never");
    checkPoints->Restart();  // nothing moved: still heard
    EXPECT_EQ(g.Played("Swipe"), 1);
    Tap(0);
    Tap(1);
    Tap(0);
    Tap(2);
    ASSERT_EQ(Place(1), std::make_pair(2, 2));
    engine::GetLog().Clear();
    checkPoints->Restart();
    EXPECT_EQ(Place(0), std::make_pair(0, 1));
    EXPECT_EQ(Place(1), std::make_pair(0, 2));
    EXPECT_EQ(g.Played("Swipe"), 4);
    EXPECT_EQ(GameWorld::LogCount("Checked Names"), 1);
}

TEST_F(ColumnBlocksTest, RestartPutsAHeldBlockDown) {
    // A held block that went back under another must not be dropped from there.
    StartBoard({2, 2}, {{0, 0, 1, "A"}, {0, 1, 2, "B"}}, "never");
    Tap(0);
    Tap(1);  // A moves over
    Tap(0);  // B is held
    checkPoints->Restart();
    EXPECT_FALSE(columns[0]->isActive);
    EXPECT_EQ(blocks[1]->LocalScale(), (engine::Vec3{1, 1, 1}));
    g.Frame();
    Tap(1);  // nothing held: column 1 is empty, nothing happens
    EXPECT_EQ(Place(0), std::make_pair(0, 0));
    EXPECT_EQ(Place(1), std::make_pair(0, 1));
    EXPECT_FALSE(columns[1]->isActive);
}

// The restart and the next tap with no frame between: in either order the controller must not
// still hold the block, or it drops it from under the block that went back on top of it.
TEST_P(BlocksBothOrders, ATapRightAfterTheRestartFindsNothingHeld) {
    g.world.SetReverseOrder(GetParam());
    StartBoard({2, 2}, {{0, 0, 1, "A"}, {0, 1, 2, "B"}}, "never");
    Tap(0);
    Tap(1);  // A moves over
    Tap(0);  // B is held
    checkPoints->Restart();
    EXPECT_FALSE(controller->anyActiveColon);
    EXPECT_EQ(controller->activeBlock, nullptr);
    EXPECT_EQ(controller->activeBlockValue, 0);
    Tap(1);
    EXPECT_EQ(Place(0), std::make_pair(0, 0));
    EXPECT_EQ(Place(1), std::make_pair(0, 1));
    EXPECT_EQ(g.Played("Swipe"), 2);  // the first drop and the restart, no other drop
}

TEST_F(ColumnBlocksTest, TapsWhileAPopupIsShownAreRefused) {
    StartBoard({2, 2}, {{0, 1, 1, "A"}}, "never");
    engine::Object* help = g.world.CreateObject("Help");
    help->SetTag("Popup");
    Tap(0);
    EXPECT_FALSE(columns[0]->isActive);
    EXPECT_EQ(g.Played("Dot"), 0);
}

}  // namespace
}  // namespace game
