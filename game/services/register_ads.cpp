#include "engine/scene/registry.h"
#include "game/services/register.h"

namespace game {

void RegisterAdsComponents(engine::ComponentRegistry& registry) { (void)registry; }

}  // namespace game
