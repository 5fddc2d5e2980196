// Sudoku: cells stepped through their pictures by taps; solved when every cell holds its target,
// after which the pictures slide out and back over backgrounds coloured from the palette.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "game/puzzles/numbers/color_control.h"

namespace engine {
class Object;
class Shape2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class AudioManager;

class Sudoku : public engine::Component {
public:
    // Sudoku: values 0 .. maxNumber, 0 showing no picture. MineField: a 0 turns into 1 when shown,
    // so the values seen run 1 .. maxNumber.
    enum class gameType { Sudoku = 0, MineField = 1 };
    using uiColors = game::uiColors;

    std::vector<std::string> nums;  // value k (from 1) shows nums[k - 1]
    engine::SpriteRenderer* numShow = nullptr;
    engine::SpriteRenderer* numBackground = nullptr;
    int currentNumber = 0;
    int maxNumber = 0;
    int targetNumber = 0;
    uiColors UiColors = uiColors::primaryBlack;
    gameType GameType = gameType::Sudoku;
    engine::Vec2 upPos;    // numShow's local point while hidden
    engine::Vec2 downPos;  // ... and while shown
    engine::Vec2 numTargetPos;
    bool firstTime = true;  // the picture is hidden: the next change shows it without hiding first

    void Start() override;
    void Update() override;
    // An undo put the board back: the picture's glide aims at the end it stands at.
    void OnStateRestored() override;

    void PlusNum();
    void SelectType();
    void ChangeNum();
    void ChangeNumMineFieldX();
    void ChangeNumMineField();
    void GettingNumPos();
    void GetNumPos(engine::Vec2 target);
    bool IsOk() const;
    void PickColor();
    // The picture of the value held now ("" for none); a mine field's values name no digit.
    std::string Digit() const;

private:
    // One per tap; quick taps run side by side, each showing the value current when it shows.
    engine::Routine ChangePos();
    void Show(const std::string& picture);

    AudioManager* audioManager = nullptr;
    engine::Shape2D* col2D = nullptr;
    ColorControl* colorControl = nullptr;
};

class SudokuControl : public engine::Component {
public:
    std::vector<Sudoku*> buttons;  // every cell on the board, gathered at scene start
    bool Complete = false;         // set once the solve is reported; never cleared

    void Start() override;
    void Update() override;

    // Every cell at its target; a board without cells is solved.
    bool Completed() const;
    // The level's restart, bound to its restart control; nothing on a solved board.
    void ResetLevel();
    // The cells and givens in the line, the column or the block of `cell` that show the digit it
    // holds now: a duplicate the rule forbids, though the board takes it.
    std::vector<engine::Object*> Clashes(const Sudoku& cell) const;

private:
    // The solved board's show: pictures out, backgrounds recoloured, pictures back.
    engine::Routine ICompleted();

    AudioManager* audioManager = nullptr;
    // Found at scene start: the fixed cells (a picture under "Num", no Sudoku) and the shapes of
    // the blocks. Looks only: the completion test reads the cells' targets.
    std::vector<engine::Object*> givens;
    std::vector<engine::Shape2D*> blocks;
};

// A block of a sudoku board: its shape says which cells share it. No state.
class SudokuBox : public engine::Component {};

// An opening cover that glides to its parent's origin and is removed a second after scene start.
class SudokuCurtain : public engine::Component {
public:
    void Start() override;
    void Update() override;
};

}  // namespace game
