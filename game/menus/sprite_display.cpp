/*
 * Puts a picture path or a colour on whichever display component an object carries, and switches
 * objects on or off, so callers can pass a null object without testing it first.
 */
#include "game/menus/sprite_display.h"

#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace game {

bool SetPicture(engine::Object* display, const std::string& resourcePath) {
    if (!display) return false;
    // The Image wins: on an object carrying both components the SpriteRenderer keeps its old
    // picture.
    if (auto* image = display->GetComponent<engine::Image>()) {
        image->sprite = resourcePath;
        return true;
    }
    if (auto* sprite = display->GetComponent<engine::SpriteRenderer>()) {
        sprite->sprite = resourcePath;
        return true;
    }
    return false;
}

bool SetTint(engine::Object* display, engine::Color color) {
    if (!display) return false;
    if (auto* image = display->GetComponent<engine::Image>()) {
        image->color = color;
        return true;
    }
    if (auto* sprite = display->GetComponent<engine::SpriteRenderer>()) {
        sprite->color = color;
        return true;
    }
    return false;
}

void SetShown(engine::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace game
