#include "engine/scene/registry.h"

namespace game {

void RegisterHelpsComponents(engine::ComponentRegistry& registry) { (void)registry; }

}  // namespace game
