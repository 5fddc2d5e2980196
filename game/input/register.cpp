/*
 * Registers the focus ring and the controls card by name, with the fields a scene may set and, for
 * the card, Show and Hide as operations; the ring's keys, focus and held pointer stay out of the
 * list.
 */
#include "game/register.h"
#include "engine/scene/registry.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/input/controls_card.h"
#include "game/input/focus_ring.h"

namespace game {

void RegisterInputComponents(engine::ComponentRegistry& registry) {
    // The ring's focus and holds are the moment's, never scene data.
    registry.Register<FocusRing>("FocusRing")
        .Field("ring", &FocusRing::ring)
        .Field("buttonRing", &FocusRing::buttonRing)
        .Field("card", &FocusRing::card)
        .Field("margin", &FocusRing::margin);
    registry.Register<ControlsCard>("ControlsCard")
        .Field("rows", &ControlsCard::rows)
        .Field("pointerLines", &ControlsCard::pointerLines)
        .Op("Show", &ControlsCard::Show)
        .Op("Hide", &ControlsCard::Hide);
}

}  // namespace game
