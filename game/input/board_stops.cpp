/*
 * Works out where keyboard focus can stand by looking at which puzzle components the scene holds.
 * BoardKeysOf picks one kind of play, BoardStops builds the stops for that kind, and
 * NearestInDirection and TurnGrip then serve moving between stops and dragging a dial. Nothing is
 * cached: each call walks the scene again, so the results follow pieces that appear, move or go.
 * The object pointers in a stop are borrowed from the world.
 */
#include "game/input/board_stops.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/object.h"
#include "engine/shapes.h"
#include "engine/world.h"
#include "game/puzzles/blocks/slide_blocks.h"
#include "game/puzzles/blocks/swipe_block.h"
#include "game/puzzles/clocks/clocks.h"
#include "game/puzzles/clocks/day_clock.h"
#include "game/puzzles/clocks/rotate_object.h"
#include "game/puzzles/clocks/turn_clocks.h"
#include "game/puzzles/columns/column_control.h"
#include "game/puzzles/columns/water_columns.h"
#include "game/puzzles/dots/dots.h"
#include "game/puzzles/dots/loop_dots.h"
#include "game/puzzles/dots/none_dots.h"
#include "game/puzzles/dots/offer_dots.h"
#include "game/puzzles/dots/rank_dots.h"
#include "game/puzzles/dots/snake_dots.h"
#include "game/puzzles/loops/arrow_loops.h"
#include "game/puzzles/loops/loops.h"
#include "game/puzzles/loops/match_loops.h"
#include "game/puzzles/numbers/sudoku.h"

namespace game {

namespace {

using engine::Object;
using engine::Vec2;

// A day clock's hand snaps to the twelve hours.
constexpr float kHourDegrees = 30;

// Pieces without a shape are dropped here, and PiecesAt relies on it: it calls the shape without a
// null check.
template <class T>
void Collect(const std::vector<T*>& found, std::vector<Object*>& out) {
    for (T* t : found)
        if (t->gameObject()->template GetComponent<engine::Shape2D>())
            out.push_back(t->gameObject());
}

// Every piece that takes a tap, mechanism by mechanism, each in hierarchy order: one walk of the
// scene for all of them (a tap asks this, and a walk a mechanism was thirteen).
std::vector<Object*> TapPieces(const engine::World& w) {
    std::vector<Object*> out;
    // The search gives a tuple with one list per type. The comma fold runs left to right, so the
    // pieces come out in the order of the types named below.
    std::apply(
        [&](const auto&... found) { (Collect(found, out), ...); },
        w.FindObjectsOfTypes<Dot, NoneDot, LoopDot, RankDot, OfferDot, Clock, TurnClock, Loop,
                             ArrowLoop, MatchLoop, Sudoku, ColumnControl, WaterColumn>());
    return out;
}

// The shape's offset is in the object's own space, so it goes through the full transform and turns
// and scales with the piece. Without a shape this is the object's origin.
Vec2 ShapeCentre(const Object& o) {
    auto* shape = o.GetComponent<engine::Shape2D>();
    return o.TransformPoint({shape ? shape->offset.x : 0, shape ? shape->offset.y : 0}).xy();
}

// How far a piece's shape reaches from its centre, in world units.
float ShapeReach(const Object& o) {
    engine::Vec3 s = o.LossyScale();
    // The larger axis scale stands for both, so a stretched piece is not measured short along its
    // long side. A 2 by 4 box at scale 1.5 reaches 4 * 0.5 * 1.5 = 3, which is to its far side and
    // not to its corners.
    float scale = std::max(std::fabs(s.x), std::fabs(s.y));
    if (auto* c = o.GetComponent<engine::CircleShape>()) return c->radius * scale;
    if (auto* b = o.GetComponent<engine::BoxShape>())
        return std::max(b->size.x, b->size.y) * 0.5f * scale;
    float far = 0;
    if (auto* p = o.GetComponent<engine::PolygonShape>())
        for (Vec2 q : p->points) far = std::max(far, (q - p->offset).Length() * scale);
    // A missing shape, or a polygon without points, still gets a ring of some size.
    return far > 0 ? far : 1;
}

// Those of `pieces` whose shape takes a tap at `point`, in their order.
std::vector<Object*> PiecesAt(const std::vector<Object*>& pieces, Vec2 point) {
    std::vector<Object*> out;
    for (Object* o : pieces)
        if (o->GetComponent<engine::Shape2D>()->OverlapPoint(point)) out.push_back(o);
    return out;
}

// Takes copies because it sorts them by address; the callers' lists keep their hierarchy order.
bool SameSet(std::vector<Object*> a, std::vector<Object*> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

void ReadingOrder(std::vector<BoardStop>& stops) {
    // Rows a little apart count as one row, as the eye reads them.
    std::stable_sort(stops.begin(), stops.end(), [](const BoardStop& a, const BoardStop& b) {
        if (std::fabs(a.point.y - b.point.y) > 0.5f) return a.point.y > b.point.y;
        return a.point.x < b.point.x;
    });
}

std::vector<BoardStop> TapStops(const std::vector<Object*>& pieces) {
    // Candidate spots: each piece's centre first, then the middle of each pair whose shapes may
    // overlap, then the middle of each such triple; a spot counts if the pieces it reaches are a
    // set no earlier spot reaches.
    struct Candidate {
        Vec2 point;
        float reach;
    };
    std::vector<Candidate> candidates;
    const size_t n = pieces.size();
    std::vector<Vec2> centre(n);
    std::vector<float> reach(n);
    for (size_t i = 0; i < n; ++i) {
        centre[i] = ShapeCentre(*pieces[i]);
        reach[i] = ShapeReach(*pieces[i]);
        candidates.push_back({centre[i], reach[i]});
    }
    // A rough circle test that only thins out the pairs and triples; PiecesAt decides what a spot
    // really reaches.
    auto close = [&](size_t i, size_t j) {
        return (centre[i] - centre[j]).Length() < reach[i] + reach[j];
    };
    // The ring on a shared spot is 0.3 of the smallest piece's reach, but at least 1.5: a reach of
    // 10 gives 3, a reach of 4 gives 1.5 and not 1.2.
    auto shared = [&](float r) { return std::max(1.5f, r * 0.3f); };
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (close(i, j))
                candidates.push_back(
                    {(centre[i] + centre[j]) * 0.5f, shared(std::min(reach[i], reach[j]))});
    // close(i, j) sits in the loop condition, so a pair that is apart skips its whole inner loop.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            for (size_t k = j + 1; k < n && close(i, j); ++k)
                if (close(i, k) && close(j, k))
                    candidates.push_back({(centre[i] + centre[j] + centre[k]) * (1.0f / 3),
                                          shared(std::min({reach[i], reach[j], reach[k]}))});
    std::vector<BoardStop> stops;
    // Earlier candidates win, so a set that a piece's own centre reaches keeps that spot and its
    // larger ring. Two pieces that overlap only at their edges give three stops: the centres reach
    // {A} and {B}, the middle reaches {A, B}. A middle that falls in a gap reaches nothing and is
    // dropped.
    for (const Candidate& c : candidates) {
        std::vector<Object*> hit = PiecesAt(pieces, c.point);
        if (hit.empty()) continue;
        bool known = std::any_of(stops.begin(), stops.end(),
                                 [&](const BoardStop& s) { return SameSet(s.pieces, hit); });
        if (!known) stops.push_back({StopKind::Tap, c.point, c.reach, std::move(hit), 0});
    }
    return stops;
}

}  // namespace

// The order of the tests decides for a scene that holds several mechanisms: blocks come before
// paths, paths before dials, and tap pieces count only when none of those is there. SlideBlocks
// matters only beside a SwipeBlock.
BoardKeys BoardKeysOf(const engine::World& world) {
    if (world.FindObjectOfType<SwipeBlock>())
        return world.FindObjectOfType<SlideBlocks>() ? BoardKeys::PickedBlocks : BoardKeys::Blocks;
    if (world.FindObjectOfType<SnakeDot>()) return BoardKeys::Path;
    if (world.FindObjectOfType<RotateObject>() || world.FindObjectOfType<DayClock>())
        return BoardKeys::Turn;
    return TapPieces(world).empty() ? BoardKeys::None : BoardKeys::Tap;
}

// Uses the same piece list and shape test as TapStops, so the answer for a stop's point agrees
// with that stop's pieces while the board stays unchanged.
std::vector<Object*> TapPiecesAt(engine::World& world, Vec2 point) {
    return PiecesAt(TapPieces(world), point);
}

std::vector<BoardStop> BoardStops(engine::World& world) {
    std::vector<BoardStop> stops;
    switch (BoardKeysOf(world)) {
        case BoardKeys::Tap:
            stops = TapStops(TapPieces(world));
            break;
        // Turn stops stand on the object's position, the pivot, and not on the shape's centre, so
        // the ring stays put while an off-centre hand goes round.
        case BoardKeys::Turn:
            for (RotateObject* r : world.FindObjectsOfType<RotateObject>())
                if (r->GetComponent<engine::Shape2D>())
                    stops.push_back({StopKind::Turn,
                                     r->gameObject()->Position().xy(),
                                     ShapeReach(*r->gameObject()),
                                     {r->gameObject()},
                                     StepAngle(r->Step)});
            for (DayClock* d : world.FindObjectsOfType<DayClock>())
                if (d->GetComponent<engine::Shape2D>())
                    stops.push_back({StopKind::Turn,
                                     d->gameObject()->Position().xy(),
                                     ShapeReach(*d->gameObject()),
                                     {d->gameObject()},
                                     kHourDegrees});
            break;
        case BoardKeys::Path:
            for (SnakeDot* d : world.FindObjectsOfType<SnakeDot>())
                if (d->GetComponent<engine::Shape2D>())
                    stops.push_back({StopKind::Path,
                                     ShapeCentre(*d->gameObject()),
                                     ShapeReach(*d->gameObject()),
                                     {d->gameObject()},
                                     0});
            break;
        // Block boards and empty boards have no stops.
        default:
            break;
    }
    ReadingOrder(stops);
    return stops;
}

// A `from` outside the list, as on an empty board, gives -1, as does a direction with nothing
// ahead.
int NearestInDirection(const std::vector<Vec2>& stops, int from, Vec2 direction) {
    if (from < 0 || from >= static_cast<int>(stops.size())) return -1;
    constexpr float kCone = 1.7320508f;  // tan 60°
    int best = -1;
    float bestScore = 0;
    for (int i = 0; i < static_cast<int>(stops.size()); ++i) {
        Vec2 v = stops[i] - stops[from];
        // The dot product is the distance ahead, and the cross product below is the distance off
        // the line; both are in world units only if the direction has length 1.
        float along = v.x * direction.x + v.y * direction.y;
        float across = std::fabs(v.x * direction.y - v.y * direction.x);
        if (i == from || along <= 1e-3f || across > along * kCone) continue;
        // Going right, a stop at (4, 1) scores 4 + 2 = 6 and beats one straight ahead at (7, 0),
        // which scores 7. One at (2, 3) is just inside the cone, 3 against 3.46, and scores 8. On
        // a tie the earlier stop stays.
        float score = along + 2 * across;
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

// Up is read from the piece as it stands now, so the grip follows a hand that has already turned.
// If no trial point lies inside the shape, the answer is the 0.6 point, which may be outside it.
Vec2 TurnGrip(const Object& piece) {
    Vec2 centre = piece.Position().xy();
    Vec2 up = piece.Up().xy();
    float reach = ShapeReach(piece);
    auto* shape = piece.GetComponent<engine::Shape2D>();
    // A hand drawn off its pivot: try along its length until the press is inside it.
    for (float f : {0.6f, 0.8f, 0.45f, 0.3f, 0.9f}) {
        Vec2 p = centre + up * (reach * f);
        if (shape && shape->OverlapPoint(p)) return p;
    }
    return centre + up * (reach * 0.6f);
}

}  // namespace game
