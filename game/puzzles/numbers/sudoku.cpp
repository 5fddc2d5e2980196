#include "game/puzzles/numbers/sudoku.h"

#include "engine/object.h"
#include "engine/shapes.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/shapes.h"

namespace game {

namespace {
constexpr float kNumSpeed = 10;      // the picture's slide, per second
constexpr float kChangeWait = 0.4f;  // hidden between two values, seconds
constexpr float kCurtainSpeed = 8;
constexpr float kCurtainLife = 1;  // seconds
}  // namespace

void Sudoku::Start() {
    audioManager = world().FindObjectOfType<AudioManager>();
    col2D = GetComponent<engine::Shape2D>();
    colorControl = world().FindObjectOfType<ColorControl>();
    ChangeNum();
    if (numShow) numShow->gameObject()->SetLocalPosition({upPos.x, upPos.y, 0});
    firstTime = true;  // every picture starts hidden, whatever the starting value
    numTargetPos = upPos;
}

void Sudoku::Update() {
    GettingNumPos();
    if (AcceptsTap(col2D)) PlusNum();
}

void Sudoku::PlusNum() {
    // A value above the maximum stays where it is; the tap still slides and sounds.
    if (currentNumber < maxNumber)
        ++currentNumber;
    else if (currentNumber == maxNumber)
        currentNumber = 0;
    StartRoutine(ChangePos());
}

engine::Routine Sudoku::ChangePos() {
    if (firstTime) {
        SelectType();
        numTargetPos = downPos;
        firstTime = false;
        if (audioManager) audioManager->Play("Dot");
        co_return;
    }
    numTargetPos = upPos;
    if (audioManager) audioManager->Play("Dot");
    co_await engine::Seconds(kChangeWait);
    SelectType();
    numTargetPos = downPos;
    if (audioManager) audioManager->Play("Dot");
}

void Sudoku::SelectType() {
    switch (GameType) {
        case gameType::MineField:
            ChangeNumMineField();
            break;
        case gameType::Sudoku:
            ChangeNum();
            break;
    }
}

void Sudoku::ChangeNum() {
    if (nums.empty()) return;
    if (currentNumber == 0)
        Show("");
    else if (currentNumber >= 1 && currentNumber <= static_cast<int>(nums.size()))
        Show(nums[currentNumber - 1]);
    // any other value keeps the picture it has
}

void Sudoku::ChangeNumMineFieldX() { ChangeNum(); }

void Sudoku::ChangeNumMineField() {
    if (nums.empty()) return;
    if (currentNumber == 0) {
        currentNumber = 1;
        Show(nums[0]);
        return;
    }
    ChangeNum();
}

void Sudoku::Show(const std::string& picture) {
    if (numShow) numShow->sprite = picture;  // an empty path draws nothing
}

void Sudoku::GettingNumPos() {
    if (numShow) SlideBackground(numShow->gameObject(), numTargetPos, kNumSpeed);
}

void Sudoku::GetNumPos(engine::Vec2 target) { numTargetPos = target; }

bool Sudoku::IsOk() const { return currentNumber == targetNumber; }

void Sudoku::PickColor() {
    const engine::Color* c = colorControl ? colorControl->Pick(UiColors) : nullptr;
    if (c && numBackground) numBackground->color = *c;
}

void SudokuControl::Start() {
    buttons = gameObject()->GetComponentsInChildren<Sudoku>();
    audioManager = world().FindObjectOfType<AudioManager>();
}

void SudokuControl::Update() {
    // Tested every frame, so a board set up solved completes in its first frame.
    if (CompletionWatch(Complete, Completed())) StartRoutine(ICompleted());
}

bool SudokuControl::Completed() const {
    for (const Sudoku* cell : buttons)
        if (cell->currentNumber != cell->targetNumber) return false;
    return true;
}

engine::Routine SudokuControl::ICompleted() {
    co_await engine::Seconds(1);
    for (Sudoku* cell : buttons) cell->numTargetPos = cell->upPos;
    if (audioManager) audioManager->Play("Dot");
    co_await engine::Seconds(0.5f);
    for (Sudoku* cell : buttons) {
        cell->PickColor();
        cell->numTargetPos = cell->downPos;
    }
    if (audioManager) audioManager->Play("Dot");
}

void SudokuControl::ResetLevel() {
    if (Completed()) return;
    if (audioManager) audioManager->Play("Dot");
    for (Sudoku* cell : buttons) {
        cell->currentNumber = 0;
        cell->ChangeNum();  // the plain rule whatever the cell's type: a mine cell shows nothing
        cell->firstTime = true;
        cell->numTargetPos = cell->upPos;
    }
}

void SudokuCurtain::Start() { world().Destroy(gameObject(), kCurtainLife); }

void SudokuCurtain::Update() { SlideBackground(gameObject(), {0, 0}, kCurtainSpeed); }

}  // namespace game
