#include "game/register.h"
#include "engine/scene/registry.h"
#include "game/puzzles/dots/dots.h"

namespace game {

void RegisterDotsComponents(engine::ComponentRegistry& registry) {
    registry.Register<Dot>("Dot")
        .Field("dots", &Dot::dots)
        .Field("background", &Dot::background)
        .Field("targetUp", &Dot::targetUp)
        .Field("targetDown", &Dot::targetDown)
        .Field("timer", &Dot::timer)
        .Field("isActive", &Dot::isActive);
    registry.Register<Dots>("Dots").Field("dots", &Dots::dots).Op("Restart", &Dots::Restart);
}

}  // namespace game
