// Interface widgets. A widget lives under an object with a Canvas; canvas units come from a
// 1080 × 1920 reference screen scaled to fit the real one, origin at the screen's centre, y up.
// A widget's rectangle is its UIRect: `size` around the object's position, placed by `pivot`.
#pragma once

#include <string>

#include "engine/action.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    int sortingOrder = 0;  // canvases draw over the world, lower orders first

    float ScaleFactor() const;  // screen pixels per canvas unit
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
};

class UIRect : public Component {
public:
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    // The rectangle in the object's own frame.
    Rect LocalRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    // The rectangle's centre in canvas (world) space.
    Vec2 WorldCenter() const;
    bool ContainsCanvasPoint(Vec2 canvasPoint) const;
    // Whether a screen point lies inside, and inside every mask above it.
    bool ContainsScreenPoint(Vec2 screen) const;
    Canvas* GetCanvas() const;
};

class Image : public Component {
public:
    std::string sprite;  // resource path
    Color color;
    bool preserveAspect = false;
    bool raycastTarget = true;
    // "Take the picture's own size": the UIRect takes the picture's pixel size in canvas units.
    void SetNativeSize();
};

enum class TextAlign { Left, Center, Right };

class Text : public Component {
public:
    std::string text;
    float fontSize = 48;  // canvas units
    Color color{0.15f, 0.15f, 0.2f, 1};
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
};

class Button : public Component {
public:
    bool interactable = true;
    ActionList onClick;
    // Runs the press actions when interactable; what a click and the `click` script command do.
    void Press();
    // Held down by the pointer right now (the front end draws it pressed).
    bool IsPressed() const { return pressed_; }
    void SetPressed(bool pressed) { pressed_ = pressed; }

private:
    bool pressed_ = false;
};

enum class MovementType { Unrestricted, Elastic, Clamped };

// A press that travels past this many screen pixels inside a scroll view becomes a scroll drag
// and no longer clicks.
inline constexpr float kScrollDragThreshold = 12;

// A scroll view: `content` moves inside `viewport`; the normalised position is 0 at the content's
// left/bottom edge and 1 at its right/top edge.
class ScrollView : public Component {
public:
    UIRect* content = nullptr;
    UIRect* viewport = nullptr;  // none: this object's own UIRect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    UIRect* ViewRect() const;
    UIRect* Content() const;  // none once the content's object is gone
    // Moves the content by a canvas-space delta along the axes it scrolls, within its limits
    // unless unrestricted.
    void Drag(Vec2 delta);
};

// A stencil mask: children draw and take presses only inside this object's UIRect.
class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

// A rectangular clipping area: the same clipping without a stencil.
class RectMask : public Component {};

// Installs the per-frame pointer handling (button presses, scroll drags) on a world.
void InstallInterface(World& world);

}  // namespace engine
