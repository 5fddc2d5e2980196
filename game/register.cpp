#include "game/register.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    RegisterCoreComponents(registry);
    RegisterAudioComponents(registry);
    RegisterDotsComponents(registry);
    RegisterBlocksComponents(registry);
}

}  // namespace game
