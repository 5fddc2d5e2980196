// Scene objects: a name, a tag, a shown flag, a place in the hierarchy, a 2D transform and
// components. The world owns every object; components and game code hold plain pointers to them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/child_index.h"
#include "engine/component.h"
#include "engine/component_class.h"
#include "engine/math.h"
#include "engine/object_list.h"

namespace engine {

enum class Space { Self, World };

// The tag of an object that was given none; such objects are not listed by tag.
inline constexpr const char kUntagged[] = "Untagged";

class alignas(64) Object {
public:
    Object(World* world, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    // A scene's objects lie one after the other in memory, in the order they were made.
    ENGINE_POOLED_ALLOCATION

    World& world() const { return *world_; }
    // Unique in its world (see Component::Serial).
    uint64_t Serial() const { return serial_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name);
    const std::string& Tag() const { return tag_; }
    // The world lists objects by tag, for FindWithTag.
    void SetTag(std::string tag);
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    // A path from the scene root, "/Board/Dot1".
    std::string Path() const;

    // Shown flags: the object's own, and the effective one through its parents.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Destroyed objects still count until the end of the frame.
    bool IsDestroyed() const { return destroyPending_; }

    // Hierarchy.
    Object* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Object* GetChild(int i) const { return children_[i].get(); }
    std::vector<Object*> Children() const;
    // Re-parents, keeping the world placement unless told otherwise; nullptr makes it a root.
    void SetParent(Object* parent, bool keepWorldPlacement = true);
    // A descendant by relative path ("Bg", "Panel/Next"); ".." steps up.
    Object* FindRelative(std::string_view path);

    // Transform. Rotation is about the view axis (degrees, counter-clockwise); the engine is 2D, so
    // x and y of an euler triple are always 0. z of positions is kept for depth and summed down.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        ForgetWorld();
    }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        localRotation_ = WrapDegrees(degrees);
        ForgetWorld();
    }
    Vec3 LocalEulerAngles() const { return {0, 0, localRotation_}; }
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(e.z); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        ForgetWorld();
    }

    Vec3 Position() const;
    void SetPosition(Vec3 p);
    float Rotation() const;  // world z in [0, 360)
    void SetRotation(float degrees);
    Vec3 EulerAngles() const { return {0, 0, Rotation()}; }
    void SetEulerAngles(Vec3 e) { SetRotation(e.z); }
    Vec3 LossyScale() const;

    // Turns by the z of `euler` in the object's own frame or the world's (the same in 2D unless a
    // parent mirrors the axes); translates along the object's own axes or the world's.
    void Rotate(Vec3 euler, Space space = Space::Self);
    void Translate(Vec3 delta, Space space = Space::Self);
    Vec3 Right() const;  // the object's x axis in the world, unit length
    Vec3 Up() const;

    Affine2 LocalMatrix() const;
    Affine2 WorldMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Components.
    Component* AddComponent(std::unique_ptr<Component> c);
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    // This object or its nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // This object and its descendants in hierarchy order; hidden ones only on request.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeHidden = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeHidden);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeHidden = false) const {
        auto all = GetComponentsInChildren<T>(includeHidden);
        return all.empty() ? nullptr : all.front();
    }

private:
    friend class World;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeHidden) const {
        if (!includeHidden && !ActiveInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren(out, includeHidden);
    }
    void ChangeActive(bool wasActive);
    // Recomputes the effective shown flag of this object and its subtree from the parent's.
    void RefreshActive();
    // The first child of that name: a scan for a few children, an index kept for many (rebuilt
    // after the children or their names change), so resolving every sibling's path is linear.
    Object* ChildNamed(std::string_view name) const;
    // The kept world matrix goes, with every kept one below it: a kept matrix's parent always has
    // one kept too, so a subtree already forgotten ends the walk at once.
    void ForgetWorld() {
        if (worldKnown_) ForgetWorldBelow();
    }
    void ForgetWorldBelow();
    // Clearing keeps the index's array for the next build.
    void ForgetChildNames() { childNames_.Clear(); }

    // What every frame's steps read of every object comes first, within the object's first 64
    // bytes (the class is aligned to them): in a big scene the steps then fetch one line of each.
    World* world_;
    Object* parent_ = nullptr;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    // The cosine and sine of the turn, kept for the angle they were taken of: a world matrix is
    // rebuilt from its chain of local ones whenever it is asked for, and most turns rarely change.
    mutable float trigOf_ = 0, cos_ = 1, sin_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // own flag and every parent's: kept by RefreshActive
    bool destroyPending_ = false;
    bool notified_ = false;  // its scene-end calls are made; freed at the end of the frame
    bool live_ = false;      // part of the running world: lifecycle steps apply
    mutable bool worldKnown_ = false;  // worldMatrix_ holds the world matrix
    uint64_t serial_;
    std::string name_;
    std::string tag_ = "Untagged";
    double destroyAt_ = -1;  // scaled time of a delayed destroy; -1: none
    // The world matrix as last built: pieces and the draw list ask for world placements of
    // objects that rarely move many times a frame, and each would multiply the whole chain.
    mutable Affine2 worldMatrix_;
    ObjectList children_;
    // The children by name, built by the first lookup among many children, kept only while the
    // children and their names stay as they are (engine/child_index.h).
    mutable ChildIndex childNames_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return object_ ? object_->GetComponent<T>() : nullptr;
}

}  // namespace engine
