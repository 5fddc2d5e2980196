/*
 * Ties the block puzzle components to the string names the registry knows them by, along with the
 * fields and operations each one exposes. One function makes all the registrations, and a template
 * adds the fields common to the three side-probe blocks, so those names are the same on each.
 * State the components gather or compute for themselves, such as check points, side flags and
 * probe positions, is not registered.
 */
#include "game/register.h"
#include "engine/scene/registry.h"
#include "game/puzzles/blocks/box_push.h"
#include "game/puzzles/blocks/go_slide_blocks.h"
#include "game/puzzles/blocks/player_pusher.h"
#include "game/puzzles/blocks/pusher_slide_block.h"
#include "game/puzzles/blocks/slide_blocks.h"
#include "game/puzzles/blocks/swipe_block.h"

namespace game {

namespace {
// The fields every side-probe block shares, registered on the block type T.
template <class T>
void ProbeFields(engine::ComponentType<T>& type) {
    // A pointer to a SideProbeBlock member has the base class in its type; the cast makes it a
    // member pointer of T, the type being registered.
    type.Field("clampRange", static_cast<float T::*>(&SideProbeBlock::clampRange))
        .Field("offset", static_cast<float T::*>(&SideProbeBlock::offset))
        .Field("calibreOffset", static_cast<float T::*>(&SideProbeBlock::calibreOffset))
        .Field("step", static_cast<float T::*>(&SideProbeBlock::step))
        .Field("leftSideOffset", static_cast<engine::Vec2 T::*>(&SideProbeBlock::leftSideOffset))
        .Field("rightSideOffset", static_cast<engine::Vec2 T::*>(&SideProbeBlock::rightSideOffset))
        .Field("upSideOffset", static_cast<engine::Vec2 T::*>(&SideProbeBlock::upSideOffset))
        .Field("downSideOffset", static_cast<engine::Vec2 T::*>(&SideProbeBlock::downSideOffset));
}
}  // namespace

void RegisterBlocksComponents(engine::ComponentRegistry& registry) {
    registry.Register<SwipeBlock>("SwipeBlock");

    // Held in a variable because ProbeFields takes a non-const reference and adds the shared
    // fields to it.
    auto slide = registry.Register<SlideBlock>("SlideBlock");
    slide.Field("swipeBlock", &SlideBlock::swipeBlock)
        .Field("blockTag", &SlideBlock::blockTag)
        .Field("selectedMark", &SlideBlock::selectedMark);
    ProbeFields(slide);
    registry.Register<SlideBlocks>("SlideBlocks").Op("ResetPosition", &SlideBlocks::ResetPosition);
    registry.Register<SlideCheckPoint>("SlideCheckPoint");
    // The target is matched against the check points' names joined without a separator, so it must
    // follow their hierarchy order: blocks A and B on two points spell "AB".
    registry.Register<SlideGameControl>("SlideGameControl")
        .Field("targetString", &SlideGameControl::targetString);

    auto go = registry.Register<GoSlideBlock>("GoSlideBlock");
    go.Field("swipeBlock", &GoSlideBlock::swipeBlock).Field("blockTag", &GoSlideBlock::blockTag);
    ProbeFields(go);
    registry.Register<GoSlideBlocks>("GoSlideBlocks").Op("Restart", &GoSlideBlocks::Restart);

    // No blockTag here, unlike the two types above: this block gathers barriers only, by a fixed
    // tag.
    auto pusher = registry.Register<PusherSlideBlock>("PusherSlideBlock");
    pusher.Field("swipeBlock", &PusherSlideBlock::swipeBlock);
    ProbeFields(pusher);
    registry.Register<PusherSlideBlocks>("PusherSlideBlocks")
        .Op("Restart", &PusherSlideBlocks::Restart);

    registry.Register<PushController>("PushController")
        .Field("swipeBlock", &PushController::swipeBlock)
        .Field("boxPush", &PushController::boxPush)
        .Field("targetValue", &PushController::targetValue)
        .Op("RestartPos", &PushController::RestartPos);
    registry.Register<BoxPush>("BoxPush");
    registry.Register<Box>("Box");

    // A key stroke must satisfy stepValue squared > stepValue: 2 gives 4 > 2 and moves, 1 gives 1
    // > 1 and does not.
    registry.Register<PusherControl>("PusherControl")
        .Field("m_Player", &PusherControl::m_Player)
        .Field("stepValue", &PusherControl::stepValue);
    registry.Register<Player>("Player");
    registry.Register<PushSlideBlock>("PushSlideBlock");
}

}  // namespace game
