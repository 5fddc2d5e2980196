/*
 * Runs a number board: a tap advances a cell's value and starts a routine that changes its
 * picture, while the controller compares the cells with their targets each frame. Pictures are
 * steered through numTargetPos alone; Update slides them towards it, so taps, the solved show and
 * the reset all just set that point. The controller gathers cells, givens and blocks once in
 * Start, and the clash check and the completion test work from those lists.
 */
#include "game/puzzles/numbers/sudoku.h"

#include <cmath>

#include "engine/object.h"
#include "engine/shapes.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/feedback.h"
#include "game/core/restored.h"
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
    // Uses the plain rule even for a mine field, so a cell that starts at 0 keeps 0 here instead
    // of turning into 1.
    ChangeNum();
    if (numShow) numShow->gameObject()->SetLocalPosition({upPos.x, upPos.y, 0});
    firstTime = true;  // every picture starts hidden, whatever the starting value
    numTargetPos = upPos;
}

void Sudoku::Update() {
    GettingNumPos();
    if (AcceptsTap(col2D)) PlusNum();
}

// With maxNumber 4 the value runs 3, 4, 0, 1. In a mine field that 0 becomes 1 only when
// SelectType runs, after the hiding wait.
void Sudoku::PlusNum() {
    // A value above the maximum stays where it is; the tap still slides and sounds.
    if (currentNumber < maxNumber)
        ++currentNumber;
    else if (currentNumber == maxNumber)
        currentNumber = 0;
    StartRoutine(ChangePos());
    // A digit that its line, column or block already holds: both shake at the tap, before the
    // picture has even dropped in.
    if (auto* control = gameObject()->GetComponentInParent<SudokuControl>()) {
        // The value has already changed, so the check judges the new digit while the old picture
        // may still be in view.
        std::vector<engine::Object*> clashes = control->Clashes(*this);
        if (!clashes.empty()) {
            // Clashes leaves the tapped cell out, so it is added to shake with the others.
            clashes.push_back(gameObject());
            Refuse(clashes);
        }
    }
}

// Digits are compared by picture path, which lets a cell be matched against a given that has a
// sprite but no number.
std::string Sudoku::Digit() const {
    if (GameType != gameType::Sudoku || currentNumber < 1 ||
        currentNumber > static_cast<int>(nums.size()))
        return "";
    return nums[currentNumber - 1];
}

engine::Routine Sudoku::ChangePos() {
    // A hidden picture can be swapped at once, so the first change skips the slide out and the
    // wait.
    if (firstTime) {
        SelectType();
        numTargetPos = downPos;
        firstTime = false;
        if (audioManager) audioManager->Play("Dot");
        co_return;
    }
    numTargetPos = upPos;
    if (audioManager) audioManager->Play("Dot");
    // Gives the old picture time to slide away before the swap. The value is read after the wait:
    // with 1 showing, taps at 0 and 0.2 seconds make it 3, so the swap at 0.4 shows 3 and the one
    // at 0.6 shows 3 again.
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

// Showing a mine cell can also change its value: a 0 is stored as 1, so the completion test sees 1
// from then on.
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

void Sudoku::OnStateRestored() {
    numTargetPos = NearerEnd(numShow ? numShow->gameObject() : nullptr, upPos, downPos);
}

bool Sudoku::IsOk() const { return currentNumber == targetNumber; }

void Sudoku::PickColor() {
    const engine::Color* c = colorControl ? colorControl->Pick(UiColors) : nullptr;
    if (c && numBackground) numBackground->color = *c;
}

void SudokuControl::Start() {
    buttons = gameObject()->GetComponentsInChildren<Sudoku>();
    audioManager = world().FindObjectOfType<AudioManager>();
    for (engine::Object* child : gameObject()->Children()) {
        // A child painted from the palette but without a Sudoku is a fixed cell; one with a Sudoku
        // is played and already in buttons.
        if (child->GetComponent<ColorPicker>() && !child->GetComponent<Sudoku>())
            givens.push_back(child);
        if (child->GetComponent<SudokuBox>())
            if (auto* shape = child->GetComponent<engine::Shape2D>()) blocks.push_back(shape);
    }
}

namespace {

// A given without a "Num" child or a sprite yields an empty string, which matches nothing because
// Clashes stops early on an empty digit.
std::string GivenDigit(engine::Object& given) {
    engine::Object* num = given.FindRelative("Num");
    auto* sprite = num ? num->GetComponent<engine::SpriteRenderer>() : nullptr;
    return sprite ? sprite->sprite : "";
}

// Cells of one grid share a line or a column when their centres do, to well under a gap.
bool Aligned(float a, float b) { return std::fabs(a - b) < 0.1f; }

}  // namespace

std::vector<engine::Object*> SudokuControl::Clashes(const Sudoku& cell) const {
    std::vector<engine::Object*> out;
    const std::string digit = cell.Digit();
    // Without this return, blank cells in the same line would count as duplicates of each other.
    if (digit.empty()) return out;
    const engine::Vec2 at = cell.gameObject()->Position().xy();
    // Centres 0.05 apart on either axis count as aligned. Failing that, one block's shape must
    // contain both points; lying in two different blocks is not enough.
    auto shares = [&](engine::Vec2 p) {
        if (Aligned(p.x, at.x) || Aligned(p.y, at.y)) return true;
        for (const engine::Shape2D* block : blocks)
            if (block->OverlapPoint(at) && block->OverlapPoint(p)) return true;
        return false;
    };
    for (const Sudoku* other : buttons)
        if (other != &cell && other->Digit() == digit &&
            shares(other->gameObject()->Position().xy()))
            out.push_back(other->gameObject());
    for (engine::Object* given : givens)
        if (GivenDigit(*given) == digit && shares(given->Position().xy())) out.push_back(given);
    return out;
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
    // Outlasts the 0.4 seconds of the last tap's ChangePos, so that picture has been swapped and
    // sent down before all of them rise.
    co_await engine::Seconds(1);
    for (Sudoku* cell : buttons) cell->numTargetPos = cell->upPos;
    if (audioManager) audioManager->Play("Dot");
    co_await engine::Seconds(0.5f);
    for (Sudoku* cell : buttons) {
        // Recolours the background half a second after the pictures were sent up, just before they
        // are sent back.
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
        // Goes with sending the picture up: the next tap takes the short path in ChangePos, with
        // no wait for hiding.
        cell->firstTime = true;
        cell->numTargetPos = cell->upPos;
    }
}

// The removal is only scheduled here, so Update goes on gliding the cover until the time is up.
void SudokuCurtain::Start() { world().Destroy(gameObject(), kCurtainLife); }

void SudokuCurtain::Update() { SlideBackground(gameObject(), {0, 0}, kCurtainSpeed); }

}  // namespace game
