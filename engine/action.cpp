#include "engine/action.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene/registry.h"
#include "engine/world.h"

namespace engine {

void ActionList::Invoke(World& world) const {
    // A copy: an action may rebuild this very list (a button re-wired by what it calls).
    auto entries = entries_;
    for (auto& entry : entries) {
        if (auto* callback = std::get_if<std::function<void()>>(&entry)) {
            if (*callback) (*callback)();
            continue;
        }
        const BoundAction& a = std::get<BoundAction>(entry);
        std::string what = "action " + a.component + "." + a.operation;
        if (!a.target) {
            GetLog().Error(what + " skipped: no target object");
            continue;
        }
        Component* c = FindRegisteredComponent(world.registry(), *a.target, a.component);
        if (!c) {
            GetLog().Error(what + " skipped: " + a.target->Path() + " has no " + a.component);
            continue;
        }
        if (!world.registry().Invoke(*c, a.operation, a.arg))
            GetLog().Error(what + " skipped: " + a.component + " has no operation " + a.operation);
    }
}

}  // namespace engine
