#include "game/puzzles/columns/water_columns.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/shapes.h"
#include "game/audio/audio_manager.h"
#include "game/core/feedback.h"
#include "game/core/game_manager.h"
#include "game/core/shapes.h"
#include "game/puzzles/columns/column_check_points.h"

namespace game {

namespace {
constexpr float kBackgroundSpeed = 8;  // per second
constexpr float kCompletionDelay = 0.5f;
constexpr float kRecountDelay = 0.1f;
}  // namespace

void WaterColumn::Start() {
    col2D = GetComponent<engine::Shape2D>();
    audioManager = world().FindObjectOfType<AudioManager>();
    CreateBlock(startVolume);
    waterColumns = gameObject()->GetComponentInParent<WaterColumns>();
    waterColumn = world().FindObjectsOfType<WaterColumn>();
    if (background) background->SetLocalPosition({upPos.x, upPos.y, 0});
    targetPos = upPos;
    CalculateVolumes();
}

void WaterColumn::Update() {
    GettingPos();
    if (AcceptsTap(col2D)) SetActiveColon();
}

void WaterColumn::CreateBlock(int volume) {
    for (int i = 0; i < volume; ++i) {
        engine::Object* unit = world().Instantiate(blockTemplate);
        if (!unit) return;  // the failed build is logged by the world
        unit->SetParent(gameObject(), /*keepWorldPlacement=*/true);
        unit->SetPosition({gameObject()->Position().x, blockStartPos, 0});
        unit->SetLocalScale({1, 1, 1});
        blockStartPos += blockStep;
    }
}

std::vector<engine::Object*> WaterColumn::Units() const {
    std::vector<engine::Object*> units;
    for (engine::Object* child : gameObject()->Children())
        if (!child->IsDestroyed()) units.push_back(child);
    return units;
}

void WaterColumn::DeleteBlock(int value) {
    std::vector<engine::Object*> units = Units();
    for (int i = std::min<int>(value, static_cast<int>(units.size())) - 1; i >= 0; --i)
        world().Destroy(units[i]);
}

void WaterColumn::DeleteAllBlock() {
    for (engine::Object* unit : Units()) world().Destroy(unit);
}

void WaterColumn::CalculateVolumes() {
    // Units removed in this frame are left out, so the count is true at once and a tap right
    // after a pour reads the volumes the player sees.
    currentVolume = static_cast<int>(Units().size());
    emptyVolume = maxVolume - currentVolume;
    StartRoutine(LevelComplete());
}

engine::Routine WaterColumn::LevelComplete() {
    co_await engine::Seconds(kCompletionDelay);
    // Every count schedules its own check; the level controller acts on the first that passes.
    if (isTargetObject && currentVolume == targetValue) {
        if (audioManager) audioManager->Play("Curtain");
        if (GameManager* manager = GameManager::instance) manager->LevelIsCompleted();
        if (waterColumns) waterColumns->isComplete = true;
        for (WaterColumn* column : waterColumn) column->GetPos(column->downPos);
    }
}

void WaterColumn::SetActiveColon() {
    if (!waterColumns) return;
    WaterColumns& controller = *waterColumns;
    // Select.
    if (currentVolume != 0 && !controller.isAnyActiveColon) {
        isActive = true;
        targetPos = downPos;
        controller.activeButton = this;
        controller.activeBlockValue = currentVolume;
        if (audioManager) audioManager->Play("Dot");
        return;
    }
    // Pour.
    if (controller.activeButton != this && controller.isAnyActiveColon) {
        // A full jar takes nothing: the pour leads nowhere, and the jar says so.
        if (emptyVolume == 0) Refuse(gameObject());
        controller.targetButton = this;
        controller.emptyValue = emptyVolume;
        controller.Calculate();
        if (audioManager) audioManager->Play("Swipe");
        return;
    }
    // Deselect.
    if (controller.activeButton == this) {
        controller.DisactiveColons();
        if (audioManager) audioManager->Play("Dot");
    }
    // An empty column tapped while nothing is selected: nothing but a shake, without a sound.
    if (currentVolume == 0 && !controller.isAnyActiveColon) Refuse(gameObject());
}

void WaterColumn::GettingPos() {
    if (waterColumns && waterColumns->isComplete) ShowSolved(background);
    SlideBackground(background, targetPos, kBackgroundSpeed);
}

void WaterColumn::ResetColumn() {
    blockStartPos = startPos;
    DeleteBlock(currentVolume);
    CreateBlock(currentVolume);
}

void WaterColumn::OnStateRestored() {
    blockStartPos = startPos;
    DeleteAllBlock();
    CreateBlock(currentVolume);
    targetPos = isActive ? downPos : upPos;
}

void WaterColumn::DisactiveButton() {
    isActive = false;
    targetPos = upPos;
    if (waterColumns) waterColumns->activeBlockValue = 0;
}

void WaterColumns::Start() { waterButtons = gameObject()->GetComponentsInChildren<WaterColumn>(); }

void WaterColumns::Calculate() {
    WaterColumn* a = activeButton;
    WaterColumn* t = targetButton;
    if (!a || !t) return;
    // 1-2. The target takes what fits: all of the source, or only its free room.
    int poured = 0;
    if (emptyValue < activeBlockValue) {
        poured = emptyValue;
        t->CreateBlock(emptyValue);
        t->CalculateVolumes();
    } else {
        poured = activeBlockValue;
        t->blockStartPos = t->startPos;
        t->DeleteAllBlock();
        t->CreateBlock(t->currentVolume);
        t->CreateBlock(activeBlockValue);
        t->CalculateVolumes();
    }
    // 3. The source is rebuilt with what is left.
    a->blockStartPos = a->startPos;
    a->DeleteAllBlock();
    a->CreateBlock(a->currentVolume - poured);
    // 4-5. Counted now, and again once the removed units are gone.
    a->CalculateVolumes();
    t->CalculateVolumes();
    a->CalculateVolumes();
    StartRoutine(IResetColumns());
    // 6.
    DisactiveColons();
}

void WaterColumns::DisactiveColons() {
    for (WaterColumn* column : waterButtons) {
        column->isActive = false;
        column->targetPos = column->upPos;
        activeBlockValue = 0;
    }
    activeBlockValue = 0;
    emptyValue = 0;
    activeButton = nullptr;
    targetButton = nullptr;
}

void WaterColumns::IsAllColumnActive() {
    for (WaterColumn* column : waterButtons) {
        if (column->isActive) {
            isAnyActiveColon = true;
            activeButton = column;
            return;
        }
        isAnyActiveColon = false;
    }
}

void WaterColumns::RestartGame() {
    if (isComplete) return;
    if (AudioManager* audio = world().FindObjectOfType<AudioManager>()) audio->Play("Swipe");
    for (WaterColumn* column : waterButtons) {
        column->blockStartPos = column->startPos;
        // Every unit goes, not the last count's number: a second restart within the recount's
        // 0.1 s would otherwise keep units of the first and overfill the column.
        column->DeleteAllBlock();
        column->CreateBlock(column->startVolume);
        // Counted now as well as by the recount: a column chosen within the recount's tenth would
        // otherwise pour the volume it held before the restart and make water from nothing.
        column->CalculateVolumes();
        StartRoutine(IResetColumns());
        activeBlockValue = 0;
        emptyValue = 0;
        isAnyActiveColon = false;
    }
    // Nothing stays selected: a jar still chosen would take the next tap as a pour from it, and
    // its own next tap as a deselect, not the choice the level starts with.
    DisactiveColons();
}

void WaterColumns::ResetColumns() {
    for (size_t i = 0; i < waterButtons.size(); ++i) StartRoutine(IResetColumns());
}

void WaterColumns::DeleteBlocks(int value) {
    if (activeButton) activeButton->DeleteBlock(value);
}

engine::Routine WaterColumns::IResetColumns() {
    co_await engine::Seconds(kRecountDelay);
    for (WaterColumn* column : waterButtons) column->CalculateVolumes();
}

}  // namespace game
