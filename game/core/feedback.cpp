#include "game/core/feedback.h"

#include <cmath>

#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/time.h"
#include "engine/world.h"

namespace game {

namespace {

constexpr engine::Color kVermilion{0.81f, 0.42f, 0.23f, 1};  // the palette's warning colour
constexpr engine::Color kInk{0.17f, 0.20f, 0.25f, 1};
constexpr const char* kRingPicture = "dots/press_ring";
constexpr float kPi = 3.14159265f;
// Copies of more pictures than this would be a whole board, not a piece.
constexpr int kMostCopies = 24;

FeedbackMark* NewMark(engine::World& world, FeedbackMark::Kind kind, engine::Vec3 at) {
    engine::Object* root = world.CreateObject("Feedback");
    root->SetPosition(at);
    auto* mark = root->AddComponent<FeedbackMark>();
    mark->kind = kind;
    mark->origin = at;
    return mark;
}

// A copy of one picture, placed where it is drawn now, under the mark's root.
void CopyPicture(engine::Object& root, const engine::SpriteRenderer& from) {
    const engine::Object& source = *from.gameObject();
    engine::Object* copy = root.world().CreateObject("Copy", &root);
    copy->SetPosition(source.Position());
    copy->SetRotation(source.Rotation());
    copy->SetLocalScale(source.LossyScale());
    auto* sprite = copy->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = from.sprite;
    sprite->size = from.size;
    sprite->flipX = from.flipX;
    sprite->flipY = from.flipY;
    sprite->order = from.order;  // drawn after the original: the mark's root comes later
    sprite->color = kVermilion;
}

void CopyPictures(engine::Object& root, engine::Object& piece, int& copies) {
    if (!piece.ActiveInHierarchy()) return;
    for (const engine::SpriteRenderer* s : piece.GetComponents<engine::SpriteRenderer>()) {
        if (copies >= kMostCopies) return;
        if (s->sprite.empty() || s->color.a <= 0) continue;
        CopyPicture(root, *s);
        ++copies;
    }
    for (engine::Object* child : piece.Children()) CopyPictures(root, *child, copies);
}

}  // namespace

void Refuse(engine::Object* piece) {
    if (!piece || piece->IsDestroyed()) return;
    FeedbackMark* mark = NewMark(piece->world(), FeedbackMark::Kind::Shake, {0, 0, 0});
    int copies = 0;
    CopyPictures(*mark->gameObject(), *piece, copies);
    mark->Show();  // in the move's own frame
}

void Refuse(const std::vector<engine::Object*>& pieces) {
    for (engine::Object* piece : pieces) Refuse(piece);
}

void Trace(engine::Object* piece, float diameter) {
    if (!piece || piece->IsDestroyed()) return;
    FeedbackMark* mark = NewMark(piece->world(), FeedbackMark::Kind::Ring, piece->Position());
    engine::Object* ring = piece->world().CreateObject("Ring", mark->gameObject());
    auto* sprite = ring->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = kRingPicture;
    sprite->size = {diameter, diameter};
    sprite->order = 20;  // over the dot and its cap
    sprite->color = kInk;
    mark->opacity = 0.9f;
    mark->Show();
}

void FeedbackMark::Update() {
    age += world().time().deltaTime;
    if (!Show()) world().Destroy(gameObject());
}

bool FeedbackMark::Show() {
    const float life = kind == Kind::Shake ? kRefuseSeconds : kTraceSeconds;
    if (age >= life) return false;
    const float left = 1 - age / life;  // 1 in the move's frame, 0 at the end
    engine::Object* root = gameObject();
    if (kind == Kind::Shake) {
        // A damped swing about the piece's own place.
        float swing = kShakeUnits * left * std::sin(2 * kPi * kShakeHertz * age + kPi / 2);
        root->SetPosition({origin.x + swing, origin.y, origin.z});
    } else {
        // A ring that grows from the dot's own rim to half as wide again.
        float s = 1.0f + 0.5f * (1 - left);
        root->SetLocalScale({s, s, 1});
    }
    for (engine::SpriteRenderer* s : root->GetComponentsInChildren<engine::SpriteRenderer>())
        s->color.a = opacity * left;
    return true;
}

}  // namespace game
