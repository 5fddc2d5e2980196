/*
 * Reaches the world through the owning object, so object_ must be set before any of these calls.
 */
#include "engine/component.h"

#include "engine/object.h"
#include "engine/world.h"

namespace engine {

World& Component::world() const { return object_->world(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    return world().StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { world().StopRoutine(handle); }

}  // namespace engine
