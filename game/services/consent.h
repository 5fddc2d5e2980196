// The privacy button and the consent panel it opens. The panel's words and links are scene data;
// the game stores no consent value.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Object;
class Shape2D;
}  // namespace engine

namespace game {

// A tappable object with a 2D shape. It asks neither the level controller nor any popup: the
// privacy panel opens over whatever is shown.
class GDPRButton : public engine::Component {
public:
    engine::Shape2D* col2D = nullptr;
    engine::Vec3 mouseInWorld;  // the pointer in the shape's space this frame, depth 0
    engine::Object* GdprPanel = nullptr;

    void Start() override;
    void Update() override;
};

// Marks the consent panel; no fields, no behaviour.
class NpaPanel : public engine::Component {};

}  // namespace game
