/*
 * Tells the engine's component registry about the dot puzzles' classes. Each Register call ties a
 * class to a string, then chains Field with a member pointer or Op with a restart method. The
 * fields carry scene settings and, for state such as SnakeDot's path, what an undo's snapshot
 * holds. Pointers that Start looks up, such as a dot's shape or audio manager, are not listed.
 */
#include "game/register.h"
#include "engine/scene/registry.h"
#include "game/puzzles/dots/dots.h"
#include "game/puzzles/dots/loop_dots.h"
#include "game/puzzles/dots/none_dots.h"
#include "game/puzzles/dots/offer_dots.h"
#include "game/puzzles/dots/rank_dots.h"
#include "game/puzzles/dots/snake_dots.h"

namespace game {

// The compiler checks the member pointers but not the strings, so renaming a member leaves its
// string as it was, and a misspelt string still compiles.
void RegisterDotsComponents(engine::ComponentRegistry& registry) {
    registry.Register<Dot>("Dot")
        .Field("dots", &Dot::dots)
        .Field("background", &Dot::background)
        .Field("targetUp", &Dot::targetUp)
        .Field("targetDown", &Dot::targetDown)
        .Field("timer", &Dot::timer)
        .Field("isActive", &Dot::isActive);
    registry.Register<Dots>("Dots").Field("dots", &Dots::dots).Op("Restart", &Dots::Restart);

    using dotFunctions = LoopDot::dotFunctions;
    // Each string is paired with its enumerator, not with a position, so reordering the enum keeps
    // the names matched.
    registry.RegisterEnum<dotFunctions>("dotFunctions",
                                        {{"openNext", dotFunctions::openNext},
                                         {"openCloseNext", dotFunctions::openCloseNext},
                                         {"allCloseOpenNext", dotFunctions::allCloseOpenNext},
                                         {"allOpenOpenNext", dotFunctions::allOpenOpenNext}});
    registry.Register<LoopDot>("LoopDot")
        .Field("nextDotName", &LoopDot::nextDotName)
        .Field("DotFunctions", &LoopDot::DotFunctions)
        .Field("isActive", &LoopDot::isActive)
        .Field("blueBackground", &LoopDot::blueBackground)
        .Field("upPos", &LoopDot::upPos)
        .Field("downPos", &LoopDot::downPos);
    registry.Register<LoopDots>("LoopDots")
        .Field("nextDotName", &LoopDots::nextDotName)
        .Op("Restart", &LoopDots::Restart);

    registry.Register<NoneDot>("NoneDot")
        .Field("isActive", &NoneDot::isActive)
        .Field("background", &NoneDot::background)
        .Field("upPos", &NoneDot::upPos)
        .Field("downPos", &NoneDot::downPos);
    registry.Register<NoneDots>("NoneDots").Op("Restart", &NoneDots::Restart);

    // targetPos is left out because OnStateRestored sets it again from where the background
    // stands.
    registry.Register<OfferDot>("OfferDot")
        .Field("firstContent", &OfferDot::firstContent)
        .Field("secondContent", &OfferDot::secondContent)
        .Field("background", &OfferDot::background)
        .Field("upPos", &OfferDot::upPos)
        .Field("downPos", &OfferDot::downPos);
    registry.Register<OfferDots>("OfferDots").Op("Restart", &OfferDots::Restart);

    // A dot left at maxNumber 0 is full before any press, and stays full: PlusNum wraps 0 back to
    // 0.
    registry.Register<RankDot>("RankDot")
        .Field("maxNumber", &RankDot::maxNumber)
        .Field("currentNumber", &RankDot::currentNumber)
        .Field("rank", &RankDot::rank)
        .Field("otherDots", &RankDot::otherDots)
        .Field("background", &RankDot::background);
    // RankDots has no Start that gathers the dots, so the order must come from this field. Rank
    // walks it from the front: rank 2 needs dots[0] and dots[1] full.
    registry.Register<RankDots>("RankDots")
        .Field("dots", &RankDots::dots)
        .Op("Restart", &RankDots::Restart);
    registry.Register<RankPoint>("RankPoint").Field("background", &RankPoint::background);

    // The four neighbour points are left out because Start computes them from the dot's position:
    // at x = 10 the right one is at 18.5.
    registry.Register<SnakeDot>("SnakeDot")
        .Field("isFirstDot", &SnakeDot::isFirstDot)
        // The path as it stands, for an undo's snapshot (scenes leave them to Start).
        .Field("isActive", &SnakeDot::isActive)
        .Field("isTouchable", &SnakeDot::isTouchable)
        .Field("cameFrom", &SnakeDot::cameFrom)
        .Field("pathStep", &SnakeDot::pathStep)
        .Field("blueBackground", &SnakeDot::blueBackground)
        .Field("upPos", &SnakeDot::upPos)
        .Field("downPos", &SnakeDot::downPos);
    // The op string is RestartGame here, while the other boards use Restart.
    registry.Register<SnakeDots>("SnakeDots").Op("RestartGame", &SnakeDots::RestartGame);
    // Looks only: what it shows is read from the dots every frame.
    registry.Register<SnakeTrack>("SnakeTrack")
        .Field("from", &SnakeTrack::from)
        .Field("to", &SnakeTrack::to);
}

}  // namespace game
