#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/shapes.h"
#include "engine/sprite.h"
#include "game/core/feedback.h"
#include "game/puzzles/numbers/sudoku.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

// A corner of a board: cell A and the given B share a block (and nothing else), cell C shares A's
// line, the given D its column, the given E none of them.
class SudokuClashTest : public ::testing::Test {
protected:
    void SetUp() override {
        g.Load("Level36", [this](engine::World& w) {
            testing::AddLevelChrome(w);
            w.NewObject("Palette")->AddComponent<ColorControl>();
            board = w.NewObject("Board");
            board->SetLocalPosition({-3, 5});  // off the origin: the tests compare world points
            control = board->AddComponent<SudokuControl>();
            engine::Object* block = w.NewObject("Block11", board);
            block->SetLocalPosition({2, -2});
            block->AddComponent<engine::BoxShape>()->size = {8, 8};
            block->AddComponent<SudokuBox>();
            a = Cell(w, "A", {0, 0});
            c = Cell(w, "C", {12, 0});
            Given(w, "B", {4, -4}, "d1");
            Given(w, "D", {0, -12}, "d2");
            Given(w, "E", {12, -12}, "d1");
        });
        g.Frame();
    }
    Sudoku* Cell(engine::World& w, const std::string& name, engine::Vec2 at) {
        engine::Object* o = w.NewObject(name, board);
        o->SetLocalPosition(at);
        o->AddComponent<engine::BoxShape>()->size = {3, 3};
        Sudoku* cell = o->AddComponent<Sudoku>();
        cell->nums = {"d1", "d2", "d3", "d4"};
        cell->maxNumber = 4;
        cell->targetNumber = 4;
        cell->numShow = w.NewObject("Num", o)->AddComponent<engine::SpriteRenderer>();
        return cell;
    }
    void Given(engine::World& w, const std::string& name, engine::Vec2 at, const char* digit) {
        engine::Object* o = w.NewObject(name, board);
        o->SetLocalPosition(at);
        o->AddComponent<ColorPicker>();
        w.NewObject("Num", o)->AddComponent<engine::SpriteRenderer>()->sprite = digit;
    }
    std::vector<std::string> Clashes(const Sudoku& cell) {
        std::vector<std::string> names;
        for (engine::Object* o : control->Clashes(cell)) names.push_back(o->Name());
        std::sort(names.begin(), names.end());
        return names;
    }

    GameWorld g;
    engine::Object* board = nullptr;
    SudokuControl* control = nullptr;
    Sudoku *a = nullptr, *c = nullptr;
};

TEST_F(SudokuClashTest, ADigitClashesWithItsLineItsColumnAndItsBlockOnly) {
    struct Case {
        int a, c;
        std::vector<std::string> clashes;
    };
    const Case cases[] = {
        {0, 0, {}},          // a blank cell clashes with nothing
        {1, 0, {"B"}},       // the block's given; E shows 1 too, but shares nothing with A
        {1, 1, {"B", "C"}},  // and the cell in its line
        {2, 0, {"D"}},       // the given in its column
        {3, 3, {"C"}},      {4, 0, {}},
    };
    for (const Case& k : cases) {
        a->currentNumber = k.a;
        c->currentNumber = k.c;
        EXPECT_EQ(Clashes(*a), k.clashes) << "A at " << k.a << ", C at " << k.c;
    }
}

TEST_F(SudokuClashTest, AMineFieldCountNamesNoDigit) {
    a->GameType = Sudoku::gameType::MineField;
    a->currentNumber = 1;
    EXPECT_TRUE(Clashes(*a).empty());
}

TEST_F(SudokuClashTest, ATapOntoAClashShakesBothAtOnceAndAFreeDigitNothing) {
    c->currentNumber = 2;
    g.TapAt(c->gameObject()->Position().xy());  // C at 3: free
    EXPECT_EQ(g.world.FindPath("/Feedback"), nullptr);
    g.TapAt(a->gameObject()->Position().xy());  // A at 1: B holds it
    ASSERT_NE(g.world.FindPath("/Feedback"), nullptr);
    EXPECT_EQ(a->currentNumber, 1);  // taken all the same
    EXPECT_EQ(g.world.FindObjectsOfType<FeedbackMark>().size(), 2u);
}

}  // namespace
}  // namespace game
