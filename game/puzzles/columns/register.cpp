/*
 * Enters the column puzzles' component types in the engine's registry, each under a string name
 * with its listed fields and operations. The strings are separate from the C++ identifiers, so
 * renaming a member leaves its string as it was. For the water puzzle the list also settles what
 * an undo brings back: running counts and the selection are entered beside the settings, and
 * WaterColumn::OnStateRestored rebuilds the units from them.
 */
#include "game/register.h"
#include "engine/scene/registry.h"
#include "game/puzzles/columns/column_block.h"
#include "game/puzzles/columns/column_check_points.h"
#include "game/puzzles/columns/column_control.h"
#include "game/puzzles/columns/water_columns.h"

namespace game {

void RegisterColumnsComponents(engine::ComponentRegistry& registry) {
    registry.Register<ColumnBlock>("ColumnBlock")
        .Field("blockValue", &ColumnBlock::blockValue)
        .Field("blockName", &ColumnBlock::blockName);
    registry.Register<ColumnPoint>("ColumnPoint");
    registry.Register<ColumnCheckPoint>("ColumnCheckPoint");
    registry.Register<ColumnCheckPoints>("ColumnCheckPoints")
        .Field("targetString", &ColumnCheckPoints::targetString)
        .Op("Restart", &ColumnCheckPoints::Restart);
    registry.Register<ColumnControl>("ColumnControl")
        .Field("background", &ColumnControl::background)
        .Field("upPos", &ColumnControl::upPos)
        .Field("downPos", &ColumnControl::downPos)
        .Op("SetActiveColon", &ColumnControl::SetActiveColon);
    registry.Register<ColumnController>("ColumnController");
    // blockStartPos is not listed because OnStateRestored derives it: with startPos 0, blockStep 1
    // and currentVolume 3 it makes units at y 0, 1 and 2 and leaves blockStartPos at 3.
    // emptyVolume is not recomputed there, so it has to come back together with currentVolume.
    registry.Register<WaterColumn>("WaterColumn")
        .Field("blockTemplate", &WaterColumn::blockTemplate)
        .Field("startVolume", &WaterColumn::startVolume)
        .Field("maxVolume", &WaterColumn::maxVolume)
        .Field("isTargetObject", &WaterColumn::isTargetObject)
        .Field("targetValue", &WaterColumn::targetValue)
        .Field("startPos", &WaterColumn::startPos)
        .Field("blockStep", &WaterColumn::blockStep)
        .Field("blockStartPos", &WaterColumn::blockStartPos)
        .Field("background", &WaterColumn::background)
        .Field("upPos", &WaterColumn::upPos)
        .Field("downPos", &WaterColumn::downPos)
        // Never scene data (a scene start counts them): registered so that undo keeps them.
        .Field("currentVolume", &WaterColumn::currentVolume)
        .Field("emptyVolume", &WaterColumn::emptyVolume)
        .Field("isActive", &WaterColumn::isActive)
        .Op("ResetColumn", &WaterColumn::ResetColumn)
        .Op("DisactiveButton", &WaterColumn::DisactiveButton);
    // Selecting a column sets activeButton and activeBlockValue; targetButton and emptyValue are
    // filled just before Calculate, which ends by clearing all four.
    registry
        .Register<WaterColumns>("WaterColumns")
        // The pour under way, never scene data: registered so that undo keeps it.
        .Field("activeButton", &WaterColumns::activeButton)
        .Field("targetButton", &WaterColumns::targetButton)
        .Field("activeBlockValue", &WaterColumns::activeBlockValue)
        .Field("emptyValue", &WaterColumns::emptyValue)
        .Field("isAnyActiveColon", &WaterColumns::isAnyActiveColon)
        .Op("RestartGame", &WaterColumns::RestartGame)
        .Op("ResetColumns", &WaterColumns::ResetColumns)
        .Op("DeleteBlocks", &WaterColumns::DeleteBlocks);
}

}  // namespace game
