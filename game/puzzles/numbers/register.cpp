/*
 * Tells the component registry which number-puzzle types, fields and operations can be named from
 * outside the code. The two enums go in first, then the palette and its pickers, then the sudoku
 * parts.
 */
#include "game/register.h"
#include "engine/scene/registry.h"
#include "engine/sprite.h"
#include "game/puzzles/numbers/color_control.h"
#include "game/puzzles/numbers/sudoku.h"

namespace game {

void RegisterNumbersComponents(engine::ComponentRegistry& registry) {
    // These strings stand for the enum values, and their case differs from the palette's field
    // names below: the value is "SecondaryBlack", the field "secondaryBlack".
    const std::vector<std::pair<std::string, uiColors>> colors = {
        {"primaryBlack", uiColors::primaryBlack},
        {"SecondaryBlack", uiColors::SecondaryBlack},
        {"Grey", uiColors::Grey},
        {"Blue", uiColors::Blue},
        {"Green", uiColors::Green},
        {"Yellow", uiColors::Yellow},
        {"Orange", uiColors::Orange},
        {"Opacity", uiColors::Opacity}};
    registry.RegisterEnum<uiColors>("uiColors", colors);
    registry.RegisterEnum<Sudoku::gameType>(
        "Sudoku.gameType",
        {{"Sudoku", Sudoku::gameType::Sudoku}, {"MineField", Sudoku::gameType::MineField}});

    registry.Register<ColorControl>("ColorControl")
        .Field("primaryBlack", &ColorControl::primaryBlack)
        .Field("secondaryBlack", &ColorControl::secondaryBlack)
        .Field("grey", &ColorControl::grey)
        .Field("blue", &ColorControl::blue)
        .Field("green", &ColorControl::green)
        .Field("yellow", &ColorControl::yellow)
        .Field("orange", &ColorControl::orange)
        .Field("opacity", &ColorControl::opacity);
    registry.Register<ColorPicker>("ColorPicker")
        .Field("UiColors", &ColorPicker::UiColors)
        .Op("PickColor", &ColorPicker::PickColor);

    // numTargetPos is left out because it is derived: Start sets it to upPos, and OnStateRestored
    // works it out again from where the picture stands.
    registry.Register<Sudoku>("Sudoku")
        .Picture("nums", &Sudoku::nums)
        .Field("numShow", &Sudoku::numShow)
        .Field("numBackground", &Sudoku::numBackground)
        .Field("currentNumber", &Sudoku::currentNumber)
        .Field("maxNumber", &Sudoku::maxNumber)
        .Field("targetNumber", &Sudoku::targetNumber)
        .Field("UiColors", &Sudoku::UiColors)
        .Field("GameType", &Sudoku::GameType)
        .Field("upPos", &Sudoku::upPos)
        .Field("downPos", &Sudoku::downPos)
        .Op("PlusNum", &Sudoku::PlusNum)
        .Op("SelectType", &Sudoku::SelectType)
        .Op("ChangeNum", &Sudoku::ChangeNum)
        .Op("ChangeNumMineFieldX", &Sudoku::ChangeNumMineFieldX)
        .Op("ChangeNumMineField", &Sudoku::ChangeNumMineField)
        .Op("GettingNumPos", &Sudoku::GettingNumPos)
        .Op("PickColor", &Sudoku::PickColor);
    // No fields here: the cells, givens and blocks are gathered from the children in Start.
    registry.Register<SudokuControl>("SudokuControl").Op("ResetLevel", &SudokuControl::ResetLevel);
    registry.Register<SudokuCurtain>("SudokuCurtain");
    // Has no data or operations, but must be a component so that SudokuControl::Start can tell a
    // block's shape from other children.
    registry.Register<SudokuBox>("SudokuBox");
}

}  // namespace game
