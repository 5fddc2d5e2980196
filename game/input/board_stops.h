// Where the focus ring can stand on a level's board, and what a key does there: the per-mechanism
// adapters of keyboard play. Each mechanism's pieces are found by their component type, and each
// is played by the pointer gesture that mechanism already takes:
//   - tap pieces (dots, clock hands, loops, cells, columns ...): Space or Enter taps. Where the
//     shapes of tap pieces overlap, one tap reaches them all, so the spot they share is a stop of
//     its own: a stop for every distinct set of pieces a single tap can reach.
//   - turn pieces (dials, the day clock's hand): the keys turn them one snap position a press;
//   - path pieces (snake dots): Space holds the pointer down, the arrows carry it to a neighbour;
//   - block boards take the arrows as swipes already, and have no stops.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace game {

enum class StopKind { Tap, Turn, Path };

// The kind of keyboard play a board takes, for the ring and the controls card.
enum class BoardKeys { None, Tap, Turn, Path, Blocks, PickedBlocks };

struct BoardStop {
    StopKind kind = StopKind::Tap;
    engine::Vec2 point;                   // world units: where the gesture lands
    float reach = 1;                      // world units from `point` the ring is drawn at
    std::vector<engine::Object*> pieces;  // the pieces a tap here reaches (one for turn and path)
    float stepDegrees = 0;                // turn pieces: one snap position
};

// The board's kind of play: the first mechanism whose pieces are shown.
BoardKeys BoardKeysOf(const engine::World& world);

// Every stop of the shown board, in reading order (top to bottom, then left to right).
std::vector<BoardStop> BoardStops(engine::World& world);

// The tap pieces a tap at `point` (world units) reaches.
std::vector<engine::Object*> TapPiecesAt(engine::World& world, engine::Vec2 point);

// The stop nearest to `from` in a direction (unit vector, world axes, y up) among `stops`, or -1:
// only stops ahead of it within 60 degrees either side count, a stop off the line weighing as if
// twice as far.
int NearestInDirection(const std::vector<engine::Vec2>& stops, int from, engine::Vec2 direction);

// The point of a turn piece a drag grips: inside its shape, well off its centre.
engine::Vec2 TurnGrip(const engine::Object& piece);

}  // namespace game
