#include "game/register.h"
#include "engine/scene/registry.h"
#include "game/puzzles/loops/arrow_loops.h"
#include "game/puzzles/loops/loops.h"
#include "game/puzzles/loops/match_loops.h"

namespace game {

namespace {

// The scene data of a loop piece; the member types are named because the members belong to the
// shared base.
template <class Piece>
void PieceFields(engine::ComponentType<Piece> type) {
    type.template Field<engine::Object*>("background", &Piece::background)
        .template Field<engine::Vec2>("upPos", &Piece::upPos)
        .template Field<engine::Vec2>("downPos", &Piece::downPos)
        .template Field<std::string>("nextName", &Piece::nextName)
        // Never scene data: registered so that undo keeps which pieces are lit.
        .template Field<bool>("isActive", &Piece::isActive);
}

}  // namespace

void RegisterLoopsComponents(engine::ComponentRegistry& registry) {
    PieceFields(registry.Register<Loop>("Loop"));
    PieceFields(registry.Register<ArrowLoop>("ArrowLoop"));
    PieceFields(registry.Register<MatchLoop>("MatchLoop"));
    registry.Register<Loops>("Loops")
        .Field<std::string>("nextDotName", &Loops::nextDotName)
        .Op("Restart", &Loops::Restart);
    registry.Register<ArrowLoops>("ArrowLoops")
        .Field<std::string>("nextDotName", &ArrowLoops::nextDotName)
        .Op("Restart", &ArrowLoops::Restart);
    registry.Register<MatchLoops>("MatchLoops")
        .Field<std::string>("nextDotName", &MatchLoops::nextDotName)
        .Op("Restart", &MatchLoops::Restart);
}

}  // namespace game
