// Components and their lifecycle. This header is the one place the lifecycle is explained.
//
// A component lives on one Object. The world calls it in these steps:
//   1. Awake()   the first step: once, when its object is loaded or created and is shown (or, for
//                an object loaded hidden, when it is first shown). Registration and set-up only:
//                other components may not have run theirs yet.
//   2. Start()   the second step: once, before its first Update(), after every component loaded
//                with it has run Awake(). Find collaborators and read the store here.
//   3. Update()  the per-frame step, every frame while its object is shown.
//   OnEnable() / OnDisable()  when its object's effective shown flag changes (OnEnable also right
//                after Awake() of a shown object).
//   OnDestroy()  once, when its object is destroyed, at the end of that frame: on Destroy() and
//                when the scene that holds it is unloaded (the scene-end notification).
//   OnApplicationFocus(bool) / OnApplicationPause(bool)  the application's focus and pause changes.
// Within a step components run in hierarchy order (depth first, components in the order they were
// added); World::SetReverseOrder(true) runs every step in the reverse order, which tests use to
// catch code that depends on the order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/pool.h"
#include "engine/routine.h"

namespace engine {

class Object;
class World;
class ComponentClass;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    // Components of a scene lie together in memory, in the order they were made.
    ENGINE_POOLED_ALLOCATION

    virtual void Awake() {}
    virtual void Start() {}
    // This one does nothing: a class that keeps it learns so on its first frame, and the frame's
    // walk passes its components by from then on (most of a scene's components have no step). An
    // Update of a class's own therefore never calls this one.
    virtual void Update() { hasUpdate_ = false; }
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // A snapshot of the puzzle (undo) has just put back this component's registered fields and
    // its pieces' transforms and shown flags: state kept outside them is rebuilt here.
    virtual void OnStateRestored() {}

    Object* gameObject() const { return object_; }
    // Unique in its world for its whole run: tells a live component from a later one that happens
    // to reuse a freed one's address.
    uint64_t Serial() const { return serial_; }
    World& world() const;

    // Shortcuts onto the owning object.
    template <class T>
    T* GetComponent() const;

    // Timed sequences owned by this component (see routine.h).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);

private:
    friend class Object;
    friend class World;
    template <class T>
    friend T* ComponentAs(Component* c);
    Object* object_ = nullptr;
    const ComponentClass* class_ = nullptr;  // its own class, once it joins an object
    uint64_t serial_ = 0;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool hasUpdate_ = true;  // false once the do-nothing Update above has run
};

}  // namespace engine
