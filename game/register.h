// Makes every game component loadable from scene files: one call per subsystem.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry);

// One per subsystem, each in its own folder's register.cpp.
void RegisterCoreComponents(engine::ComponentRegistry& registry);
void RegisterAudioComponents(engine::ComponentRegistry& registry);
void RegisterDotsComponents(engine::ComponentRegistry& registry);
void RegisterBlocksComponents(engine::ComponentRegistry& registry);

}  // namespace game
