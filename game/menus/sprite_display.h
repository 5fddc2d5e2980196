// A "sprite display" is either a world sprite or an interface image: menus set its picture and
// tint the same way on both, so a card can live on the canvas or in the world.
#pragma once

#include <string>

#include "engine/math.h"

namespace engine {
class Object;
}

namespace game {

// Sets the picture of the object's Image, else of its SpriteRenderer; false when it has neither.
bool SetPicture(engine::Object* display, const std::string& resourcePath);
bool SetTint(engine::Object* display, engine::Color color);
// Shows or hides an object that may be missing from the scene data.
void SetShown(engine::Object* object, bool shown);

}  // namespace game
