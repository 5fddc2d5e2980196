// The colour theme: a scene's palette of eight named colours, and pictures painted from it.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// The palette's colours by position; shared by the pickers and the sudoku cells.
enum class uiColors {
    primaryBlack = 0,
    SecondaryBlack = 1,
    Grey = 2,
    Blue = 3,
    Green = 4,
    Yellow = 5,
    Orange = 6,
    Opacity = 7,
};

class ColorControl : public engine::Component {
public:
    // The palette of the current scene; with several, the last to start wins.
    static ColorControl* instance;

    engine::Color primaryBlack;
    engine::Color secondaryBlack;
    engine::Color grey;
    engine::Color blue;
    engine::Color green;
    engine::Color yellow;
    engine::Color orange;
    engine::Color opacity;

    void Awake() override;
    void OnDestroy() override;

    // The colour a selector names; nullptr for a value outside the enumeration.
    const engine::Color* Pick(uiColors selector) const;
};

class ColorPicker : public engine::Component {
public:
    using uiColors = game::uiColors;

    uiColors UiColors = uiColors::primaryBlack;
    ColorControl* colorControl = nullptr;

    // Runs after every palette has registered in the first step.
    void Start() override;
    // Paints once; a later change of the palette reaches the picture only through another call.
    void PickColor();

private:
    engine::SpriteRenderer* picture = nullptr;
};

}  // namespace game
