/*
 * Reads JSON values into typed C++ fields and words the error when a value does not fit. Codecs
 * report through LoadContext::Fail, which keeps the first error with its file, object path and
 * field. Reading takes two passes: plain values are stored at once, while object references and
 * actions are queued with Defer until ResolveDeferred turns their paths into objects. Whatever a
 * queued fix-up writes to must therefore stay at its address until then. ReadRecord and ReadEnum
 * get the names a type accepts from the registry's tables.
 */
#include "engine/scene/fields.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <filesystem>

#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene/names.h"
#include "engine/scene/registry.h"
#include "engine/world.h"

namespace engine {

using nlohmann::json;

// The words carry their article because they are set into a sentence: "X.Y takes a float
// argument".
const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Float:
            return "a float";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::String:
            return "a string";
        case ArgKind::Object:
            return "an object path";
    }
    return "?";
}

// ---- LoadContext ----

LoadContext::LoadContext(World& world, std::string file) : world_(world), file_(std::move(file)) {}

const ComponentRegistry& LoadContext::registry() const { return world_.registry(); }

// `size_` is the length of the field text before the parts are added, which is what is needed to
// cut them off again. The parts are copied here, so they may point at temporaries.
LoadContext::Scope::Scope(LoadContext& ctx, std::initializer_list<std::string_view> parts)
    : ctx_(ctx), size_(ctx.field_.size()) {
    for (std::string_view part : parts) ctx.field_ += part;
}

// Field("points", 3) appends "points[3]". 24 characters hold any 64-bit index, which has at most
// 20 digits, and the local buffer may go away on return because Scope has copied it by then.
LoadContext::Scope LoadContext::Field(std::string_view name, size_t i) {
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, i).ptr;
    return Scope(*this,
                 {name, "[", std::string_view(digits, static_cast<size_t>(end - digits)), "]"});
}

// Always returns false, so that a reader can write `return ctx.Fail(...)`. Only the first failure
// is kept, since later ones are often its consequences. The text reads "file: object path: field:
// message (note)", with empty parts left out.
bool LoadContext::Fail(std::string_view message) {
    if (failed_) return false;
    failed_ = true;
    std::string e = file_;
    for (const std::string* part : {&objectPath_, &field_}) {
        if (part->empty()) continue;
        if (!e.empty()) e += ": ";
        e += *part;
    }
    if (!e.empty()) e += ": ";
    e += message;
    if (!note_.empty()) e += " (" + note_ + ")";
    error_ = std::move(e);
    return false;
}

// Saves the current place with the fix-up, because by the time it runs the context has moved on;
// errors and relative paths still need the place where the value was read.
void LoadContext::Defer(std::function<bool(LoadContext&)> fixUp) {
    deferred_.push_back({std::move(fixUp), file_, objectPath_, field_, note_, owner_});
}

// Runs the queued fix-ups in the order they were queued, each with its own saved place, and stops
// at the first failure; after an earlier failure none run. The queue is swapped out first because
// a fix-up may call Defer, and growing the vector being walked would invalidate `d`. The caller's
// place is put back on success and failure alike.
bool LoadContext::ResolveDeferred() {
    std::vector<Deferred> queue;
    queue.swap(deferred_);
    std::string file = file_, objectPath = objectPath_, field = field_, note = note_;
    Object* owner = owner_;
    bool ok = !failed_;
    for (size_t i = 0; ok && i < queue.size(); ++i) {
        Deferred& d = queue[i];
        file_ = d.file;
        objectPath_ = d.objectPath;
        field_ = d.field;
        note_ = d.note;
        owner_ = d.owner;
        // A fix-up that called Fail but still returned true counts as failed too.
        ok = d.fixUp(*this) && !failed_;
    }
    file_ = std::move(file);
    objectPath_ = std::move(objectPath);
    field_ = std::move(field);
    note_ = std::move(note);
    owner_ = owner;
    // Fix-ups queued by fix-ups (none today) run too.
    if (ok && !deferred_.empty()) return ResolveDeferred();
    return ok;
}

// Walks `path` step by step, from `owner_` or, with a leading slash, from the scene root. A true
// result can leave `found` null: that happens when the path leaves a copy whose surroundings are
// not known, so callers must test for it. From "/Menu/Play", the path "../../HUD" goes to Menu,
// then to the scene root, then to the root object HUD.
bool LoadContext::ResolvePath(const std::string& path, Object*& found) {
    found = nullptr;
    if (path.empty()) return Fail("empty path");
    // The walk: `cur` is an object, or null for the scene root above the root objects.
    Object* cur = owner_;
    size_t pos = 0;
    if (path[0] == '/') {
        // With `copyRoot_` set, the scene root lies outside the copy: the path can be neither
        // followed nor called wrong, so it is accepted with nothing found.
        if (copyRoot_) return true;
        cur = nullptr;
        pos = 1;
        if (path.size() == 1) return Fail("\"/\" is the scene root, not an object");
    } else if (!cur) {
        return Fail("relative path \"" + path + "\" with no object to start from");
    }
    while (pos <= path.size()) {
        // For "A/B" the steps are [0, 1) and [2, 3), and `pos` ends at 4, past the size. For "A/"
        // it ends at 2, equal to the size, which gives one more, empty step: the trailing slash
        // accepted below.
        size_t end = path.find('/', pos);
        if (end == std::string::npos) end = path.size();
        std::string_view seg(path.data() + pos, end - pos);
        pos = end + 1;
        if (seg.empty()) {
            if (end == path.size()) break;  // a trailing slash
            return Fail("empty step in path \"" + path + "\"");
        }
        if (seg == ".") {
            if (!cur) return Fail("no object at \"" + path + "\"");
            continue;
        }
        if (seg == "..") {
            if (!cur) return Fail("no object at \"" + path + "\" (it climbs above the scene root)");
            if (cur == copyRoot_) return true;
            // The parent of a root object is null, which here means the scene root: a name may
            // follow and is looked up among the roots, but another ".." or the end of the path is
            // an error.
            cur = cur->Parent();
            continue;
        }
        Object* next = nullptr;
        if (cur) {
            // A plain name here (no "/", ".", ".."): the object's own index of its children, so
            // that resolving the paths of many siblings is linear.
            next = cur->FindRelative(seg);
        } else if (sceneRoots_) {
            // When the context is given its own list of roots, only those are searched, so an
            // object of the same name elsewhere in the world is not picked up.
            for (Object* r : *sceneRoots_)
                if (r->Name() == seg) {
                    next = r;
                    break;
                }
        } else {
            for (auto& r : world_.Roots())
                if (r->Name() == seg && !r->IsDestroyed()) {
                    next = r.get();
                    break;
                }
        }
        if (!next) return Fail("no object at \"" + path + "\"");
        cur = next;
    }
    if (!cur) return Fail("\"" + path + "\" is the scene root, not an object");
    found = cur;
    return true;
}

// For error messages: prefers the registered name, and falls back on the compiler's own spelling,
// which differs between platforms.
std::string LoadContext::TypeName(std::type_index type) const {
    if (auto* c = registry().FindByType(type)) return c->name;
    if (auto* r = registry().Records().Find(type)) return r->name;
    if (auto* e = registry().Enums().Find(type)) return e->name;
    return type.name();
}

std::string DescribeJson(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "an array";
        case json::value_t::boolean:
            return v.get<bool>() ? "true" : "false";
        case json::value_t::string: {
            // The replace handler matters: by default dump throws on invalid UTF-8, and an error
            // message would turn into an exception.
            std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
            // The dump includes its quotes, so the cut loses the closing one and the appended text
            // restores it: 57 characters plus 4 make 61.
            if (s.size() > 60) s = s.substr(0, 57) + "...\"";
            return "the string " + s;
        }
        default:
            return v.dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

// Goes by the object's dynamic type, not by a name stored in the component. Components whose type
// is not registered are passed over, and with several of one type the first wins; null when there
// is none.
Component* FindRegisteredComponent(const ComponentRegistry& registry, const Object& object,
                                   std::string_view typeName) {
    for (auto& c : object.Components()) {
        const Component& component = *c;
        const ComponentInfo* info = registry.FindByType(typeid(component));
        if (info && info->name == typeName) return c.get();
    }
    return nullptr;
}

// ---- Records and enumerations ----

const RecordField* RecordInfo::FindField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

// An entry matches by type or by name, and is then reused in place instead of leaving two that
// compete in Find. Records are held by pointer, so the returned reference stays valid when more
// are added.
RecordInfo& RecordTable::AddInfo(std::string name, std::type_index type) {
    for (auto& r : records_)
        if (r->type == type || r->name == name) {
            // Registering again starts the record afresh.
            r->name = std::move(name);
            r->type = type;
            r->fields.clear();
            return *r;
        }
    records_.push_back(std::make_unique<RecordInfo>());
    records_.back()->name = std::move(name);
    records_.back()->type = type;
    return *records_.back();
}

const RecordInfo* RecordTable::Find(std::type_index type) const {
    for (auto& r : records_)
        if (r->type == type) return r.get();
    return nullptr;
}

const RecordInfo* RecordTable::Find(std::string_view name) const {
    for (auto& r : records_)
        if (r->name == name) return r.get();
    return nullptr;
}

std::string EnumInfo::MemberList() const {
    std::string s;
    for (auto& [n, v] : members) {
        if (!s.empty()) s += ", ";
        s += n;
    }
    return s;
}

// As with records, a match by type or name is overwritten: its old members are replaced, not
// merged.
void EnumTable::AddInfo(std::string name, std::type_index type,
                        std::vector<std::pair<std::string, int64_t>> members) {
    for (auto& e : enums_)
        if (e->type == type || e->name == name) {
            e->name = std::move(name);
            e->type = type;
            e->members = std::move(members);
            return;
        }
    auto info = std::make_unique<EnumInfo>();
    info->name = std::move(name);
    info->type = type;
    info->members = std::move(members);
    enums_.push_back(std::move(info));
}

const EnumInfo* EnumTable::Find(std::type_index type) const {
    for (auto& e : enums_)
        if (e->type == type) return e.get();
    return nullptr;
}

const EnumInfo* EnumTable::Find(std::string_view name) const {
    for (auto& e : enums_)
        if (e->name == name) return e.get();
    return nullptr;
}

namespace detail {

// Accepts a member's name, matched exactly, or its number. `out` is written only on a match, so a
// failed read leaves the field as it was.
bool ReadEnum(std::type_index type, const json& v, int64_t& out, LoadContext& ctx) {
    const EnumInfo* info = ctx.registry().Enums().Find(type);
    if (!info) return ctx.Fail(std::string("enumeration ") + type.name() + " is not registered");
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        for (auto& [n, value] : info->members)
            if (n == s) {
                out = value;
                return true;
            }
        return ctx.Fail("unknown " + info->name + " \"" + s + "\" (one of " + info->MemberList() +
                        ")");
    }
    if (v.is_number_integer()) {
        // The parser keeps non-negative integers as unsigned. Comparing those apart from negative
        // ones matters: cast to int64_t, 18446744073709551615 would become -1 and match a member
        // of that value.
        bool isUnsigned = v.is_number_unsigned();
        uint64_t u = isUnsigned ? v.get<uint64_t>() : 0;
        int64_t n = isUnsigned ? 0 : v.get<int64_t>();
        for (auto& [name, value] : info->members)
            if (isUnsigned ? (value >= 0 && static_cast<uint64_t>(value) == u) : value == n) {
                out = value;
                return true;
            }
        return ctx.Fail(DescribeJson(v) + " is not a " + info->name + " (one of " +
                        info->MemberList() + ")");
    }
    return ctx.Fail("expected a " + info->name + " name or number, got " + DescribeJson(v));
}

// Writes only the fields the JSON names, so the others keep the values they had. An unknown key is
// an error, which catches misspellings. On failure the fields read before it stay changed.
// nlohmann's json object is sorted by key, so fields are read in that order, not in the order of
// registration.
bool ReadRecord(std::type_index type, void* target, const json& v, LoadContext& ctx) {
    const RecordInfo* info = ctx.registry().Records().Find(type);
    if (!info) return ctx.Fail(std::string("record type ") + type.name() + " is not registered");
    if (!v.is_object())
        return ctx.Fail("expected a " + info->name + " object, got " + DescribeJson(v));
    for (auto& [key, value] : v.items()) {
        const RecordField* f = info->FindField(key);
        if (!f) {
            std::string list;
            for (auto& g : info->fields) list += (list.empty() ? "" : ", ") + g.name;
            return ctx.Fail("unknown field \"" + key + "\" in " + info->name + " (fields: " + list +
                            ")");
        }
        auto scope = ctx.Field("." + key);
        if (!f->read(target, value, ctx)) return false;
    }
    return true;
}

// On null it succeeds with `isNull` set and leaves `path` untouched; callers that need an object
// must check the flag.
bool ReadPath(const json& v, std::string& path, bool& isNull, LoadContext& ctx) {
    isNull = v.is_null();
    if (isNull) return true;
    if (!v.is_string()) return ctx.Fail("expected a path string or null, got " + DescribeJson(v));
    path = v.get<std::string>();
    if (path.empty()) return ctx.Fail("empty path");
    return true;
}

// Climbs from the object to its root, putting each name in front, so the message gives the full
// path, as in "/Menu/Play has no Button".
bool FailNoComponent(LoadContext& ctx, const Object& object, std::type_index type) {
    std::string path;
    for (const Object* o = &object; o; o = o->Parent()) path = "/" + o->Name() + path;
    return ctx.Fail(path + " has no " + ctx.TypeName(type));
}

}  // namespace detail

// ---- Plain values ----

bool FieldCodec<bool>::Read(const json& v, bool& out, LoadContext& ctx) {
    if (!v.is_boolean()) return ctx.Fail("expected true or false, got " + DescribeJson(v));
    out = v.get<bool>();
    return true;
}

bool FieldCodec<int>::Read(const json& v, int& out, LoadContext& ctx) {
    if (v.is_number_unsigned()) {
        // Compared as unsigned before the cast: a larger value would wrap and be stored as an
        // unrelated int.
        if (v.get<uint64_t>() > static_cast<uint64_t>(INT_MAX))
            return ctx.Fail(DescribeJson(v) + " is out of range for an int");
        out = static_cast<int>(v.get<uint64_t>());
        return true;
    }
    if (v.is_number_integer()) {
        int64_t n = v.get<int64_t>();
        if (n < INT_MIN || n > INT_MAX)
            return ctx.Fail(DescribeJson(v) + " is out of range for an int");
        out = static_cast<int>(n);
        return true;
    }
    if (v.is_number_float()) {
        // 2.0 is a whole number; 2.5 would have to be truncated, which hides a mistake.
        double d = v.get<double>();
        if (!std::isfinite(d) || d != std::trunc(d))
            return ctx.Fail("expected a whole number, got " + DescribeJson(v));
        // Has to come before the cast, since converting a double outside int's range is undefined
        // behaviour.
        if (d < INT_MIN || d > INT_MAX)
            return ctx.Fail(DescribeJson(v) + " is out of range for an int");
        out = static_cast<int>(d);
        return true;
    }
    return ctx.Fail("expected a whole number, got " + DescribeJson(v));
}

bool FieldCodec<float>::Read(const json& v, float& out, LoadContext& ctx) {
    if (!v.is_number()) return ctx.Fail("expected a number, got " + DescribeJson(v));
    double d = v.get<double>();
    // 1e39 is a finite double but above FLT_MAX, about 3.4e38, so it is refused here instead of
    // reaching the cast.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX)
        return ctx.Fail(DescribeJson(v) + " is out of range for a float");
    out = static_cast<float>(d);
    return true;
}

bool FieldCodec<std::string>::Read(const json& v, std::string& out, LoadContext& ctx) {
    if (!v.is_string()) return ctx.Fail("expected a string, got " + DescribeJson(v));
    out = v.get<std::string>();
    return true;
}

namespace {

// Reads [a, b] or [a, b, c] of finite floats into `out`; `minCount` to 3 elements.
bool ReadFloats(const json& v, float* out, size_t minCount, size_t maxCount, const char* shape,
                LoadContext& ctx) {
    // `maxCount` is also the room in the caller's array, so this test is what keeps the loop from
    // writing past its end.
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
        return ctx.Fail(std::string("expected ") + shape + ", got " + DescribeJson(v));
    for (size_t i = 0; i < v.size(); ++i) {
        // Adds the element's position to the error, so a bad second number is reported at [1].
        auto scope = ctx.Index(i);
        if (!FieldCodec<float>::Read(v[i], out[i], ctx)) return false;
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool FieldCodec<Vec2>::Read(const json& v, Vec2& out, LoadContext& ctx) {
    float f[2];
    if (!ReadFloats(v, f, 2, 2, "[x, y]", ctx)) return false;
    out = {f[0], f[1]};
    return true;
}

bool FieldCodec<Vec3>::Read(const json& v, Vec3& out, LoadContext& ctx) {
    // The third value starts as the current z, so the short form [x, y] moves a field in the plane
    // and keeps its depth.
    float f[3] = {0, 0, out.z};
    if (!ReadFloats(v, f, 2, 3, "[x, y] or [x, y, z]", ctx)) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

bool FieldCodec<Color>::Read(const json& v, Color& out, LoadContext& ctx) {
    static constexpr const char* kShape = "\"#RRGGBBAA\", \"#RRGGBB\" or [r, g, b, a] from 0 to 1";
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        // With '#' and a length of 7 or 9, the digits come in whole pairs, so s[i + 1] below stays
        // inside the string and `k` stays below 4.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            return ctx.Fail(std::string("expected ") + kShape + ", got " + DescribeJson(v));
        // Alpha starts at 1 for the six-digit form: "#FF8000" gives 1, 128 / 255 (about 0.502), 0
        // and 1.
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
            int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            if (hi < 0 || lo < 0)
                return ctx.Fail(std::string("expected ") + kShape + ", got " + DescribeJson(v));
            c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    float c[4];
    if (!v.is_array() || v.size() != 4)
        return ctx.Fail(std::string("expected ") + kShape + ", got " + DescribeJson(v));
    if (!ReadFloats(v, c, 4, 4, kShape, ctx)) return false;
    // Unlike two hex digits, which cannot exceed 255, numbers in an array can lie outside the
    // range and need this test.
    for (size_t i = 0; i < 4; ++i)
        if (c[i] < 0 || c[i] > 1) {
            auto scope = ctx.Index(i);
            return ctx.Fail(DescribeJson(v[i]) + " is outside 0 to 1");
        }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool FieldCodec<Curve>::Read(const json& v, Curve& out, LoadContext& ctx) {
    if (!v.is_array()) return ctx.Fail("expected [[time, value], ...], got " + DescribeJson(v));
    // Built aside and moved into `out` at the end, so a bad key leaves the old curve whole. Two
    // keys may share a time, and an empty array gives a curve without keys.
    Curve c;
    for (size_t i = 0; i < v.size(); ++i) {
        auto scope = ctx.Index(i);
        float f[2];
        if (!ReadFloats(v[i], f, 2, 2, "[time, value]", ctx)) return false;
        // Evaluate walks keys in order; an unsorted curve would read wrong, not fail.
        if (i > 0 && f[0] < c.keys.back().time) return ctx.Fail("keys must be in time order");
        c.keys.push_back({f[0], f[1]});
    }
    out = std::move(c);
    return true;
}

// ---- References and names ----

bool FieldCodec<Object*>::Read(const json& v, Object*& out, LoadContext& ctx) {
    std::string path;
    bool isNull = false;
    if (!detail::ReadPath(v, path, isNull, ctx)) return false;
    out = nullptr;
    if (isNull) return true;
    // The fix-up writes through this address later, so the field, or the vector element it may be,
    // must not move or be destroyed before ResolveDeferred has run. Until then the field is null.
    Object** slot = &out;
    ctx.Defer([slot, path](LoadContext& c) { return c.ResolvePath(path, *slot); });
    return true;
}

bool FieldCodec<const AudioClip*>::Read(const json& v, const AudioClip*& out, LoadContext& ctx) {
    if (v.is_null()) {
        out = nullptr;
        return true;
    }
    if (!v.is_string()) return ctx.Fail("expected a clip name or null, got " + DescribeJson(v));
    // Resources refuses names that leave the assets folder.
    const auto& name = v.get_ref<const std::string&>();
    const auto& log = GetLog().Lines();
    // Remembers the log's length so that only a line added by this call can supply the reason.
    const size_t logged = log.size();
    out = name.empty() ? nullptr : ctx.world().resources().Clip(name);
    if (out) return true;
    // The resources log why (no file, a bad recipe); the message carries the reason along.
    std::string why;
    // Must match the start of the message that Resources::Clip builds, or the reason is silently
    // dropped. A refused name is logged with other words, so its message ends after the clip's
    // name.
    const std::string said = "Resources: sound \"" + name + "\": ";
    if (log.size() > logged && log.back().text.rfind(said, 0) == 0)
        why = ": " + log.back().text.substr(said.size());
    return ctx.Fail("no sound clip \"" + name + "\"" + why);
    return true;
}

namespace detail {

// An empty string is a valid value meaning no picture. The `checkPicture` hook returns an empty
// string to accept a name and otherwise the reason against it; when it is not set, only the form
// of the name is checked.
bool ReadPicture(const json& v, std::string& out, LoadContext& ctx) {
    if (!FieldCodec<std::string>::Read(v, out, ctx)) return false;
    if (out.empty()) return true;  // no picture
    if (!IsSafeResourcePath(out)) return ctx.Fail("bad picture name \"" + out + "\"");
    if (ctx.checkPicture) {
        std::string why = ctx.checkPicture(out);
        if (!why.empty()) return ctx.Fail(why);
    }
    return true;
}

bool ReadPicture(const json& v, std::vector<std::string>& out, LoadContext& ctx) {
    if (!v.is_array()) return ctx.Fail("expected an array, got " + DescribeJson(v));
    // Replaces the old list, sized up front so that each name is read straight into its place.
    out.assign(v.size(), {});
    for (size_t i = 0; i < v.size(); ++i) {
        auto scope = ctx.Index(i);
        if (!ReadPicture(v[i], out[i], ctx)) return false;
    }
    return true;
}

}  // namespace detail

bool FieldCodec<Template>::Read(const json& v, Template& out, LoadContext& ctx) {
    if (v.is_null()) {
        out = Template{};
        return true;
    }
    if (!v.is_string()) return ctx.Fail("expected a template name or null, got " + DescribeJson(v));
    const auto& name = v.get_ref<const std::string&>();
    if (!IsSafeAssetName(name)) return ctx.Fail("bad template name " + DescribeJson(v));
    // The hook, when set, decides alone whether the template exists; otherwise the file system is
    // asked. The name was checked above, before it becomes part of a path.
    if (ctx.checkTemplate) {
        std::string why = ctx.checkTemplate(name);
        if (!why.empty()) return ctx.Fail(why);
    } else {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(
                ctx.world().resources().Root() + "/templates/" + name + ".json", ec))
            return ctx.Fail("no template \"" + name + "\"");
    }
    out = Template{name};
    return true;
}

// ---- Bound actions ----

namespace {

// Reads an action's argument as the type its operation takes. An object argument cannot be looked
// up yet: `arg` becomes a null object and the path is handed back for the fix-up, left empty when
// the JSON holds null.
bool ReadArg(const json& v, ArgKind kind, ActionArg& arg, std::string& path, LoadContext& ctx) {
    switch (kind) {
        case ArgKind::None:
            return true;
        case ArgKind::Int: {
            int i = 0;
            if (!FieldCodec<int>::Read(v, i, ctx)) return false;
            arg = i;
            return true;
        }
        case ArgKind::Float: {
            float f = 0;
            if (!FieldCodec<float>::Read(v, f, ctx)) return false;
            arg = f;
            return true;
        }
        case ArgKind::Bool: {
            bool b = false;
            if (!FieldCodec<bool>::Read(v, b, ctx)) return false;
            arg = b;
            return true;
        }
        case ArgKind::String: {
            std::string s;
            if (!FieldCodec<std::string>::Read(v, s, ctx)) return false;
            arg = std::move(s);
            return true;
        }
        case ArgKind::Object: {
            bool isNull = false;
            if (!detail::ReadPath(v, path, isNull, ctx)) return false;
            arg = static_cast<Object*>(nullptr);
            return true;
        }
    }
    return false;
}

}  // namespace

bool FieldCodec<ActionList>::Read(const json& v, ActionList& out, LoadContext& ctx) {
    if (!v.is_array())
        return ctx.Fail("expected an array of {\"target\", \"call\", \"arg\"}, got " +
                        DescribeJson(v));
    // Reading replaces the whole list. The fix-ups append to it through `list`, so it stays empty
    // until they run and must keep its address until then.
    out = ActionList{};
    ActionList* list = &out;
    for (size_t i = 0; i < v.size(); ++i) {
        auto scope = ctx.Index(i);
        const json& a = v[i];
        if (!a.is_object())
            return ctx.Fail("expected {\"target\": path, \"call\": \"Type.Operation\"}, got " +
                            DescribeJson(a));
        // Checked before the required keys, so a misspelt "taget" is reported by that name and not
        // as a missing "target".
        for (auto& [key, value] : a.items())
            if (key != "target" && key != "call" && key != "arg")
                return ctx.Fail("unknown key \"" + key + "\" (target, call, arg)");
        auto target = a.find("target");
        auto call = a.find("call");
        if (target == a.end()) return ctx.Fail("missing \"target\"");
        if (call == a.end()) return ctx.Fail("missing \"call\"");
        std::string targetPath;
        bool targetNull = false;
        {
            auto s = ctx.Field(".target");
            if (!detail::ReadPath(*target, targetPath, targetNull, ctx)) return false;
            if (targetNull) return ctx.Fail("an action needs a target object");
        }
        std::string callText, typeName, opName;
        const OperationInfo* op = nullptr;
        {
            auto callScope = ctx.Field(".call");
            if (!call->is_string())
                return ctx.Fail("expected \"Type.Operation\", got " + DescribeJson(*call));
            callText = call->get<std::string>();
            // Splits at the first dot, with text required on both sides: "Button.Press" gives
            // "Button" and "Press", while ".Press" and "Button." are refused. Type and operation
            // are checked now, as they need only the registry; whether the target has such a
            // component has to wait.
            size_t dot = callText.find('.');
            if (dot == std::string::npos || dot == 0 || dot + 1 == callText.size())
                return ctx.Fail("expected \"Type.Operation\", got " + DescribeJson(*call));
            typeName = callText.substr(0, dot);
            opName = callText.substr(dot + 1);
            const ComponentInfo* info = ctx.registry().Find(typeName);
            if (!info) return ctx.Fail("unknown component type \"" + typeName + "\"");
            op = info->FindOperation(opName);
            if (!op) {
                std::string list;
                for (auto& o : info->operations) list += (list.empty() ? "" : ", ") + o.name;
                return ctx.Fail(typeName + " has no operation \"" + opName + "\"" +
                                (list.empty() ? std::string(" (it has none)") : " (" + list + ")"));
            }
        }
        ActionArg arg;
        std::string argPath;
        auto argIt = a.find("arg");
        // An "arg" must be present exactly when the operation takes one, so a value that would be
        // ignored is an error too.
        if (op->arg == ArgKind::None && argIt != a.end())
            return ctx.Fail(callText + " takes no argument");
        if (op->arg != ArgKind::None) {
            if (argIt == a.end())
                return ctx.Fail(callText + " takes " + ArgKindName(op->arg) +
                                " argument (\"arg\")");
            auto s = ctx.Field(".arg");
            if (!ReadArg(*argIt, op->arg, arg, argPath, ctx)) return false;
        }
        // Each action is bound once the targets exist; fix-ups run in order, so the list keeps
        // the file's order.
        ctx.Defer([list, targetPath, typeName, opName, arg, argPath](LoadContext& c) mutable {
            Object* targetObject = nullptr;
            if (!c.ResolvePath(targetPath, targetObject)) return false;
            // Empty when the argument is not an object or was null; `arg` then already holds its
            // final value.
            if (!argPath.empty()) {
                Object* o = nullptr;
                if (!c.ResolvePath(argPath, o)) return false;
                arg = o;
            }
            if (!targetObject) return true;  // outside a template checked on its own
            // The action stores the type's name, not a component pointer, but a target without
            // that component is reported at load time.
            if (!FindRegisteredComponent(c.registry(), *targetObject, typeName))
                return c.Fail("target \"" + targetPath + "\" has no " + typeName);
            // Moving `arg` out of the capture is why the lambda is mutable, and why it is good for
            // one run only.
            list->Add(BoundAction{targetObject, typeName, opName, std::move(arg),
                                  targetObject->Serial()});
            return true;
        });
    }
    return true;
}

}  // namespace engine
