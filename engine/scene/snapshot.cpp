#include "engine/scene/snapshot.h"

#include <cmath>
#include <cstdio>
#include <typeindex>
#include <unordered_map>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene/registry.h"

namespace engine {

namespace {

// The object and every object below it, hidden ones included, in hierarchy order.
template <class O, class F>
void Walk(O& root, F&& visit) {
    visit(root);
    for (int i = 0; i < root.ChildCount(); ++i) Walk(*root.GetChild(i), visit);
}

bool Near(Vec3 a, Vec3 b, float tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

// Rotations in [0, 360): 359.9995 and 0 are the same turn.
bool NearDegrees(float a, float b, float tolerance) {
    float d = std::fabs(a - b);
    return std::fmin(d, 360 - d) <= tolerance;
}

std::string Text(Vec3 v) {
    char text[64];
    std::snprintf(text, sizeof text, "%g %g", v.x, v.y);
    return text;
}

}  // namespace

// Builds each path from its parent's as it goes down, in one buffer, not from the root up for
// every object.
void Snapshot::TakeFrom(const Object& o, std::string& path, const ComponentRegistry& registry,
                        const PiecePicker& piece, const Snapshot* like) {
    const size_t parentLength = path.size();
    path += '/';
    path += o.Name();
    // An object removed at the end of this frame is not part of the board any more (what it
    // holds is looked at on its own).
    if (!o.IsDestroyed()) {
        size_t index = objects_.size();
        objects_.push_back({o.Serial(), path, o.LocalPosition(), o.LocalRotation(), o.LocalScale(),
                            o.ActiveSelf(), piece && piece(o)});
        for (const auto& c : o.Components()) {
            const Component& component = *c;
            const ComponentInfo* info = registry.FindByType(typeid(component));
            if (!info) continue;
            const void* target = static_cast<const void*>(c.get());
            for (size_t f = 0; f < info->fields.size(); ++f) {
                if (!info->fields[f].hold) continue;
                // The earlier snapshot's copy of this field, where the board's shape has not
                // changed in between (the same component's same field at the same place).
                const size_t at = fields_.size();
                const FieldState* was =
                    like && at < like->fields_.size() ? &like->fields_[at] : nullptr;
                if (was && was->component == c->Serial() && was->info == info && was->field == f &&
                    was->value->Identical(target))
                    fields_.push_back({c->Serial(), index, info, f, was->value});
                else
                    fields_.push_back({c->Serial(), index, info, f, info->fields[f].hold(target)});
            }
        }
    }
    for (int i = 0; i < o.ChildCount(); ++i) TakeFrom(*o.GetChild(i), path, registry, piece, like);
    path.resize(parentLength);
}

Snapshot Snapshot::Take(const Object& root, const ComponentRegistry& registry,
                        const PiecePicker& piece, const Snapshot* like) {
    Snapshot s;
    const Object* parent = root.Parent();
    std::string path = parent ? parent->Path() : "";
    if (like) {
        s.objects_.reserve(like->objects_.size());
        s.fields_.reserve(like->fields_.size());
    }
    s.TakeFrom(root, path, registry, piece, like);
    return s;
}

// What Difference(Take(...)) compares, in the order Take would have copied it: the objects by
// path, their shown flags, the pieces' transforms (this snapshot says which are pieces), then
// the registered fields by type and place. The first difference ends the walk.
bool Snapshot::MatchFrom(const Object& o, std::string& path, const ComponentRegistry& registry,
                         size_t& nextObject, size_t& nextField) const {
    constexpr float kTolerance = 1e-3f;  // SameState's
    const size_t parentLength = path.size();
    path += '/';
    path += o.Name();
    if (!o.IsDestroyed()) {
        if (nextObject == objects_.size()) return false;  // the board holds more objects now
        const ObjectState& s = objects_[nextObject++];
        if (s.path != path || s.shown != o.ActiveSelf()) return false;
        if (s.piece && (!Near(s.position, o.LocalPosition(), kTolerance) ||
                        !NearDegrees(s.rotation, o.LocalRotation(), kTolerance) ||
                        !Near(s.scale, o.LocalScale(), kTolerance)))
            return false;
        for (const auto& c : o.Components()) {
            const Component& component = *c;
            const ComponentInfo* info = registry.FindByType(typeid(component));
            if (!info) continue;
            for (size_t f = 0; f < info->fields.size(); ++f) {
                if (!info->fields[f].hold) continue;
                if (nextField == fields_.size()) return false;  // the board's components changed
                const FieldState& held = fields_[nextField++];
                if (held.info != info || held.field != f ||
                    !held.value->Holds(static_cast<const void*>(c.get())))
                    return false;
            }
        }
    }
    for (int i = 0; i < o.ChildCount(); ++i)
        if (!MatchFrom(*o.GetChild(i), path, registry, nextObject, nextField)) return false;
    path.resize(parentLength);
    return true;
}

bool Snapshot::Matches(const Object& root, const ComponentRegistry& registry) const {
    const Object* parent = root.Parent();
    std::string path = parent ? parent->Path() : "";
    size_t nextObject = 0, nextField = 0;
    return MatchFrom(root, path, registry, nextObject, nextField) &&
           nextObject == objects_.size() && nextField == fields_.size();
}

void Snapshot::Restore(Object& root, const ComponentRegistry& registry) const {
    std::unordered_map<uint64_t, Object*> objects;
    std::unordered_map<uint64_t, Component*> components;
    std::vector<Component*> order;
    Walk(root, [&](Object& o) {
        if (o.IsDestroyed()) return;
        objects[o.Serial()] = &o;
        for (const auto& c : o.Components()) {
            const Component& component = *c;
            if (!registry.FindByType(typeid(component))) continue;
            components[c->Serial()] = c.get();
            order.push_back(c.get());
        }
    });
    // 1. Transforms and shown flags.
    for (const ObjectState& s : objects_) {
        auto it = objects.find(s.serial);
        if (it == objects.end()) continue;
        Object& o = *it->second;
        o.SetLocalPosition(s.position);
        o.SetLocalRotation(s.rotation);
        o.SetLocalScale(s.scale);
        if (o.ActiveSelf() != s.shown) o.SetActive(s.shown);
    }
    // 2. Registered fields.
    for (const FieldState& f : fields_) {
        auto it = components.find(f.component);
        if (it != components.end()) f.value->PutBack(static_cast<void*>(it->second));
    }
    // 3. State kept outside them, now that everything it is rebuilt from is back.
    for (Component* c : order) c->OnStateRestored();
}

std::string Snapshot::FieldState::Name() const {
    // A type registered again keeps its info but may have other fields by now.
    return info->name + "." + (field < info->fields.size() ? info->fields[field].name : "?");
}

std::string Snapshot::Difference(const Snapshot& other, bool allTransforms, float tolerance) const {
    if (objects_.size() != other.objects_.size())
        return "the board holds " + std::to_string(objects_.size()) + " objects, then " +
               std::to_string(other.objects_.size());
    for (size_t i = 0; i < objects_.size(); ++i) {
        const ObjectState& a = objects_[i];
        const ObjectState& b = other.objects_[i];
        // By path, not serial: a unit a pour made again in its place is the same piece of board.
        if (a.path != b.path) return a.path + ": another object, " + b.path;
        if (a.shown != b.shown) return a.path + ": shown " + (a.shown ? "true" : "false");
        if (!allTransforms && !a.piece) continue;
        if (!Near(a.position, b.position, tolerance))
            return a.path + ": position (" + Text(a.position) + ", then " + Text(b.position) + ")";
        if (!NearDegrees(a.rotation, b.rotation, tolerance)) return a.path + ": rotation";
        if (!Near(a.scale, b.scale, tolerance)) return a.path + ": scale";
    }
    if (fields_.size() != other.fields_.size()) return "the board's components changed";
    for (size_t i = 0; i < fields_.size(); ++i) {
        const FieldState& a = fields_[i];
        const FieldState& b = other.fields_[i];
        if (a.info != b.info || a.field != b.field)
            return objects_[a.object].path + ": another component";
        if (!a.value->Same(*b.value)) return objects_[a.object].path + ": " + a.Name();
    }
    return "";
}

}  // namespace engine
