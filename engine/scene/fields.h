// Reading scene-file values into component fields: the load context (where we are, the first error,
// reference fix-ups), one FieldCodec per field type, the argument kinds of bound operations, and
// the tables of registered records and enumerations.
//
// A codec returns false after reporting through the context; the load stops at the first error.
// References (paths) are not looked up while reading: they are deferred and resolved once the whole
// file is built, so a field may name an object that comes later in the file.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "engine/action.h"
#include "engine/component.h"
#include "engine/curve.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class World;
class ComponentRegistry;
struct AudioClip;
struct Template;

// ---- Arguments of bound operations ----

enum class ArgKind { None, Int, Float, Bool, String, Object };

const char* ArgKindName(ArgKind kind);  // "no", "an int", ... as in "takes an int argument"

template <class T>
inline constexpr bool kDependentFalse = false;

template <class T>
constexpr ArgKind ArgKindOf() {
    if constexpr (std::is_same_v<T, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<T, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<T, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<T, std::string>)
        return ArgKind::String;
    else if constexpr (std::is_same_v<T, Object*>)
        return ArgKind::Object;
    else
        static_assert(kDependentFalse<T>,
                      "operations take int, float, bool, std::string or Object*");
}

// The argument as the operation's parameter type; a missing or mismatched argument (an action
// built by code) gives the type's empty value rather than failing, and an int serves a float.
template <class T>
T ArgAs(const ActionArg& arg) {
    if constexpr (std::is_same_v<T, float>) {
        if (auto* f = std::get_if<float>(&arg)) return *f;
        if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
        return 0.0f;
    } else {
        if (auto* v = std::get_if<T>(&arg)) return *v;
        return T{};
    }
}

// ---- The load context ----

class LoadContext {
public:
    LoadContext(World& world, std::string file);
    LoadContext(const LoadContext&) = delete;
    LoadContext& operator=(const LoadContext&) = delete;

    World& world() const { return world_; }
    const ComponentRegistry& registry() const;

    // Where reading is: the file, the object whose fields are read (relative paths start there) and
    // its path, and the field, "Dot.dots[1]".
    const std::string& File() const { return file_; }
    void SetFile(std::string file) { file_ = std::move(file); }
    Object* Owner() const { return owner_; }
    const std::string& ObjectPath() const { return objectPath_; }
    void SetObject(Object* owner, std::string path) {
        owner_ = owner;
        objectPath_ = std::move(path);
    }
    const std::string& FieldName() const { return field_; }
    // Appended to every message while set: which file included the template being read.
    void SetNote(std::string note) { note_ = std::move(note); }
    const std::string& Note() const { return note_; }

    // Extends the field name for its lifetime: Field(ctx, "Dot.dots"), then Index(ctx, 1).
    class Scope {
    public:
        // The parts follow one another: a scene's every field is named, and no name is made apart.
        Scope(LoadContext& ctx, std::initializer_list<std::string_view> parts);
        ~Scope() { ctx_.field_.resize(size_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadContext& ctx_;
        size_t size_;
    };
    Scope Field(std::string_view part) { return Scope(*this, {part}); }
    // "Type.field"
    Scope Field(std::string_view type, std::string_view field) {
        return Scope(*this, {type, ".", field});
    }
    // "[i]", and "name[i]"
    Scope Index(size_t i) { return Field("", i); }
    Scope Field(std::string_view name, size_t i);

    // Records the first error as "file: /object/path: Field.name: message (note)"; always false,
    // so a codec can `return ctx.Fail(...)`.
    bool Fail(std::string_view message);
    bool Failed() const { return failed_; }
    const std::string& Error() const { return error_; }

    // Queues a fix-up to run once the whole file is built, with the current file, object, field
    // and note restored around it.
    void Defer(std::function<bool(LoadContext&)> fixUp);
    // Runs the queued fix-ups in order; false at the first failure. The queue is empty afterwards.
    bool ResolveDeferred();

    // Looks up `path` from the current owner: "/A/B" from the scene root, "B", "../B" or "./B"
    // relative to the owner. False (reported) when nothing is there. True with `found` null for a
    // path left unchecked (see CheckOutsideOf).
    bool ResolvePath(const std::string& path, Object*& found);

    // Scene roots for absolute paths while a scene is being built; without them the world's roots
    // are used (a template built at run time).
    void SetSceneRoots(const std::vector<Object*>* roots) { sceneRoots_ = roots; }
    // Checking a template on its own: paths that leave the copy rooted at `root` (absolute ones, or
    // ".." above it) depend on where it is included, so they resolve to null without an error.
    void CheckOutsideOf(Object* root) { copyRoot_ = root; }

    // Checks that a template exists and can be built; empty when fine, else the reason. When unset,
    // a template exists when its file is in the resources' templates folder.
    std::function<std::string(const std::string&)> checkTemplate;
    // Set while checking: whether a picture exists; empty when fine, else the reason. Unset in
    // play, where a scene's pictures are only checked to stay inside the assets folder.
    std::function<std::string(const std::string&)> checkPicture;

    // The registered name of a component or record type for messages ("UIRect").
    std::string TypeName(std::type_index type) const;

private:
    struct Deferred {
        std::function<bool(LoadContext&)> fixUp;
        std::string file, objectPath, field, note;
        Object* owner;
    };
    World& world_;
    std::string file_, objectPath_, field_, note_;
    Object* owner_ = nullptr;
    bool failed_ = false;
    std::string error_;
    std::vector<Deferred> deferred_;
    const std::vector<Object*>* sceneRoots_ = nullptr;
    Object* copyRoot_ = nullptr;
};

// A short description of a JSON value for messages: `a string "abc"`, `3.5`, `an object`.
std::string DescribeJson(const nlohmann::json& value);

// The component on `object` whose registered type name is `typeName` (exact type, not a base).
Component* FindRegisteredComponent(const ComponentRegistry& registry, const Object& object,
                                   std::string_view typeName);

// ---- Records and enumerations ----

struct RecordField {
    std::string name;
    std::function<bool(void* target, const nlohmann::json& value, LoadContext& ctx)> read;
};

struct RecordInfo {
    std::string name;
    std::type_index type{typeid(void)};
    std::vector<RecordField> fields;
    const RecordField* FindField(std::string_view n) const;
};

template <class M>
struct FieldCodec;

namespace detail {
// A picture's resource path, or an empty string for none (see Picture() on the registrations).
bool ReadPicture(const nlohmann::json& value, std::string& out, LoadContext& ctx);
bool ReadPicture(const nlohmann::json& value, std::vector<std::string>& out, LoadContext& ctx);
}  // namespace detail

template <class R>
class RecordType {
public:
    explicit RecordType(RecordInfo& info) : info_(info) {}
    template <class M>
    RecordType& Field(std::string name, M R::*member) {
        info_.fields.push_back(
            {std::move(name), [member](void* t, const nlohmann::json& v, LoadContext& ctx) {
                 return FieldCodec<M>::Read(v, static_cast<R*>(t)->*member, ctx);
             }});
        return *this;
    }
    // A text field that names a picture (or a list of them): see ComponentType::Picture.
    template <class M>
    RecordType& Picture(std::string name, M R::*member) {
        info_.fields.push_back(
            {std::move(name), [member](void* t, const nlohmann::json& v, LoadContext& ctx) {
                 return detail::ReadPicture(v, static_cast<R*>(t)->*member, ctx);
             }});
        return *this;
    }

private:
    RecordInfo& info_;
};

class RecordTable {
public:
    template <class R>
    RecordInfo& Add(std::string name) {
        static_assert(std::is_default_constructible_v<R>, "records are built from their defaults");
        return AddInfo(std::move(name), typeid(R));
    }
    const RecordInfo* Find(std::type_index type) const;
    const RecordInfo* Find(std::string_view name) const;

private:
    RecordInfo& AddInfo(std::string name, std::type_index type);
    std::vector<std::unique_ptr<RecordInfo>> records_;
};

struct EnumInfo {
    std::string name;
    std::type_index type{typeid(void)};
    std::vector<std::pair<std::string, int64_t>> members;
    std::string MemberList() const;  // "Left, Center, Right"
};

class EnumTable {
public:
    template <class E>
    void Add(std::string name, std::vector<std::pair<std::string, E>> members) {
        static_assert(std::is_enum_v<E>);
        std::vector<std::pair<std::string, int64_t>> values;
        for (auto& [n, e] : members) values.emplace_back(std::move(n), static_cast<int64_t>(e));
        AddInfo(std::move(name), typeid(E), std::move(values));
    }
    const EnumInfo* Find(std::type_index type) const;
    const EnumInfo* Find(std::string_view name) const;

private:
    void AddInfo(std::string name, std::type_index type,
                 std::vector<std::pair<std::string, int64_t>> members);
    std::vector<std::unique_ptr<EnumInfo>> enums_;
};

// ---- Codecs ----

namespace detail {
bool ReadEnum(std::type_index type, const nlohmann::json& value, int64_t& out, LoadContext& ctx);
bool ReadRecord(std::type_index type, void* target, const nlohmann::json& value, LoadContext& ctx);
// A path value: a string, or null (`isNull`, no reference).
bool ReadPath(const nlohmann::json& value, std::string& path, bool& isNull, LoadContext& ctx);
bool FailNoComponent(LoadContext& ctx, const Object& object, std::type_index type);
}  // namespace detail

// Enumerations and records, by the type's registration; component references (T*).
template <class M>
struct FieldCodec {
    static bool Read(const nlohmann::json& v, M& out, LoadContext& ctx) {
        if constexpr (std::is_enum_v<M>) {
            int64_t n = 0;
            if (!detail::ReadEnum(typeid(M), v, n, ctx)) return false;
            out = static_cast<M>(n);
            return true;
        } else if constexpr (std::is_pointer_v<M>) {
            using T = std::remove_pointer_t<M>;
            static_assert(std::is_base_of_v<Component, T> && !std::is_const_v<T>,
                          "a pointer field names an Object, a component type or an AudioClip");
            std::string path;
            bool isNull = false;
            if (!detail::ReadPath(v, path, isNull, ctx)) return false;
            out = nullptr;
            if (isNull) return true;
            M* slot = &out;
            ctx.Defer([slot, path](LoadContext& c) {
                Object* o = nullptr;
                if (!c.ResolvePath(path, o)) return false;
                if (!o) return true;
                T* t = o->GetComponent<T>();
                if (!t) return detail::FailNoComponent(c, *o, typeid(T));
                *slot = t;
                return true;
            });
            return true;
        } else if constexpr (std::is_class_v<M>) {
            return detail::ReadRecord(typeid(M), &out, v, ctx);
        } else {
            static_assert(kDependentFalse<M>, "no scene-file reader for this field type");
        }
    }
};

#define SEASONS_FIELD_CODEC(Type)                                               \
    template <>                                                                 \
    struct FieldCodec<Type> {                                                   \
        static bool Read(const nlohmann::json& v, Type& out, LoadContext& ctx); \
    }

SEASONS_FIELD_CODEC(bool);
SEASONS_FIELD_CODEC(int);
SEASONS_FIELD_CODEC(float);
SEASONS_FIELD_CODEC(std::string);
SEASONS_FIELD_CODEC(Vec2);
SEASONS_FIELD_CODEC(Vec3);  // [x, y] keeps the field's z
SEASONS_FIELD_CODEC(Color);
SEASONS_FIELD_CODEC(Object*);
SEASONS_FIELD_CODEC(const AudioClip*);
SEASONS_FIELD_CODEC(Template);
SEASONS_FIELD_CODEC(ActionList);
SEASONS_FIELD_CODEC(Curve);

#undef SEASONS_FIELD_CODEC

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const nlohmann::json& v, std::vector<T>& out, LoadContext& ctx) {
        if (!v.is_array()) return ctx.Fail("expected an array, got " + DescribeJson(v));
        out.clear();
        // Sized once before reading: deferred references keep pointers into the elements.
        out.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            auto scope = ctx.Index(i);
            if constexpr (std::is_same_v<T, bool>) {
                bool b = false;
                if (!FieldCodec<bool>::Read(v[i], b, ctx)) return false;
                out[i] = b;
            } else {
                if (!FieldCodec<T>::Read(v[i], out[i], ctx)) return false;
            }
        }
        return true;
    }
};

}  // namespace engine
