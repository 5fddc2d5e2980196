// The services subsystem registers its components in two halves: advertising, and consent, links
// and the start-up of analytics and messaging.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterAdsComponents(engine::ComponentRegistry& registry);
void RegisterConsentComponents(engine::ComponentRegistry& registry);

}  // namespace game
