/*
 * Keeps a local transform for each node of the scene tree and derives its world placement through
 * the parent chain. The world matrix is built on demand and cached; changing a local value drops
 * it for the object and its subtree. Rotation and depth are summed along the chain instead of
 * being read from the matrix. Changes of tag, activity, parent and components are also passed to
 * the world.
 */
#include "engine/object.h"

#include <atomic>
#include <cmath>

#include "engine/world.h"

namespace engine {

namespace {

// Splits a world matrix without shear back into translation, rotation and scale.
void Decompose(const Affine2& m, Vec2& t, float& degrees, Vec2& s) {
    t = {m.tx, m.ty};
    s.x = std::sqrt(m.a * m.a + m.b * m.b);
    degrees = std::atan2(m.b, m.a) / kDegToRad;
    // The determinant carries the sign, so a mirror comes back as a negative y scale: a map scaled
    // by (-1, 1) gives s.x 1, 180 degrees and s.y -1, which rebuild the same map. When s.x is 0
    // the length of the y axis is used, as there is nothing to divide by.
    s.y = s.x > 0 ? m.Determinant() / s.x : std::sqrt(m.c * m.c + m.d * m.d);
}

}  // namespace

Object::Object(World* world, std::string name)
    : world_(world), serial_(world->NextSerial()), name_(std::move(name)) {}

Object::~Object() {
    if (tag_ != kUntagged) world_->Retag(this, tag_, kUntagged);
}

void Object::SetTag(std::string tag) {
    // Runs before tag_ is overwritten, because the world is told both the old tag and the new.
    world_->Retag(this, tag_, tag);
    tag_ = std::move(tag);
}

std::string Object::Path() const {
    std::string path;
    for (const Object* o = this; o; o = o->parent_) path.insert(0, "/" + o->name_);
    return path;
}

void Object::SetName(std::string name) {
    if (parent_) parent_->ForgetChildNames();
    name_ = std::move(name);
}

void Object::RefreshActive() {
    // Iterative: a chain of objects may be deeper than the call stack.
    std::vector<Object*> stack{this};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        // The parent's flag is already current here, since children are pushed after their
        // parent's flag is written.
        bool now = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
        if (o != this && now == o->activeInHierarchy_) continue;  // its subtree is right already
        o->activeInHierarchy_ = now;
        for (auto& c : o->children_) stack.push_back(c.get());
    }
}

Object* Object::ChildNamed(std::string_view name) const {
    constexpr size_t kScanned = 16;  // fewer children than this are scanned
    if (children_.size() >= kScanned && (childNames_.Built() || childNames_.Build(children_))) {
        const long at = childNames_.Find(name);
        return at < 0 ? nullptr : children_[static_cast<size_t>(at)].get();
    }
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Taken before the flag changes, so that ChangeActive can tell whether the effective state
    // moved. Showing an object under a hidden parent leaves it hidden and notifies nobody.
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    world_->TreeChanged();
    RefreshActive();
    ChangeActive(was);
}

void Object::ChangeActive(bool wasActive) {
    if (!live_ || wasActive == ActiveInHierarchy()) return;
    world_->NotifyActiveChanged(this, !wasActive);
}

std::vector<Object*> Object::Children() const {
    std::vector<Object*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

void Object::SetParent(Object* parent, bool keepWorldPlacement) {
    if (parent == parent_) return;
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Placement is read while the old parent is still linked, because these values are computed
    // through it.
    Affine2 world = WorldMatrix();
    float worldZ = Position().z;
    float worldRotation = Rotation();
    bool was = ActiveInHierarchy();

    std::unique_ptr<Object> self = world_->Detach(this);
    if (!self) return;  // not in the tree (its scene is being unloaded): nothing to move
    parent_ = parent;
    world_->Attach(std::move(self), parent);

    if (keepWorldPlacement) {
        // Solves parent * local = world for local: world x 14 under an unturned parent at x 10
        // with scale 2 becomes local x 2.
        Affine2 local = parent ? parent->WorldMatrix().Inverse() * world : world;
        Vec2 t, s;
        float degrees;
        Decompose(local, t, degrees, s);
        SetLocalPosition({t.x, t.y, worldZ - (parent ? parent->Position().z : 0)});
        SetLocalScale({s.x, s.y, localScale_.z});
        // Keep whole angles whole where no mirroring is involved; under a mirror the summed angle
        // is not the placement, so take the one the matrix holds.
        if (local.Determinant() < 0)
            SetLocalRotation(degrees);
        else
            SetLocalRotation(parent ? worldRotation - parent->Rotation() : worldRotation);
    }
    ChangeActive(was);
}

Object* Object::FindRelative(std::string_view path) {
    Object* at = this;
    size_t begin = 0;
    // Empty parts and "." are skipped, so "Panel//Next" equals "Panel/Next" and an empty path
    // gives this object. A missing child, or ".." above a root, ends the walk with null.
    while (at && begin <= path.size()) {
        size_t end = path.find('/', begin);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(begin, end - begin);
        if (part == "..") {
            at = at->parent_;
        } else if (!part.empty() && part != ".") {
            at = at->ChildNamed(part);
        }
        begin = end + 1;
    }
    return at;
}

Affine2 Object::LocalMatrix() const {
    // The kept values start as angle 0, cosine 1 and sine 0, so an unturned object needs no trig
    // call.
    if (localRotation_ != trigOf_) {
        // As Affine2::Trs takes them, so that a kept matrix is the one it would build.
        cos_ = std::cos(localRotation_ * kDegToRad);
        sin_ = std::sin(localRotation_ * kDegToRad);
        trigOf_ = localRotation_;
    }
    const float sx = localScale_.x, sy = localScale_.y;
    return {cos_ * sx, sin_ * sx, -sin_ * sy, cos_ * sy, localPosition_.x, localPosition_.y};
}

Affine2 Object::WorldMatrix() const {
    if (!worldKnown_) {
        // Asking the parent first leaves the chain above cached too, which ForgetWorld relies on
        // when it stops at an object with no kept matrix.
        worldMatrix_ = parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
        worldKnown_ = true;
    }
    return worldMatrix_;
}

void Object::ForgetWorldBelow() {
    worldKnown_ = false;
    for (auto& c : children_) c->ForgetWorld();
}

Vec3 Object::Position() const {
    Vec2 p = WorldMatrix().Apply({0, 0});
    float z = 0;
    for (const Object* o = this; o; o = o->parent_) z += o->localPosition_.z;
    return {p.x, p.y, z};
}

void Object::SetPosition(Vec3 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    Vec2 local = parent_->WorldMatrix().Inverse().Apply(p.xy());
    SetLocalPosition({local.x, local.y, p.z - parent_->Position().z});
}

float Object::Rotation() const {
    // Summed rather than read back from the matrix, so that whole angles stay whole.
    float sum = 0;
    for (const Object* o = this; o; o = o->parent_) sum += o->localRotation_;
    return WrapDegrees(sum);
}

void Object::SetRotation(float degrees) {
    // Angles add up along the chain, so the parent's is subtracted: 30 under a parent at 350 gives
    // -320, stored as 40, and 350 + 40 wraps back to 30.
    SetLocalRotation(parent_ ? degrees - parent_->Rotation() : degrees);
}

Vec3 Object::LossyScale() const {
    Vec3 s = localScale_;
    // Multiplies axis by axis and ignores turns: a child turned by 90 degrees under a parent
    // scaled (2, 1) still reports (2, 1).
    for (const Object* o = parent_; o; o = o->parent_) {
        s.x *= o->localScale_.x;
        s.y *= o->localScale_.y;
        s.z *= o->localScale_.z;
    }
    return s;
}

void Object::Rotate(Vec3 euler, Space) { SetLocalRotation(localRotation_ + euler.z); }

void Object::Translate(Vec3 delta, Space space) {
    if (space == Space::World) {
        SetPosition(Position() + delta);
        return;
    }
    // The step is turned but not scaled: at 90 degrees, (1, 0) moves the object one world unit up
    // whatever the parents' scale.
    float r = Rotation() * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    Vec3 d{c * delta.x - s * delta.y, s * delta.x + c * delta.y, delta.z};
    SetPosition(Position() + d);
}

Vec3 Object::Right() const {
    float r = Rotation() * kDegToRad;
    return {std::cos(r), std::sin(r), 0};
}

Vec3 Object::Up() const {
    float r = Rotation() * kDegToRad;
    return {-std::sin(r), std::cos(r), 0};
}

Vec3 Object::TransformPoint(Vec3 local) const {
    Vec2 p = WorldMatrix().Apply(local.xy());
    return {p.x, p.y, Position().z + local.z};
}

Vec3 Object::InverseTransformPoint(Vec3 world) const {
    Vec2 p = WorldMatrix().Inverse().Apply(world.xy());
    return {p.x, p.y, world.z - Position().z};
}

Component* Object::AddComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    // typeid of the dereferenced pointer gives the component's dynamic type. Owner, class and
    // serial are all set before AwakenComponent can run.
    raw->class_ = ComponentClass::Of(typeid(*raw));
    raw->serial_ = world_->NextSerial();
    components_.push_back(std::move(c));
    world_->TreeChanged();
    if (notified_) {
        raw->destroyed_ = true;  // added to an object that has already ended: it never runs
        return raw;
    }
    if (live_ && ActiveInHierarchy()) world_->AwakenComponent(raw);
    return raw;
}

}  // namespace engine
