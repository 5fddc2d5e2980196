// Actions: code callbacks, and scene-bound actions (target object, component type, operation,
// optional argument) that buttons and event lists run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Object;
class World;

// The argument of a bound operation: none, a number, a flag, a text or an object.
using ActionArg = std::variant<std::monostate, int, float, bool, std::string, Object*>;

struct BoundAction {
    Object* target = nullptr;
    std::string component;  // registered type name, "Dots"
    std::string operation;  // "Restart"
    ActionArg arg;
    uint64_t targetSerial = 0;  // the target's Serial() when bound; 0: not checked
};

class ActionList {
public:
    void Add(std::function<void()> callback) { entries_.emplace_back(std::move(callback)); }
    void Add(BoundAction action) { entries_.emplace_back(std::move(action)); }
    // A callback under its owner's key, which Remove(key) takes off again.
    void Add(const void* key, std::function<void()> callback) {
        keyed_.push_back({key, entries_.size()});
        entries_.emplace_back(std::move(callback));
    }
    void Remove(const void* key);
    // Runs every entry in order. A bound action whose target has no such component, or whose
    // operation is not registered, is logged and skipped.
    void Invoke(World& world) const;
    bool Empty() const { return entries_.empty(); }
    size_t Size() const { return entries_.size(); }

private:
    std::vector<std::variant<std::function<void()>, BoundAction>> entries_;
    struct Keyed {
        const void* key;
        size_t index;  // into entries_
    };
    std::vector<Keyed> keyed_;
};

}  // namespace engine
