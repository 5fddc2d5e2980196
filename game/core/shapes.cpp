#include "game/core/shapes.h"

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/shapes.h"
#include "engine/world.h"
#include "game/core/game_manager.h"

namespace game {

engine::Vec2 EasedApproach(engine::Vec2 p, engine::Vec2 t, float dt, float speed) {
    float k = engine::Clamp01(dt * speed);
    return {p.x + (t.x - p.x) * k, p.y + (t.y - p.y) * k};
}

bool PressedInside(const engine::Shape2D* shape) {
    if (!shape || !shape->gameObject()) return false;
    engine::World& world = shape->world();
    engine::Camera* camera = world.MainCamera();
    if (!camera) return false;
    return shape->OverlapPoint(camera->ScreenToWorldPoint(world.input().PointerPosition()));
}

bool PointerHits(const engine::Shape2D* shape) {
    return shape && shape->gameObject() && shape->world().input().PointerDown() &&
           PressedInside(shape);
}

bool AcceptsTap(const engine::Shape2D* shape) {
    if (!PointerHits(shape)) return false;
    // No controller (a scene outside the levels): nothing to refuse the tap.
    GameManager* manager = GameManager::instance;
    return !manager || manager->Interactable();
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
