// The engine's own loadable components. Field names are the C++ member names.
#include "engine/audio/audio.h"
#include "engine/camera.h"
#include "engine/fader.h"
#include "engine/scene/registry.h"
#include "engine/shapes.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace engine {

// Must run on a registry before a scene is read with it, since types, fields and operations are
// looked up there by the names given here. Those strings are what scene files contain: renaming
// one makes files that use the old name fail to load.
void RegisterEngineComponents(ComponentRegistry& registry) {
    // ReadRecord finds a record by its C++ type when a value is read; without this entry a Rect
    // value fails as "not registered".
    registry.RegisterRecord<Rect>("Rect")
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height);
    // ReadEnum accepts these names, or a number equal to one of the values, and lists the names in
    // its error for anything else.
    registry.RegisterEnum<TextAlign>(
        "TextAlign",
        {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}});
    registry.RegisterEnum<MovementType>("MovementType",
                                        {{"Unrestricted", MovementType::Unrestricted},
                                         {"Elastic", MovementType::Elastic},
                                         {"Clamped", MovementType::Clamped}});

    registry.Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("rect", &Camera::rect)
        .Field("backgroundColor", &Camera::backgroundColor);
    // The sprite goes through Picture instead of Field because it is a picture name, not free
    // text.
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Picture("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("order", &SpriteRenderer::order)
        .Field("size", &SpriteRenderer::size)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);

    // `offset` lives on the shared base, hence the explicit member type.
    registry.Register<BoxShape>("BoxShape")
        .Field<Vec2>("offset", &BoxShape::offset)
        .Field("size", &BoxShape::size);
    registry.Register<CircleShape>("CircleShape")
        .Field<Vec2>("offset", &CircleShape::offset)
        .Field("radius", &CircleShape::radius);
    registry.Register<PolygonShape>("PolygonShape")
        .Field<Vec2>("offset", &PolygonShape::offset)
        .Field("points", &PolygonShape::points);

    registry.Register<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("sortingOrder", &Canvas::sortingOrder);
    registry.Register<UIRect>("UIRect").Field("size", &UIRect::size).Field("pivot", &UIRect::pivot);
    registry.Register<Image>("Image")
        .Picture("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("raycastTarget", &Image::raycastTarget);
    registry.Register<Text>("Text")
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold);
    // An Op is what an action's "call" names after the dot: this one makes "Button.Press" callable
    // from an ActionList.
    registry.Register<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Op("Press", &Button::Press);
    registry.Register<ScrollView>("ScrollView")
        .Field("content", &ScrollView::content)
        .Field("viewport", &ScrollView::viewport)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("vertical", &ScrollView::vertical)
        .Field("movementType", &ScrollView::movementType);
    registry.Register<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
    // Has no fields or operations, but still needs its entry: error messages and action targets
    // find a component's type name through the registry.
    registry.Register<RectMask>("RectMask");

    // Play and Stop become "AudioSource.Play" and "AudioSource.Stop" for actions; whether such an
    // action must carry an "arg" follows from the operation's ArgKind.
    registry.Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop);
    registry.Register<SceneFader>("SceneFader")
        .Field("speed", &SceneFader::speed)
        .Field("curve", &SceneFader::curve)
        .Field("overlay", &SceneFader::overlay)
        .Op("FadeTo", &SceneFader::FadeTo);
}

}  // namespace engine
