/*
 * Runs both registration halves on one registry, the advertising half first.
 */
#include "game/services/register.h"

namespace game {

void RegisterServicesComponents(engine::ComponentRegistry& registry) {
    RegisterAdsComponents(registry);
    RegisterConsentComponents(registry);
}

}  // namespace game
