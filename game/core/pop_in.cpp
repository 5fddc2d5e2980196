/*
 * Plays a panel's entrance: showing it rewinds the clock and applies the starting look, then each
 * frame writes scale and alpha as fractions of the values recorded at the first showing.
 */
#include "game/core/pop_in.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace game {

void PopIn::Gather() {
    gathered_ = true;
    engine::Object* o = gameObject();
    scale_ = o->LocalScale();
    for (auto* image : o->GetComponentsInChildren<engine::Image>(true))
        images_.emplace_back(image, image->color.a);
    for (auto* text : o->GetComponentsInChildren<engine::Text>(true))
        texts_.emplace_back(text, text->color.a);
}

void PopIn::OnEnable() {
    // Once only: Apply overwrites scale and alpha, so a second gathering could record a faded,
    // shrunken panel as the authored look.
    if (!gathered_) Gather();
    elapsed_ = 0;
    Apply(0);
}

void PopIn::Update() {
    if (elapsed_ >= duration) return;
    elapsed_ += world().time().deltaTime;
    float t = duration > 0 ? std::min(elapsed_ / duration, 1.0f) : 1.0f;
    float u = 1 - t;
    // Halfway through, t and u are 0.5, so k is 0.875.
    Apply(1 - u * u * u);  // ease out: quick at first, settling gently
}

void PopIn::Apply(float k) {
    float s = fromScale + (1 - fromScale) * k;
    gameObject()->SetLocalScale({scale_.x * s, scale_.y * s, scale_.z});
    for (auto& [image, alpha] : images_) image->color.a = alpha * k;
    for (auto& [text, alpha] : texts_) text->color.a = alpha * k;
}

}  // namespace game
