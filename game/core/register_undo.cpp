/*
 * Lets scene data place an UndoHistory by name, set its board and icon, and call Undo and Redo as
 * operations.
 */
#include "engine/scene/registry.h"
#include "engine/ui.h"
#include "game/core/undo_history.h"
#include "game/register.h"

namespace game {

void RegisterUndoComponents(engine::ComponentRegistry& registry) {
    registry.Register<UndoHistory>("UndoHistory")
        .Field("board", &UndoHistory::board)
        .Field("icon", &UndoHistory::icon)
        .Op("Undo", &UndoHistory::Undo)
        .Op("Redo", &UndoHistory::Redo);
}

}  // namespace game
