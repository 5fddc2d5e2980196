#include "engine/action.h"

#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene/registry.h"
#include "engine/world.h"

namespace engine {

namespace {

// Lists run lists (a press that presses another button); a cycle of them in a scene file would
// otherwise recurse until the stack runs out.
constexpr int kMaxNesting = 32;
int nesting = 0;

struct NestingGuard {
    NestingGuard() { ++nesting; }
    ~NestingGuard() { --nesting; }
};

}  // namespace

void ActionList::Remove(const void* key) {
    // From the back, so that the indices still to visit stay valid.
    for (size_t k = keyed_.size(); k-- > 0;) {
        if (keyed_[k].key != key) continue;
        size_t at = keyed_[k].index;
        entries_.erase(entries_.begin() + static_cast<long>(at));
        keyed_.erase(keyed_.begin() + static_cast<long>(k));
        for (Keyed& other : keyed_)
            if (other.index > at) --other.index;
    }
}

void ActionList::Invoke(World& world) const {
    if (nesting >= kMaxNesting) {
        GetLog().Error("actions skipped: lists calling lists " + std::to_string(kMaxNesting) +
                       " deep (an action that runs itself?)");
        return;
    }
    NestingGuard guard;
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
        // The target may have been destroyed since the list was bound (a closed popup).
        if (!world.Contains(a.target) || (a.targetSerial && a.target->Serial() != a.targetSerial)) {
            GetLog().Error(what + " skipped: its target object is gone");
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
