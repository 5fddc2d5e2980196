// Independent replays (one a level) shared among worker processes forked from this one, their
// outcomes handed back in item order, so that what a whole-game check prints is the same however
// many workers played it. Processes, not threads: the game keeps its services and the scene's
// managers in process-wide places, and a fork gives each worker its own without the game knowing.
// A worker takes the next item not yet taken, so a long level holds up one worker only; given the
// longest first, the workers end together rather than one playing the last long level alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace harness {

struct ItemOutcome {
    std::string report;           // printed as it stands, in item order
    std::vector<int64_t> counts;  // summed by the caller (frames played, moves undone, ...)
    bool failed = false;
    bool lost = false;  // its worker ended before handing it back (a crash): not played
};

using ItemJob = std::function<ItemOutcome(size_t item)>;

// Workers that fit this machine: the processors this process may run on, at least 1.
int AvailableWorkers();

// job(0) ... job(count - 1), each once, on up to `workers` processes forked from this one; with 1
// (or where there is no fork, as in the browser build) here, in turn. The job runs in the worker:
// whatever it changes in this process's memory is gone with the worker. `order`: the order the
// workers take the items in (each item once); empty, or not such a list, is 0, 1, ... The
// outcomes are in item order either way.
std::vector<ItemOutcome> RunItems(size_t count, int workers, const ItemJob& job,
                                  std::vector<size_t> order = {});

}  // namespace harness
