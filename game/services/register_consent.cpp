/*
 * Gives scene files the names of the privacy, link, tracking and start-up components. Most are
 * registered by name alone, so a scene can place them but sets no values on them.
 */
#include "engine/scene/registry.h"
#include "game/services/consent.h"
#include "game/services/links.h"
#include "game/services/register.h"
#include "game/services/start_up.h"
#include "game/services/tracking.h"

namespace game {

void RegisterConsentComponents(engine::ComponentRegistry& registry) {
    // col2D and mouseInWorld are taken at play, never scene data.
    registry.Register<GDPRButton>("GDPRButton").Field("GdprPanel", &GDPRButton::GdprPanel);
    registry.Register<NpaPanel>("NpaPanel");
    registry.Register<OpenUrlObject>("OpenUrlObject").Field("url", &OpenUrlObject::url);
    // The address comes with each GoUrl call, whereas OpenUrlObject keeps its own in a field.
    registry.Register<OpenUrl>("OpenUrl").Op("GoUrl", &OpenUrl::GoUrl);
    registry.Register<AppTrackingTransparencyExample>("AppTrackingTransparencyExample");
    registry.Register<AppTrackingTransparencyPopup>("AppTrackingTransparencyPopup");
    registry.Register<AnalyticsStart>("AnalyticsStart");
    registry.Register<SocialStarter>("SocialStarter");
}

}  // namespace game
