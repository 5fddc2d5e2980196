/*
 * Publishes a scene's palette and paints pictures from it. A palette puts itself in a static
 * pointer in Awake; a picker reads that pointer in Start and copies one colour into the sprite
 * renderer beside it.
 */
#include "game/puzzles/numbers/color_control.h"

#include "engine/object.h"
#include "engine/sprite.h"

namespace game {

ColorControl* ColorControl::instance = nullptr;

void ColorControl::Awake() { instance = this; }

void ColorControl::OnDestroy() {
    // The next scene's palette registers on its own; nothing may reach a freed one meanwhile.
    if (instance == this) instance = nullptr;
}

// The result points into this component, so it lasts only as long as the palette does; callers
// copy the colour at once.
const engine::Color* ColorControl::Pick(uiColors selector) const {
    switch (selector) {
        case uiColors::primaryBlack:
            return &primaryBlack;
        case uiColors::SecondaryBlack:
            return &secondaryBlack;
        case uiColors::Grey:
            return &grey;
        case uiColors::Blue:
            return &blue;
        case uiColors::Green:
            return &green;
        case uiColors::Yellow:
            return &yellow;
        case uiColors::Orange:
            return &orange;
        case uiColors::Opacity:
            return &opacity;
    }
    return nullptr;
}

void ColorPicker::Start() {
    colorControl = ColorControl::instance;
    picture = GetComponent<engine::SpriteRenderer>();
    PickColor();
}

void ColorPicker::PickColor() {
    // Without a palette, a matching colour or a renderer the picture keeps the colour it had.
    const engine::Color* c = colorControl ? colorControl->Pick(UiColors) : nullptr;
    if (c && picture) picture->color = *c;
}

}  // namespace game
