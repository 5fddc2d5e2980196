// Markers for the place of the operating system's tracking-permission prompt. The game tracks
// nothing across apps, so no prompt is asked for; they carry no fields and no behaviour.
#pragma once

#include "engine/component.h"

namespace game {

class AppTrackingTransparencyExample : public engine::Component {};
class AppTrackingTransparencyPopup : public engine::Component {};

}  // namespace game
