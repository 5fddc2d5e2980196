#include "game/register.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    RegisterCoreComponents(registry);
    RegisterAudioComponents(registry);
    RegisterMenusComponents(registry);
    RegisterDotsComponents(registry);
}

}  // namespace game
