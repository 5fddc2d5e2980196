// A snapshot of a puzzle, for undo: for an object and every object below it (hidden ones too) the
// local position, rotation, scale and own shown flag, and for each of their components of a
// registered type the values of its registered fields (those that are state, see held_value.h).
//
// Objects and components are known by serial, so a snapshot may outlive what it names: putting it
// back skips objects and components that are gone, and leaves alone those made since. A component
// that keeps state outside its registered fields rebuilds it in OnStateRestored(), which every
// component of the subtree gets once all the values are back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene/held_value.h"

namespace engine {

class ComponentRegistry;
struct ComponentInfo;
class Object;

class Snapshot {
public:
    // Which objects' transforms are part of the puzzle's state when two snapshots are compared
    // (the pieces a player moves), as against those that only glide after it (backgrounds).
    using PiecePicker = std::function<bool(const Object&)>;

    // `like`: an earlier snapshot of the same board, whose copies of the values that are still
    // exactly as they were are shared by this one rather than copied again (most of a board
    // stays as it was from one move to the next).
    static Snapshot Take(const Object& root, const ComponentRegistry& registry,
                         const PiecePicker& piece = {}, const Snapshot* like = nullptr);
    void Restore(Object& root, const ComponentRegistry& registry) const;

    // The first difference between the two, for a message ("/Board/Dot1: Dot.isActive"); empty
    // when they agree. Objects are matched by path, not serial (a jar's unit made again in its
    // place is the same); registered fields and shown flags are compared exactly, transforms
    // within `tolerance`, and only on pieces unless `allTransforms`.
    std::string Difference(const Snapshot& other, bool allTransforms = false,
                           float tolerance = 1e-3f) const;
    bool SameState(const Snapshot& other) const { return Difference(other).empty(); }
    // SameState(Take(root, registry)) without taking it: the board under `root` as it stands now
    // compared with this snapshot, nothing copied (the undo history asks at the end of every move).
    bool Matches(const Object& root, const ComponentRegistry& registry) const;

    size_t ObjectCount() const { return objects_.size(); }

private:
    struct ObjectState {
        uint64_t serial;
        std::string path;
        Vec3 position;
        float rotation;
        Vec3 scale;
        bool shown;
        bool piece;
    };
    // A field is known by its registered type and its place among the type's fields; its name
    // ("Dot.isActive") is spelt only for a message.
    struct FieldState {
        uint64_t component;
        size_t object;  // index into objects_
        const ComponentInfo* info;
        size_t field;
        std::shared_ptr<const HeldValue> value;
        std::string Name() const;
    };
    // Both walk the subtree in hierarchy order with `path` the parent's path, as they found it
    // on return.
    void TakeFrom(const Object& object, std::string& path, const ComponentRegistry& registry,
                  const PiecePicker& piece, const Snapshot* like);
    bool MatchFrom(const Object& object, std::string& path, const ComponentRegistry& registry,
                   size_t& nextObject, size_t& nextField) const;
    std::vector<ObjectState> objects_;
    std::vector<FieldState> fields_;
};

}  // namespace engine
