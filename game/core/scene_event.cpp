/*
 * Passes the component's eventName to the engine analytics unchanged, once, from Start.
 */
#include "game/core/scene_event.h"

#include "platform/analytics.h"

namespace game {

void SceneEvent::Start() { platform::GetAnalytics().engine.CustomEvent(eventName); }

}  // namespace game
