/*
 * Plays whole boards of tappable number cells in a simulated game world and checks the resulting
 * values, pictures, sounds and colours. StartBoard turns a list of CellSetup rows into a scene,
 * runs one frame and leaves pointers to the cells in the fixture; a test then taps, lets simulated
 * time pass and reads the state back. StartBoard has to come first, since Tap, Num and Picture
 * index into the cells it fills. Waits matter, because a later tap stores its value at once while
 * its picture follows after a delay. The scene check of picture names runs apart from the fixture,
 * on files written to a temporary folder.
 */
#include "game/puzzles/numbers/sudoku.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "engine/resources.h"
#include "engine/scene/loader.h"
#include "engine/scene/registry.h"
#include "engine/shapes.h"
#include "engine/sprite.h"
#include "game/register.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::GameWorld;
using Type = Sudoku::gameType;

constexpr engine::Vec2 kUp{0, 2}, kDown{0, 0};
const engine::Color kGreen{0.2f, 0.6f, 0.4f, 1};
const engine::Color kPlain{1, 1, 1, 1};

// One cell of a board. The defaults make short rows useful: {0} is one tap away from its target 1,
// while {0, 4, 9} can be tapped without end and never solve, as 9 lies above the maximum 4.
struct CellSetup {
    int current = 0;
    int max = 4;
    int target = 1;
    Type type = Type::Sudoku;
    int pictures = 4;  // nums: "d1" .. "dN"
};

class SudokuTest : public ::testing::Test {
protected:
    // Cells are built in setup order, so index i in the helpers means setups[i]. Call it once per
    // test: cells is appended to and not cleared first.
    void StartBoard(std::vector<CellSetup> setups, bool popup = false, bool curtain = false) {
        g.Load("Level10", [=, this](engine::World& w) {
            testing::AddLevelChrome(w);
            if (popup) w.NewObject("Help")->SetTag("Popup");
            auto* palette = w.NewObject("Palette")->AddComponent<ColorControl>();
            palette->green = kGreen;
            engine::Object* board = w.NewObject("Board");
            control = board->AddComponent<SudokuControl>();
            for (size_t i = 0; i < setups.size(); ++i) {
                const CellSetup& s = setups[i];
                engine::Object* o = w.NewObject("Cell" + std::to_string(i + 1), board);
                // Centres lie 4 apart and boxes are 3 wide, so a gap of 1 keeps a tap on one cell
                // from touching its neighbour.
                o->SetLocalPosition({-6.0f + 4.0f * i, 0});
                o->AddComponent<engine::BoxShape>()->size = {3, 3};
                Sudoku* c = o->AddComponent<Sudoku>();
                for (int k = 1; k <= s.pictures; ++k) c->nums.push_back("d" + std::to_string(k));
                c->numBackground = w.NewObject("Bg", o)->AddComponent<engine::SpriteRenderer>();
                c->numShow = w.NewObject("Num", o)->AddComponent<engine::SpriteRenderer>();
                // A marker that is in no cell's nums: if it survives a tap, the sprite was never
                // written, which differs from being blanked.
                c->numShow->sprite = "start";
                // Away from both rest positions and at depth 3, so a test can see that starting
                // the cell moves the picture to upPos and sets z to 0.
                c->numShow->gameObject()->SetLocalPosition({1, 1, 3});
                c->currentNumber = s.current;
                c->maxNumber = s.max;
                c->targetNumber = s.target;
                c->GameType = s.type;
                c->UiColors = uiColors::Green;
                c->upPos = kUp;
                c->downPos = kDown;
                cells.push_back(c);
            }
            if (curtain) {
                engine::Object* o = w.NewObject("Curtain", board);
                o->SetLocalPosition({0, 30, 4});
                o->AddComponent<SudokuCurtain>();
            }
        });
        g.Frame();
    }
    // Taps the cell's centre instead of calling the cell, so an open popup or a solved board can
    // still block it.
    void Tap(int i) { g.TapAt(cells[i]->gameObject()->Position().xy()); }
    engine::Object* Num(int i) { return cells[i]->numShow->gameObject(); }
    const std::string& Picture(int i) { return cells[i]->numShow->sprite; }
    bool Solved() const { return GameManager::instance->isLevelCompleted; }

    GameWorld g;
    SudokuControl* control = nullptr;
    std::vector<Sudoku*> cells;
};

TEST_F(SudokuTest, EveryPictureStartsHiddenWhateverTheValue) {
    StartBoard({{0}, {3}});
    EXPECT_EQ(Num(0)->LocalPosition(), (engine::Vec3{kUp.x, kUp.y, 0}));
    EXPECT_EQ(Num(1)->LocalPosition(), (engine::Vec3{kUp.x, kUp.y, 0}));
    EXPECT_TRUE(cells[1]->firstTime);
    EXPECT_EQ(Picture(0), "");
    EXPECT_EQ(Picture(1), "d3");  // chosen, still out of view
    EXPECT_EQ(control->buttons.size(), 2u);
}

// ---- Cycling: the value after each tap, once every slide has run. ----

struct CycleCase {
    const char* name;
    CellSetup cell;
    // Entry i of values and of pictures is the state after tap i + 1. Both lists need the same
    // length, since the loop is bounded by values alone.
    std::vector<int> values;
    std::vector<std::string> pictures;
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in CycleCase's
// namespace.
void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }

class Cycles : public SudokuTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(Cycles, EachTapAdvancesTheValue) {
    const CycleCase& c = GetParam();
    // A second cell keeps the board unsolved whatever the first holds.
    StartBoard({c.cell, {0, 4, 2}});
    for (size_t i = 0; i < c.values.size(); ++i) {
        Tap(0);
        // Longer than the 0.4 s a picture stays out, so each tap starts from a cell whose last
        // sequence has ended.
        g.Seconds(0.5f);
        EXPECT_EQ(cells[0]->currentNumber, c.values[i]) << "after tap " << i + 1;
        EXPECT_EQ(Picture(0), c.pictures[i]) << "after tap " << i + 1;
    }
}

// After 4 the plain cell goes to 0 and shows no picture, while the mine cell ends at 1. With two
// pictures, values 3 and 4 find none, so d2 stays until 0 clears it; with no pictures at all, even
// 0 leaves "start" in place. The lambda names each test after its row, so row names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, Cycles,
    ::testing::Values(
        CycleCase{
            "PlainWrapsToBlank", {0, 4, 9}, {1, 2, 3, 4, 0, 1}, {"d1", "d2", "d3", "d4", "", "d1"}},
        CycleCase{"MineFieldSkipsZero",
                  {0, 4, 9, Type::MineField},
                  {1, 2, 3, 4, 1, 2},
                  {"d1", "d2", "d3", "d4", "d1", "d2"}},
        // Above the maximum the value stays; the picture of a value past nums stays too.
        CycleCase{"AboveTheMaximumStays", {7, 4, 9}, {7, 7}, {"start", "start"}},
        CycleCase{"PastThePicturesKeepsTheLast",
                  {0, 4, 9, Type::Sudoku, 2},
                  {1, 2, 3, 4, 0},
                  {"d1", "d2", "d2", "d2", ""}},
        CycleCase{"NoPicturesShowsNothingNew",
                  {0, 2, 9, Type::Sudoku, 0},
                  {1, 2, 0},
                  {"start", "start", "start"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Splits the mine cell's wrap into its two halves: the tap stores 0 at once, and the value becomes
// 1 only when the picture is due back. Code that reads currentNumber in between sees 0.
TEST_F(SudokuTest, MineCellPassesThroughZeroOnlyDuringTheWait) {
    StartBoard({{3, 4, 1, Type::MineField}, {0, 4, 2}});
    Tap(0);
    g.Seconds(0.5f);  // first tap: 4, shown at once
    Tap(0);           // 4 wraps
    EXPECT_EQ(cells[0]->currentNumber, 0);
    g.Seconds(0.5f);
    EXPECT_EQ(cells[0]->currentNumber, 1);
    EXPECT_EQ(Picture(0), "d1");
}

// Before the first tap the picture is already out of view, so there is no slide out and no wait:
// the sprite is set, the target becomes kDown and one sound plays.
TEST_F(SudokuTest, FirstTapShowsAtOnceWithOneSound) {
    StartBoard({{0}, {0, 4, 2}});
    Tap(0);
    EXPECT_EQ(g.Played("Dot"), 1);
    EXPECT_EQ(Picture(0), "d1");
    EXPECT_FALSE(cells[0]->firstTime);
    EXPECT_EQ(cells[0]->numTargetPos, kDown);
    g.Seconds(1);
    EXPECT_NEAR(Num(0)->LocalPosition().y, kDown.y, 1e-3f);
    EXPECT_EQ(Num(0)->LocalPosition().z, 0);
    EXPECT_EQ(g.Played("Dot"), 1);
}

// A later tap: out with a sound, 0.4 s hidden, back in with the new value and a second sound.
TEST_F(SudokuTest, LaterTapSlidesOutAndBack) {
    StartBoard({{0}, {0, 4, 2}});
    Tap(0);
    g.Seconds(1);
    Tap(0);
    EXPECT_EQ(cells[0]->currentNumber, 2);
    EXPECT_EQ(g.Played("Dot"), 2);
    EXPECT_EQ(Picture(0), "d1");
    EXPECT_EQ(cells[0]->numTargetPos, kUp);
    // The picture slides at 10 a second: a frame of 1/60 s covers a sixth of what is left.
    float y = Num(0)->LocalPosition().y;
    g.Frame();
    EXPECT_NEAR(Num(0)->LocalPosition().y, y + (kUp.y - y) / 6, 1e-4f);
    g.Seconds(0.3f);
    EXPECT_EQ(Picture(0), "d1");
    // About nineteen frames have run, leaving (5/6)^19 of the distance, some 3 percent, so y is
    // close to 1.94.
    EXPECT_GT(Num(0)->LocalPosition().y, 1.5f);  // most of the way out
    g.Seconds(0.15f);
    EXPECT_EQ(Picture(0), "d2");
    EXPECT_EQ(cells[0]->numTargetPos, kDown);
    EXPECT_EQ(g.Played("Dot"), 3);
}

// Quick taps run their sequences side by side; each shows the value current when it shows.
TEST_F(SudokuTest, QuickTapsShowTheLatestValue) {
    StartBoard({{0}, {0, 4, 2}});
    Tap(0);
    Tap(0);
    Tap(0);
    EXPECT_EQ(cells[0]->currentNumber, 3);
    g.Seconds(0.5f);
    EXPECT_EQ(Picture(0), "d3");
    // One sound for the first tap, then two for each later tap, out and back: 5 in all.
    EXPECT_EQ(g.Played("Dot"), 1 + 2 + 2);
}

TEST_F(SudokuTest, TapWhileAPopupIsShownIsIgnored) {
    StartBoard({{0}}, /*popup=*/true);
    Tap(0);
    EXPECT_EQ(cells[0]->currentNumber, 0);
    EXPECT_EQ(g.Played("Dot"), 0);
}

TEST_F(SudokuTest, SolveReportsAtOnceAndThenShowsTheColours) {
    StartBoard({{0, 4, 1}, {1, 4, 2}});
    // Takes the second cell from 1 to its target 2, so the next tap on the first cell, from 0 to
    // 1, solves the board.
    Tap(1);
    g.Seconds(1);
    int dots = g.Played("Dot");
    Tap(0);  // the solving tap
    EXPECT_TRUE(Solved());
    EXPECT_TRUE(control->Complete);
    EXPECT_EQ(g.Store("LevelReached"), 11);
    dots += 1;
    EXPECT_EQ(g.Played("Dot"), dots);
    g.Seconds(0.9f);
    EXPECT_EQ(cells[1]->numTargetPos, kDown);
    g.Seconds(0.15f);  // 1 s after the solve: every picture slides out
    EXPECT_EQ(cells[0]->numTargetPos, kUp);
    EXPECT_EQ(cells[1]->numTargetPos, kUp);
    EXPECT_EQ(cells[0]->numBackground->color, kPlain);
    // Two pictures slide out but the count rises by 1: the sound belongs to the board, not to each
    // cell.
    EXPECT_EQ(g.Played("Dot"), dots + 1);
    g.Seconds(0.5f);  // and half a second later they come back over green
    EXPECT_EQ(cells[0]->numTargetPos, kDown);
    EXPECT_EQ(cells[0]->numBackground->color, kGreen);
    EXPECT_EQ(cells[1]->numBackground->color, kGreen);
    EXPECT_EQ(g.Played("Dot"), dots + 2);
    // Solved: taps and the restart change nothing.
    Tap(0);
    control->ResetLevel();
    EXPECT_EQ(cells[0]->currentNumber, 1);
    EXPECT_EQ(g.Played("Dot"), dots + 2);
    EXPECT_EQ(GameWorld::LogCount("Level10Completed,Level11isUnlocked"), 1);
}

// Both cells already hold their targets, 2 and 0, so no tap is needed. The 1.6 s covers the slide
// out at 1 s and the return at 1.5 s, which make the two sounds.
TEST_F(SudokuTest, BoardSolvedAtStartCompletesInItsFirstFrame) {
    StartBoard({{2, 4, 2}, {0, 4, 0}});
    EXPECT_TRUE(Solved());
    g.Seconds(1.6f);
    EXPECT_EQ(cells[0]->numBackground->color, kGreen);
    EXPECT_EQ(cells[0]->numTargetPos, kDown);
    EXPECT_EQ(g.Played("Dot"), 2);
}

TEST_F(SudokuTest, EmptyBoardIsSolved) {
    StartBoard({});
    EXPECT_TRUE(Solved());
}

TEST_F(SudokuTest, RestartHidesEveryCellAtZero) {
    // With target 4 the board stays unsolved, the mine cell reaching 2 and the plain one 1. A
    // solved board would ignore the restart.
    StartBoard({{0, 4, 4, Type::MineField}, {0, 4, 4}});
    Tap(0);
    Tap(0);
    Tap(1);
    g.Seconds(1);
    control->ResetLevel();
    EXPECT_EQ(g.Played("Dot"), 1 + 2 + 1 + 1);
    for (int i : {0, 1}) {
        EXPECT_EQ(cells[i]->currentNumber, 0);
        EXPECT_EQ(Picture(i), "");  // the plain rule, mine cell included
        EXPECT_TRUE(cells[i]->firstTime);
        EXPECT_EQ(cells[i]->numTargetPos, kUp);
    }
    Tap(0);  // the mine cell's first tap after a restart: 1, shown at once
    EXPECT_EQ(cells[0]->currentNumber, 1);
    EXPECT_EQ(Picture(0), "d1");
    EXPECT_EQ(cells[0]->numTargetPos, kDown);
}

TEST_F(SudokuTest, ColourOutsideThePaletteLeavesTheBackground) {
    StartBoard({{0}});
    cells[0]->UiColors = static_cast<uiColors>(8);
    cells[0]->PickColor();
    EXPECT_EQ(cells[0]->numBackground->color, kPlain);
    cells[0]->UiColors = uiColors::Green;
    cells[0]->PickColor();
    EXPECT_EQ(cells[0]->numBackground->color, kGreen);
}

TEST_F(SudokuTest, OtherGameTypeShowsNothingNew) {
    StartBoard({{0}, {0, 4, 2}});
    // The value still advances from 0 to 1, but the sprite stays as the start left it: choosing a
    // picture depends on the game type, counting up does not.
    cells[0]->GameType = static_cast<Type>(5);
    Tap(0);
    EXPECT_EQ(cells[0]->currentNumber, 1);
    EXPECT_EQ(Picture(0), "");
}

TEST_F(SudokuTest, CurtainGlidesHomeAndGoesAfterASecond) {
    StartBoard({{0}}, false, /*curtain=*/true);
    engine::Object* curtain = g.world.Find("/Board/Curtain");
    ASSERT_NE(curtain, nullptr);
    g.Frame();
    // Two frames have run, one of them in StartBoard. At 8 a second each covers 8/60 of what is
    // left, so y is 30 * (52/60)^2, about 22.5.
    EXPECT_NEAR(curtain->LocalPosition().y, 30 * (1 - 8.0f / 60) * (1 - 8.0f / 60), 1e-3f);
    EXPECT_EQ(curtain->LocalPosition().z, 0);
    g.Seconds(0.9f);
    EXPECT_NE(g.world.Find("/Board/Curtain"), nullptr);
    g.Seconds(0.2f);
    EXPECT_EQ(g.world.Find("/Board/Curtain"), nullptr);
}

// A cell's pictures are checked like any sprite: the scene check names a missing one, and a name
// that leaves the art folder stops the load.
TEST(SudokuPicturesTest, TheSceneCheckReadsEveryPictureOfACell) {
    auto dir = std::filesystem::path(::testing::TempDir()) / "seasons-sudoku-pictures";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "templates");
    std::filesystem::create_directories(dir / "art" / "numbers");
    auto write = [&](const std::string& rel, const std::string& text) {
        std::ofstream(dir / rel) << text;
    };
    // Errors come back in the order of this list, so errors[0] belongs to Missing and errors[1] to
    // Escapes.
    write("build.json", R"({"scenes": ["Missing", "Escapes"]})");
    write("art/numbers/d1.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"/>)");
    write("scenes/Missing.json", R"({"objects": [{"name": "Cell", "components": [
        {"type": "Sudoku", "nums": ["numbers/d1", "numbers/d9"]}]}]})");
    write("scenes/Escapes.json", R"({"objects": [{"name": "Cell", "components": [
        {"type": "Sudoku", "nums": ["../../../etc/passwd"]}]}]})");
    engine::World world;
    world.resources().SetRoot(dir.string());
    engine::RegisterEngineComponents(world.registry());
    RegisterGameComponents(world.registry());
    engine::SceneFileProvider files(dir.string());
    std::vector<std::string> errors = files.CheckAll(world);
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("Sudoku.nums[1]: no picture \"numbers/d9\""), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("bad picture name"), std::string::npos) << errors[1];
    world.Step(1 / 60.0f);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
