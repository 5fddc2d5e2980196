// The timed sequences a puzzle has started that judge the board when their wait ends. A restart
// stops them: one left running would judge the board the restart put back, by a move it no longer
// shows.
#pragma once

#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"

namespace game {

class PendingRoutines {
public:
    void Start(engine::Component& owner, engine::Routine routine) {
        // Handles of sequences that have ended name nothing; stopping them is harmless.
        handles.push_back(owner.StartRoutine(std::move(routine)));
    }
    void StopAll(engine::Component& owner) {
        for (engine::RoutineHandle h : handles) owner.StopRoutine(h);
        handles.clear();
    }

private:
    std::vector<engine::RoutineHandle> handles;
};

}  // namespace game
