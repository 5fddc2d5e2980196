// The component registry: every loadable component type registers once, with its scene-data fields
// and its bindable operations; the scene loader and bound actions use nothing else.
//
//   registry.Register<Dots>("Dots").Field("dots", &Dots::dots).Op("Restart", &Dots::Restart);
//   registry.RegisterRecord<Sound>("Sound").Field("name", &Sound::name)
//       .Field("clip", &Sound::clip);
//   registry.RegisterEnum<Season>("Season", {{"Spring", Season::Spring}, ...});
//
// Field types the loader reads: bool, int, float, std::string, Vec2, Vec3, Color, registered
// enumerations, registered records, Object* and T* for a component type T (scene paths),
// const AudioClip* (a clip name), Template (a template name), ActionList (bound actions), Curve,
// and std::vector of any of these. Operations take no argument or one int, float, bool, std::string
// or Object*.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/action.h"
#include "engine/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/held_value.h"

namespace engine {

struct FieldInfo {
    std::string name;
    // Reads the JSON value into the field of `target` (the component, as a Component* turned into
    // void*), or reports through `ctx` and returns false.
    std::function<bool(void* target, const nlohmann::json& value, LoadContext& ctx)> read;
    // Copies the field's value out of `target` for a snapshot of the puzzle (see held_value.h);
    // unset for fields that are settings rather than state. Shared, as snapshots are: one block
    // for the value and its count.
    std::function<std::shared_ptr<const HeldValue>(const void* target)> hold = nullptr;
};

struct OperationInfo {
    std::string name;
    std::function<void(Component&, const ActionArg&)> call;
    ArgKind arg = ArgKind::None;
};

struct ComponentInfo {
    std::string name;
    std::type_index type{typeid(void)};
    const std::type_info* typeInfo = &typeid(void);
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    const FieldInfo* FindField(std::string_view n) const;
    const OperationInfo* FindOperation(std::string_view n) const;
};

template <class T>
class ComponentType {
public:
    explicit ComponentType(ComponentInfo& info) : info_(info) {}
    // The member may be a base class's (fields that several component types share).
    template <class M, class Of>
    requires std::is_base_of_v<Of, T> ComponentType& Field(std::string name, M Of::*member) {
        info_.fields.push_back(
            {std::move(name), [member](void* t, const nlohmann::json& v, LoadContext& ctx) {
                 T* self = static_cast<T*>(static_cast<Component*>(t));
                 return FieldCodec<M>::Read(v, self->*member, ctx);
             }});
        if constexpr (detail::kHeld<M>) {
            info_.fields.back().hold = [member](const void* t) -> std::shared_ptr<const HeldValue> {
                const T* self = static_cast<const T*>(static_cast<const Component*>(t));
                return std::make_shared<const detail::HeldField<T, M, Of>>(member, self->*member);
            };
        }
        return *this;
    }
    // A text field that names a picture by resource path (std::string, or a std::vector of them):
    // a name leaving the assets folder stops the load, and `seasons --check` reports a picture
    // that does not exist.
    template <class M>
    ComponentType& Picture(std::string name, M T::*member) {
        info_.fields.push_back(
            {std::move(name), [member](void* t, const nlohmann::json& v, LoadContext& ctx) {
                 T* self = static_cast<T*>(static_cast<Component*>(t));
                 return detail::ReadPicture(v, self->*member, ctx);
             }});
        return *this;
    }
    ComponentType& Op(std::string name, void (T::*fn)()) {
        info_.operations.push_back(
            {std::move(name), [fn](Component& c, const ActionArg&) { (static_cast<T&>(c).*fn)(); },
             ArgKind::None});
        return *this;
    }
    template <class A>
    ComponentType& Op(std::string name, void (T::*fn)(A)) {
        using Arg = std::decay_t<A>;
        info_.operations.push_back(
            {std::move(name),
             [fn](Component& c, const ActionArg& a) { (static_cast<T&>(c).*fn)(ArgAs<Arg>(a)); },
             ArgKindOf<Arg>()});
        return *this;
    }

private:
    ComponentInfo& info_;
};

class ComponentRegistry {
public:
    template <class T>
    ComponentType<T> Register(std::string name) {
        auto& info = Add(std::move(name), typeid(T), [] { return std::make_unique<T>(); });
        return ComponentType<T>(info);
    }
    template <class R>
    RecordType<R> RegisterRecord(std::string name) {
        return RecordType<R>(records_.Add<R>(std::move(name)));
    }
    template <class E>
    void RegisterEnum(std::string name, std::vector<std::pair<std::string, E>> members) {
        enums_.Add<E>(std::move(name), std::move(members));
    }

    const ComponentInfo* Find(std::string_view name) const;
    const ComponentInfo* FindByType(std::type_index type) const;
    // By the type's own record first (no hashing of its name): what typeid of a component gives.
    const ComponentInfo* FindByType(const std::type_info& type) const;
    const std::vector<std::unique_ptr<ComponentInfo>>& All() const { return components_; }
    // Runs a registered operation on a component; false when the operation is not registered for
    // the component's type.
    bool Invoke(Component& component, std::string_view operation, const ActionArg& arg) const;

    const RecordTable& Records() const { return records_; }
    const EnumTable& Enums() const { return enums_; }

private:
    ComponentInfo& Add(std::string name, const std::type_info& type,
                       std::function<std::unique_ptr<Component>()> make);
    // Every session registers some two hundred types, and every component a scene builds is
    // found by its name: both go through these indexes of components_ (the first one of a name or
    // type, as a walk in registration order finds it).
    void Reindex();
    std::vector<std::unique_ptr<ComponentInfo>> components_;
    std::unordered_map<std::string_view, size_t> byName_;
    std::unordered_map<std::type_index, size_t> byType_;
    std::unordered_map<const std::type_info*, size_t> byTypeInfo_;
    RecordTable records_;
    EnumTable enums_;
};

// Registers the engine's own components (camera, sprites, shapes, widgets, audio source, fader).
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
