#include "game/core/shapes.h"

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/shapes.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/core/game_manager.h"

namespace game {

engine::Vec2 EasedApproach(engine::Vec2 p, engine::Vec2 t, float dt, float speed) {
    float k = engine::Clamp01(dt * speed);
    return {p.x + (t.x - p.x) * k, p.y + (t.y - p.y) * k};
}

namespace {

engine::Canvas* CanvasAbove(const engine::Shape2D* shape) {
    engine::UIRect* rect = shape->gameObject()->GetComponentInParent<engine::UIRect>();
    return rect ? rect->GetCanvas() : nullptr;
}

// The interface gives a press to the topmost button under it; a widget drawn later (over the
// shape, a shown dialog's screen or one of the shape's own buttons) that has a button takes it
// from the shape too, so a switch under a question does not flip.
bool UnderALaterButton(const engine::Shape2D* shape) {
    engine::World& world = shape->world();
    engine::Vec2 screen = world.input().PointerPosition();
    bool passed = false;
    for (engine::UIRect* r : world.FindObjectsOfType<engine::UIRect>()) {
        if (r->gameObject() == shape->gameObject()) {
            passed = true;
            continue;
        }
        if (passed && r->GetComponent<engine::Button>() && r->ContainsScreenPoint(screen))
            return true;
    }
    return false;
}

}  // namespace

engine::Vec2 PointerWorldPoint(const engine::Shape2D* shape, bool* ok) {
    if (ok) *ok = false;
    if (!shape || !shape->gameObject()) return {};
    engine::World& world = shape->world();
    engine::Vec2 screen = world.input().PointerPosition();
    if (engine::Canvas* canvas = CanvasAbove(shape)) {
        if (ok) *ok = true;
        return canvas->ScreenToCanvas(screen);
    }
    engine::Camera* camera = world.MainCamera();
    if (!camera) return {};
    if (ok) *ok = true;
    return camera->ScreenToWorldPoint(screen);
}

bool PressedInside(const engine::Shape2D* shape) {
    bool ok = false;
    engine::Vec2 p = PointerWorldPoint(shape, &ok);
    if (!ok || !shape->OverlapPoint(p)) return false;
    // On the canvas, masks and scroll windows above clip presses as they clip drawing: a button
    // scrolled out of its list's window takes no tap.
    if (!CanvasAbove(shape)) return true;
    for (engine::Object* o = shape->gameObject()->Parent(); o; o = o->Parent()) {
        if (!o->GetComponent<engine::Mask>() && !o->GetComponent<engine::RectMask>()) continue;
        if (auto* r = o->GetComponent<engine::UIRect>(); r && !r->ContainsCanvasPoint(p))
            return false;
    }
    return !UnderALaterButton(shape);
}

bool PointerHits(const engine::Shape2D* shape) {
    return shape && shape->gameObject() && shape->world().input().PointerDown() &&
           PressedInside(shape);
}

bool AcceptsTap(const engine::Shape2D* shape) { return PointerHits(shape) && PlayAllowed(); }

bool PlayAllowed() {
    GameManager* manager = GameManager::instance;
    return !manager || manager->Interactable();
}

bool HeldOver(const engine::Shape2D* shape) {
    return shape && shape->gameObject() && shape->world().input().PointerHeld() &&
           PressedInside(shape);
}

bool ReleasedInside(const engine::Shape2D* shape) {
    return shape && shape->gameObject() && shape->world().input().PointerUp() &&
           PressedInside(shape);
}

void SlideBackground(engine::Object* background, engine::Vec2 target, float speed) {
    if (!background) return;
    engine::Vec2 p = background->LocalPosition().xy();
    engine::Vec2 next = EasedApproach(p, target, background->world().time().deltaTime, speed);
    background->SetLocalPosition({next.x, next.y, 0});
}

bool CompletionWatch(bool& completed, bool passed) {
    if (!passed || completed) return false;
    completed = true;
    if (GameManager* manager = GameManager::instance) manager->LevelIsCompleted();
    return true;
}

float ClockwiseReading(float z) { return z > 0 ? 360 - z : 0 - z; }

}  // namespace game
