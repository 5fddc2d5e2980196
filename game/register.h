// Makes every game component loadable from scene files.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers every subsystem and mechanism of the list in game/register.cpp.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
