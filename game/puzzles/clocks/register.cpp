/*
 * Makes the clock puzzles' components known to the engine's registry by name, so that scene data
 * can fill their fields and call their operations. Each type is entered under a string, its fields
 * as pointers to members and its operations as pointers to methods. The two enums are entered just
 * before the types whose fields hold them. Values that a component works out while it runs, such
 * as TurnClock::startAngle or RotateObject::angleZ, are not entered.
 */
#include "game/register.h"
#include "engine/scene/registry.h"
#include "game/puzzles/clocks/clocks.h"
#include "game/puzzles/clocks/day_clock.h"
#include "game/puzzles/clocks/loop_clock.h"
#include "game/puzzles/clocks/rotate_clock.h"
#include "game/puzzles/clocks/rotate_object.h"
#include "game/puzzles/clocks/turn_clocks.h"

namespace game {

void RegisterClocksComponents(engine::ComponentRegistry& registry) {
    registry.Register<Clock>("Clock")
        .Field("background", &Clock::background)
        .Field("upPos", &Clock::upPos)
        .Field("angle", &Clock::angle)
        .Field("targetAngle", &Clock::targetAngle)
        .Field("downPos", &Clock::downPos);
    // Clocks enters no fields, just the operation that a restart control can call by this name.
    registry.Register<Clocks>("Clocks").Op("Restart", &Clocks::Restart);
    registry.Register<ClockShadow>("ClockShadow").Field("pointer", &ClockShadow::pointer);

    using gameType = TurnClock::gameType;
    // Each entry pairs a name with its enumerator. A new enumerator needs an entry here and a case
    // in TurnClock::CheckComplete, whose default branch leaves isActive as it was.
    registry.RegisterEnum<gameType>("TurnClock.gameType",
                                    {{"All", gameType::All}, {"Some", gameType::Some}});
    // targetAngle matters to hands of type Some; All hands compare themselves with the last hand
    // of the scene instead.
    registry.Register<TurnClock>("TurnClock")
        .Field("background", &TurnClock::background)
        .Field("upPos", &TurnClock::upPos)
        .Field("angle", &TurnClock::angle)
        .Field("targetAngle", &TurnClock::targetAngle)
        .Field("downPos", &TurnClock::downPos)
        .Field("turns", &TurnClock::turns)
        .Field("GameType", &TurnClock::GameType);
    // The list of hands is not a field: TurnClocks collects it from its own object and below in
    // Start.
    registry.Register<TurnClocks>("TurnClocks").Op("Restart", &TurnClocks::Restart);

    using step = RotateObject::step;
    // A new system needs an entry here, a case in StepAngle and one in SetAngle. Without the last,
    // a release turns the dial back to its previous position.
    registry.RegisterEnum<step>("RotateObject.step", {{"Four", step::Four},
                                                      {"Five", step::Five},
                                                      {"Six", step::Six},
                                                      {"Eight", step::Eight},
                                                      {"Nine", step::Nine},
                                                      {"Twelve", step::Twelve}});
    // targetAngle is both the starting position and the one a restart returns to. limitCounter
    // holds until the first release, when SetAngle replaces it with the step angle, for example 60
    // for Six.
    registry.Register<RotateObject>("RotateObject")
        .Field("targetAngle", &RotateObject::targetAngle)
        .Field("limitCounter", &RotateObject::limitCounter)
        .Field("Step", &RotateObject::Step);

    registry.Register<DayClock>("DayClock")
        .Field("background", &DayClock::background)
        .Field("upPos", &DayClock::upPos)
        .Field("downPos", &DayClock::downPos)
        .Field("targetAngle", &DayClock::targetAngle)
        .Field("limitCounter", &DayClock::limitCounter)
        .Op("Restart", &DayClock::Restart);

    // TargetString must be filled in: an empty string is found in any record, so the clock would
    // be solved at its first update. Restart also resets the RotateObject beside it.
    registry.Register<RotateClock>("RotateClock")
        .Field("background", &RotateClock::background)
        .Field("upPos", &RotateClock::upPos)
        .Field("downPos", &RotateClock::downPos)
        .Field("TargetString", &RotateClock::TargetString)
        .Op("Restart", &RotateClock::Restart);

    // The operation here is named ResetLevel, not Restart, so a control bound by name has to use
    // that.
    registry.Register<LoopClock>("LoopClock")
        .Field("background", &LoopClock::background)
        .Field("upPos", &LoopClock::upPos)
        .Field("downPos", &LoopClock::downPos)
        .Field("TargetString", &LoopClock::TargetString)
        .Op("ResetLevel", &LoopClock::ResetLevel);
    registry.Register<LoopClockStep>("LoopClockStep")
        .Field("currentStep", &LoopClockStep::currentStep)
        .Field("nextStep", &LoopClockStep::nextStep);
    // The operation's name is Reseted, and callers by name must spell it this way.
    registry.Register<LoopClockStepImages>("LoopClockStepImages")
        .Field("upPos", &LoopClockStepImages::upPos)
        .Field("downPos", &LoopClockStepImages::downPos)
        .Field("step1", &LoopClockStepImages::step1)
        .Field("step2", &LoopClockStepImages::step2)
        .Field("step3", &LoopClockStepImages::step3)
        .Field("step4", &LoopClockStepImages::step4)
        .Field("step5", &LoopClockStepImages::step5)
        .Field("step6", &LoopClockStepImages::step6)
        .Field("stepBackground", &LoopClockStepImages::stepBackground)
        .Op("Reseted", &LoopClockStepImages::Reseted);
}

}  // namespace game
