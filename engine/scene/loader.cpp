/*
 * Turns scene and template JSON into objects in a World, and reads the build list and a scene's
 * solution and difficulty. Text is parsed under size and depth limits; parsed files are shared
 * across the process by file version, while each provider keeps its own map of templates with
 * their errors, sizes and costs. A build is costed first, then walked by Builder: Entry hands an
 * entry to Build or Include, and the children of both come back to Entry. One LoadContext carries
 * the current file, note and object for error messages, and deferred work is resolved once the
 * objects stand.
 */
#include "engine/scene/loader.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "engine/file_cache.h"
#include "engine/resources.h"
#include "engine/scene/fields.h"
#include "engine/scene/names.h"
#include "engine/scene/plain_json.h"
#include "engine/scene/registry.h"

namespace engine {

using nlohmann::json;

namespace {

// "line 3, column 7" of a byte offset (1-based, columns in bytes).
std::string LineColumn(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The nesting depth is checked on the raw text so that no parser or walker ever recurses deeper.
bool CheckDepth(std::string_view text, size_t& where) {
    // Only brackets outside strings count, so a name such as "[[[" adds no depth. Whether the
    // brackets match is left to the parser; this pass looks only for the first one that opens a
    // level too many, and leaves its offset in `where`.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the character after a backslash, so that an escaped quote does not end the
            // string early and expose brackets inside it to the count.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                where = i;
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// Where the parser stopped, for errors whose message carries no place (an overflowing number).
class ErrorPlace final : public nlohmann::json_sax<json> {
public:
    // Stays empty when the parse ends without an error, and the caller then adds no place to its
    // message.
    std::optional<size_t> offset;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception&) override {
        // The parser reports the position after the token it stopped at, so the token's length is
        // taken off: stopped at 6 with the token 1e400, the offset is 1. A token text longer than
        // the position would wrap the unsigned difference, hence the 0.
        offset = position >= token.size() ? position - token.size() : 0;  // the token's start
        return false;
    }
};

// Builds the document as the plain parser does and stops at the first key repeated in one object:
// a key goes into its object at once, so a repeat is the place already taken there (no set of
// keys beside the document, nothing allocated but the document itself).
class RefuseRepeatedKeys {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    // Both references are written to during the parse, so the document and the string must outlive
    // the builder. The document is filled in place, and after a parse that stopped early it holds
    // whatever was read up to there.
    RefuseRepeatedKeys(json& out, std::string& repeated) : root_(out), repeated_(repeated) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool v) { return Put(v); }
    bool number_integer(number_integer_t v) { return Put(v); }
    bool number_unsigned(number_unsigned_t v) { return Put(v); }
    bool number_float(number_float_t v, const string_t&) { return Put(v); }
    bool string(string_t& v) { return Put(std::move(v)); }
    bool binary(binary_t& v) { return Put(json::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(json::value_t::object); }
    bool key(string_t& k) {
        // The key is moved in only when it is new, so a repeated one is still there to report.
        auto [at, added] = open_.back()->get_ref<json::object_t&>().try_emplace(std::move(k));
        if (!added) {
            repeated_ = k;
            return false;  // stops the parse; the caller reports the key
        }
        // The value has not been read yet, so the key stands with a null until the next Place
        // fills it. Pointers into the object's map stay good while further keys are added, which
        // is what lets slot_ be kept between two calls.
        slot_ = &at->second;
        return true;
    }
    bool end_object() {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return Open(json::value_t::array); }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        // The exception leaves sax_parse and is turned into a message by the catch in
        // ParseJsonText, so a fault in the syntax does not come back as a plain false.
        throw e;  // as the plain parser does
    }

private:
    // Where the next value goes: the root, the end of the open array, or the key just read.
    json* Place(json value) {
        // No container is open only for the document's first value, which therefore becomes the
        // root. If that value is a container, Open pushes the root's address and the values after
        // it land inside.
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        json& top = *open_.back();
        if (top.is_array()) {
            auto& items = top.get_ref<json::array_t&>();
            // Growing the array may move its items, which is harmless here: while this array is
            // the innermost open one, none of its items is open, so open_ holds no pointer to
            // them.
            items.push_back(std::move(value));
            return &items.back();
        }
        *slot_ = std::move(value);
        return slot_;
    }
    bool Put(json value) {
        Place(std::move(value));
        return true;
    }
    // The open container's address stays put: only the innermost open one grows.
    bool Open(json::value_t type) {
        // Place puts the empty container where it belongs first, and its address is pushed
        // afterwards, so later values are written straight into the document and closing it is no
        // more than a pop.
        open_.push_back(Place(json(type)));
        return true;
    }

    json& root_;
    std::string& repeated_;
    std::vector<json*> open_;
    // Meaningful only between a key and its value. A nested object overwrites it with its own
    // keys, but the outer object reads its next key, and so sets it again, before its next value.
    json* slot_ = nullptr;
};

// The length of a value's compact text, as a copy of it costs (escapes counted as the characters
// they stand for), without writing the text out: a level load costs each of its templates.
size_t TextSize(const json& j) {
    // Room enough for a 64-bit integer with its sign (20 characters) and for the shortest exact
    // form of a double (24 at the longest), so the end pointer from to_chars can be used without
    // looking at its error code.
    char digits[32];
    switch (j.type()) {
        case json::value_t::object: {
            // The commas are one fewer than the entries, and the empty case is apart because
            // size() - 1 would wrap. Traced for {"a":[1,true]}: the array is 2 + 1 + 1 + 4 = 8,
            // the object 2 + (1 + 3 + 8) = 14.
            size_t n = 2 + (j.empty() ? 0 : j.size() - 1);  // braces and commas
            for (auto& [key, value] : j.get_ref<const json::object_t&>())
                n += key.size() + 3 + TextSize(value);  // quotes and colon
            return n;
        }
        case json::value_t::array: {
            size_t n = 2 + (j.empty() ? 0 : j.size() - 1);
            for (const json& v : j) n += TextSize(v);
            return n;
        }
        case json::value_t::string:
            return j.get_ref<const std::string&>().size() + 2;
        case json::value_t::boolean:
            return j.get<bool>() ? 4 : 5;
        case json::value_t::number_integer:
            return static_cast<size_t>(
                std::to_chars(digits, digits + sizeof digits, j.get<int64_t>()).ptr - digits);
        case json::value_t::number_unsigned:
            return static_cast<size_t>(
                std::to_chars(digits, digits + sizeof digits, j.get<uint64_t>()).ptr - digits);
        case json::value_t::number_float:
#ifdef __EMSCRIPTEN__
            // The web toolchain's library has no floating-point to_chars.
            return j.dump().size();
#else
            return static_cast<size_t>(
                std::to_chars(digits, digits + sizeof digits, j.get<double>()).ptr - digits);
#endif
        default:
            return 4;  // null
    }
}

// A template's text size, reckoned once a process for a file (each level's load costs the chrome).
size_t TemplateBytes(const json& doc, const std::string* file) {
    // A null `file` means the text was set in memory: it has no version to be kept under, so its
    // size is reckoned afresh. The same happens for a file whose version cannot be had.
    std::optional<FileVersion> key = file ? VersionOf(*file) : std::nullopt;
    if (!key) return TextSize(doc["object"]);
    auto& sizes = FileCache<size_t>::Process();
    if (auto kept = sizes.Find(*key)) return *kept;
    // Only the value of "object" is measured, since that is what an include copies. The caller
    // must have checked that the key is there, because [] on a const document does not add a
    // missing one.
    auto bytes = std::make_shared<const size_t>(TextSize(doc["object"]));
    sizes.Put(*key, bytes);
    return *bytes;
}

std::string Join(const std::vector<std::string>& parts, const char* sep) {
    std::string s;
    for (auto& p : parts) s += (s.empty() ? "" : sep) + p;
    return s;
}

// Every object of every scene is checked: the names are views (their lengths known), the keys
// read from the object's own map.
bool CheckKeys(const json& j, std::initializer_list<std::string_view> allowed, const char* what,
               LoadContext& ctx) {
    // The value must be an object already, or get_ref throws; Build and Include both come here
    // after that check. The map is sorted, so with several unknown keys the alphabetically first
    // is reported, not the first in the text.
    for (const auto& [key, value] : j.get_ref<const json::object_t&>()) {
        if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
        std::string list;
        for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
        return ctx.Fail("unknown key \"" + key + "\" in " + what + " (" + list + ")");
    }
    return true;
}

}  // namespace

// ---- Files ----

bool ParseJsonText(std::string_view text, const std::string& file, json& out, std::string& error) {
    // Refused before any reader sees the text. Files were measured before they were read, but a
    // text set in memory meets the limit here for the first time.
    if (text.size() > kMaxSceneFileBytes) {
        error = file + ": " + std::to_string(text.size()) + " bytes is over the 4 MiB limit";
        return false;
    }
    // The tools' own files take the quick reader; what it leaves, the full parser reads and names
    // the fault in.
    if (ReadPlainJson(text, kMaxJsonDepth, out)) return true;
    // The quick reader may have left part of a document behind, so the full parser starts from an
    // empty one. A false from the quick reader is not an error in itself: the text may still prove
    // good below.
    out = json();
    size_t where = 0;
    // Has to come before sax_parse and the builder, which then see only text whose nesting is
    // within the limit.
    if (!CheckDepth(text, where)) {
        error = file + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at " +
                LineColumn(text, where);
        return false;
    }
    // Repeated keys: the parser would keep the last silently, hiding an edit that does nothing.
    // Each open object keeps the set of its keys, so the check is linear in the text.
    std::string repeated;
    RefuseRepeatedKeys builder(out, repeated);
    try {
        json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 2, column 14: ..." without the tag;
        // an overflowing number ("1e400") is refused the same way.
        std::string what = e.what();
        // The search runs backwards from the first space, so only the "] " that closes the tag can
        // match, and a bracket later in the message is left alone. The text kept begins two
        // characters on, after the bracket and the space.
        size_t cut = what.rfind("] ", what.find(' '));
        error = file + ": " +
                (what.rfind("[json.", 0) == 0 && cut != std::string::npos ? what.substr(cut + 2)
                                                                          : what);
        // A message without a place is completed by a second parse with ErrorPlace, whose
        // parse_error returns false where the builder throws, so the parse just ends with the
        // offset noted. The cost falls only on files that have failed already.
        if (error.find(" line ") == std::string::npos) {
            ErrorPlace place;
            json::sax_parse(text.begin(), text.end(), &place, json::input_format_t::json, false);
            if (place.offset) error += " at " + LineColumn(text, *place.offset);
        }
        return false;
    }
    if (!repeated.empty()) {
        error = file + ": the key \"" + repeated + "\" appears twice in one object";
        return false;
    }
    return true;
}

bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    // Asked before `ec` is looked at, because a missing file may set `ec` too and would then be
    // reported as unreadable rather than absent.
    if (status.type() == fs::file_type::not_found) {
        error = path + ": no such file";
        return false;
    }
    if (ec) {  // a link loop, a folder that cannot be entered, ...
        error = path + ": cannot read: " + ec.message();
        return false;
    }
    if (status.type() != fs::file_type::regular) {
        error = path + (status.type() == fs::file_type::directory ? ": is a folder, not a file"
                                                                  : ": not a regular file");
        return false;
    }
    auto size = fs::file_size(path, ec);
    if (ec) {
        error = path + ": cannot read: " + ec.message();
        return false;
    }
    // Checked before the buffer is made, so an oversized file costs neither the memory nor the
    // read.
    if (size > kMaxSceneFileBytes) {
        error = path + ": " + std::to_string(size) + " bytes is over the 4 MiB limit";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    // The buffer takes the size measured above. An empty file passes with an empty text, and it is
    // for the parser to refuse it.
    text.assign(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short count means the file shrank after it was measured, and a byte still waiting means it
    // grew: measured at 100 bytes and now 120, the read gets its 100 and peek finds one more. Half
    // of an old and half of a new text must not reach the parser.
    if (static_cast<size_t>(in.gcount()) != text.size() ||
        in.peek() != std::char_traits<char>::eof()) {
        error = path + ": the file changed while it was read";
        return false;
    }
    return true;
}

bool ParseBuildList(std::string_view text, const std::string& file,
                    std::vector<std::string>& scenes, std::string& error) {
    // The result has one entry for each place in the array, with an empty string for a gap:
    // ["menu", null, "end"] gives "menu", "", "end". Callers must skip the empty names, as
    // CheckAll does. On failure the list is left empty, never half filled.
    scenes.clear();
    json doc;
    if (!ParseJsonText(text, file, doc, error)) return false;
    auto fail = [&](const std::string& m) {
        error = file + ": " + m;
        scenes.clear();
        return false;
    };
    if (!doc.is_object()) return fail("expected {\"scenes\": [...]}, got " + DescribeJson(doc));
    for (auto& [key, value] : doc.items())
        if (key != "scenes") return fail("unknown key \"" + key + "\" (scenes)");
    auto it = doc.find("scenes");
    if (it == doc.end()) return fail("missing \"scenes\"");
    if (!it->is_array())
        return fail("scenes: expected an array of names, got " + DescribeJson(*it));
    if (it->empty()) return fail("scenes: the list is empty (index 0 is the start-up scene)");
    std::set<std::string> seen;
    for (size_t i = 0; i < it->size(); ++i) {
        const json& n = (*it)[i];
        std::string at = "scenes[" + std::to_string(i) + "]: ";
        if (n.is_null()) {
            // A place kept for a scene not built yet, so that later scenes keep their index.
            if (i == 0) return fail(at + "the start-up scene cannot be a gap");
            scenes.emplace_back();
            continue;
        }
        if (!n.is_string())
            return fail(at + "expected a scene name or null, got " + DescribeJson(n));
        const auto& name = n.get_ref<const std::string&>();
        // The name becomes part of a path under the scenes folder, so it is checked before anyone
        // can build a file name from it.
        if (!IsSafeAssetName(name)) return fail(at + "bad scene name " + DescribeJson(n));
        // Gaps have gone round this test by now, so a list may hold several nulls while a real
        // name may stand only once.
        if (!seen.insert(name).second) return fail(at + "\"" + name + "\" is listed twice");
        scenes.push_back(name);
    }
    return true;
}

bool LoadBuildList(const std::string& assetRoot, std::vector<std::string>& scenes,
                   std::string& error) {
    std::string file = assetRoot + "/build.json", text;
    scenes.clear();
    // Every session of a process reads it (a hundred solution replays): checked once a version.
    std::optional<FileVersion> key = VersionOf(file);
    auto& lists = FileCache<std::vector<std::string>>::Process();
    if (key)
        if (auto kept = lists.Find(*key)) {
            scenes = *kept;
            return true;
        }
    if (!ReadTextFile(file, text, error) || !ParseBuildList(text, file, scenes, error))
        return false;
    // Only a list that passed every check is kept. A failing file is read again on the next call
    // and reports its error afresh.
    if (key) lists.Put(*key, std::make_shared<const std::vector<std::string>>(scenes));
    return true;
}

// A frame with nothing running (no scene is loaded while checking) ends what was destroyed and
// frees it, so that a check holds one scene at a time.
static void FreeDestroyed(World& world) { world.Step(0); }

// ---- Building ----

struct SceneFileProvider::Builder {
    // Both callers fill the builder by position in a braced list, so the order of these fields is
    // part of their code: a field added in the middle shifts every value after it. The references
    // are to things that must outlive the builder, which lives for one build.
    SceneFileProvider& provider;
    World& world;
    LoadContext& ctx;
    std::vector<Object*>* sceneRoots;  // null: not a scene build
    bool standalone = false;           // a template checked on its own
    // The templates being expanded at this moment, outermost first. BuildTemplateCopy starts it
    // with its own template's name, so an include of that one is caught as well.
    std::vector<std::string> includes;
    // The outermost objects built (children of `topParent`), for discarding a failed build.
    Object* topParent = nullptr;
    std::vector<Object*>* tops = nullptr;
    // What the load has built so far: the costing before the build refuses an honest fan-out at
    // no cost, and these stop any build it misjudged (a template that includes itself) at the
    // same bounds.
    std::string topFile;
    Cost made;

    // Returns true when the build must stop, with the failure already recorded. It is called
    // before the object is made or the template copied, so what would cross the bound is never
    // built.
    bool Refuse(const Cost& add) {
        made += add;
        std::string why = CheckCost(made, topFile);
        if (why.empty()) return false;
        // The bound is on the whole load and not on the object that happened to cross it, so the
        // context is turned back to the top file with no note and no object before the failure is
        // recorded.
        ctx.SetFile(topFile);
        ctx.SetNote("");
        ctx.SetObject(nullptr, "");
        // CheckCost begins its message with the file and ": ", and this takes exactly that off
        // again. The two must change together: for "a.json" the cut is 6 + 2 characters.
        ctx.Fail(why.substr(topFile.size() + 2));  // the file is the context's
        return true;
    }

    Object* Entry(const json& j, Object* parent, const std::string& parentPath,
                  const std::string& where) {
        // The presence of "template" alone decides, whatever its value, so a malformed one is
        // reported by Include. An entry that is no object goes on to Build, which reports it.
        if (j.is_object() && j.contains("template")) return Include(j, parent, parentPath, where);
        return Build(j, parent, parentPath, nullptr, where);
    }

    bool ReadName(const json& name, const std::string& where, std::string& out) {
        // Until the name is known there is no path to show, so errors about it are placed by
        // position, such as "objects[2]" or "/Level/children[0]".
        ctx.SetObject(nullptr, where);
        auto scope = ctx.Field("name");
        if (!name.is_string()) return ctx.Fail("expected a name, got " + DescribeJson(name));
        out = name.get<std::string>();
        if (out.empty()) return ctx.Fail("empty name");
        // Paths split on "/", and "." and ".." are steps: an object so named could not be found.
        if (out.find('/') != std::string::npos || out == "." || out == "..")
            return ctx.Fail("a name may not contain \"/\" or be \".\" or \"..\": " +
                            DescribeJson(name));
        return true;
    }

    // The transform and flags shared by objects and template includes.
    bool Placement(const json& j, Object* o) {
        // For an include this runs twice on the same object, first with the template's own keys
        // and then with the including entry's. Only keys that are present are applied, so one the
        // entry leaves out keeps the template's value.
        if (auto it = j.find("tag"); it != j.end()) {
            auto scope = ctx.Field("tag");
            std::string tag;
            if (!FieldCodec<std::string>::Read(*it, tag, ctx)) return false;
            o->SetTag(std::move(tag));
        }
        if (auto it = j.find("active"); it != j.end()) {
            auto scope = ctx.Field("active");
            bool active = true;
            if (!FieldCodec<bool>::Read(*it, active, ctx)) return false;
            o->SetActive(active);
        }
        if (auto it = j.find("position"); it != j.end()) {
            auto scope = ctx.Field("position");
            // Starts from the object's present position and not from zero, so anything the codec
            // leaves untouched keeps its value. Scale below does the same.
            Vec3 p = o->LocalPosition();
            if (!FieldCodec<Vec3>::Read(*it, p, ctx)) return false;
            o->SetLocalPosition(p);
        }
        if (auto it = j.find("rotation"); it != j.end()) {
            auto scope = ctx.Field("rotation");
            float r = 0;
            if (!FieldCodec<float>::Read(*it, r, ctx)) return false;
            o->SetLocalRotation(r);
        }
        if (auto it = j.find("scale"); it != j.end()) {
            auto scope = ctx.Field("scale");
            Vec3 s = o->LocalScale();
            if (!FieldCodec<Vec3>::Read(*it, s, ctx)) return false;
            o->SetLocalScale(s);
        }
        return true;
    }

    bool Components(const json& list, Object* o) {
        if (!list.is_array()) {
            auto scope = ctx.Field("components");
            return ctx.Fail("expected an array, got " + DescribeJson(list));
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const json& c = list[i];
            const ComponentInfo* info = nullptr;
            {
                // The scope ends with this block, so "components[i]" names only faults of the
                // entry itself. Once the type is known, errors are named by type and field
                // instead.
                auto scope = ctx.Field("components", i);
                if (!c.is_object())
                    return ctx.Fail("expected {\"type\": ..., fields}, got " + DescribeJson(c));
                auto type = c.find("type");
                if (type == c.end()) return ctx.Fail("missing \"type\"");
                auto typeScope = ctx.Field(".type");
                if (!type->is_string())
                    return ctx.Fail("expected a component type name, got " + DescribeJson(*type));
                const auto& typeName = type->get_ref<const std::string&>();
                info = ctx.registry().Find(typeName);
                if (!info) return ctx.Fail("unknown component type \"" + typeName + "\"");
            }
            // The component joins the object before its fields are read, so a reader meets one
            // that already has its owner. Each entry adds a new component: an include that lists a
            // type its template has too gets a second one, not a changed first.
            Component* made = o->AddComponent(info->make());
            // Runs in the sorted order of the keys, not in the order of the text, so a field's
            // reader must not count on another field having been read before it.
            for (auto& [key, value] : c.items()) {
                if (key == "type") continue;
                const FieldInfo* field = info->FindField(key);
                if (!field) {
                    std::vector<std::string> names;
                    for (auto& f : info->fields) names.push_back(f.name);
                    auto scope = ctx.Field(info->name);
                    return ctx.Fail("unknown field \"" + key + "\"" +
                                    (names.empty() ? std::string(" (it has none)")
                                                   : " (fields: " + Join(names, ", ") + ")"));
                }
                // Named "Type.field", as the component's own code names it.
                auto scope = ctx.Field(info->name, key);
                // What is passed is a Component* turned into void*, the same convention HeldValue
                // uses. A pointer to the derived type turned into void* could hold another
                // address, and casting it back through Component* would then go wrong.
                if (!field->read(static_cast<void*>(made), value, ctx)) return false;
            }
        }
        return true;
    }

    // An object's components, then its children.
    bool Contents(const json& j, Object* o, const std::string& path) {
        // Components come before children, so an object is complete in itself by the time anything
        // below it is built.
        if (auto it = j.find("components"); it != j.end())
            if (!Components(*it, o)) return false;
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) {
                ctx.SetObject(o, path);
                auto scope = ctx.Field("children");
                return ctx.Fail("expected an array, got " + DescribeJson(*it));
            }
            for (size_t i = 0; i < it->size(); ++i) {
                // Used only while the child has no usable name. Once it has one, its path is made
                // from `path`, so names and not indices appear in later messages.
                std::string childWhere = path + "/children[" + std::to_string(i) + "]";
                if (!Entry((*it)[i], o, path, childWhere)) return false;
            }
        }
        return true;
    }

    // `nameOverride` is the name from an include and wins over the template's own, which then need
    // not exist. A null return always comes with a failure recorded in the context; objects made
    // before it stay in the world for the caller to destroy.
    Object* Build(const json& j, Object* parent, const std::string& parentPath,
                  const json* nameOverride, const std::string& where) {
        if (!j.is_object()) {
            ctx.SetObject(nullptr, where);
            ctx.Fail("expected an object, got " + DescribeJson(j));
            return nullptr;
        }
        std::string name;
        const json* nameJson = nameOverride;
        if (!nameJson) {
            auto it = j.find("name");
            if (it == j.end()) {
                ctx.SetObject(nullptr, where);
                ctx.Fail("missing \"name\"");
                return nullptr;
            }
            nameJson = &*it;
        }
        if (!ReadName(*nameJson, where, name)) return nullptr;
        // A root has an empty parent path, so "Door" becomes "/Door", and under "/Level" it
        // becomes "/Level/Door".
        std::string path = parentPath + "/" + name;
        ctx.SetObject(nullptr, path);
        if (!CheckKeys(j,
                       {"name", "tag", "active", "position", "rotation", "scale", "components",
                        "children"},
                       "an object", ctx))
            return nullptr;

        if (Refuse({1, 0})) return nullptr;
        Object* o = world.NewObject(name, parent);
        // Noted as soon as the object exists, before placement or contents can fail, so that a
        // failed build can still be cleared away. Descendants are left out because they hang below
        // an object already noted.
        if (tops && parent == topParent) tops->push_back(o);
        if (!parent && sceneRoots) sceneRoots->push_back(o);
        if (!parent && standalone) ctx.CheckOutsideOf(o);
        ctx.SetObject(o, path);
        if (!Placement(j, o)) return nullptr;
        if (!Contents(j, o, path)) return nullptr;
        return o;
    }

    Object* Include(const json& j, Object* parent, const std::string& parentPath,
                    const std::string& where) {
        const json* nameOverride = nullptr;
        if (auto it = j.find("name"); it != j.end()) nameOverride = &*it;
        std::string shownPath = where;
        if (nameOverride && nameOverride->is_string())
            shownPath = parentPath + "/" + nameOverride->get<std::string>();
        ctx.SetObject(nullptr, shownPath);
        if (!CheckKeys(j,
                       {"template", "name", "tag", "active", "position", "rotation", "scale",
                        "components", "children"},
                       "a template include", ctx))
            return nullptr;
        std::string tmpl;
        {
            auto scope = ctx.Field("template");
            const json& t = j["template"];
            if (!t.is_string()) {
                ctx.Fail("expected a template name, got " + DescribeJson(t));
                return nullptr;
            }
            tmpl = t.get<std::string>();
            if (!IsSafeAssetName(tmpl)) {
                ctx.Fail("bad template name " + DescribeJson(t));
                return nullptr;
            }
            // Only the chain now open counts: with a and b open, an include of a is refused as "a
            // > b > a", while two includes of the same template side by side are fine.
            if (std::find(includes.begin(), includes.end(), tmpl) != includes.end()) {
                ctx.Fail("template \"" + tmpl + "\" includes itself (" + Join(includes, " > ") +
                         " > " + tmpl + ")");
                return nullptr;
            }
            if (static_cast<int>(includes.size()) >= kMaxTemplateNesting) {
                ctx.Fail("templates nested deeper than " + std::to_string(kMaxTemplateNesting));
                return nullptr;
            }
        }
        std::string why;
        // This shared pointer keeps the document alive while Build walks it, whatever happens
        // meanwhile to the provider's own map of templates.
        auto doc = provider.TemplateJson(tmpl, why);
        if (!doc) {
            auto scope = ctx.Field("template");
            ctx.Fail(why);
            return nullptr;
        }
        // Must follow TemplateJson, which has made the map's entry and set its size. Each include
        // is charged again, because each one copies the template anew.
        if (Refuse({0, provider.templates_[tmpl].bytes})) return nullptr;
        std::string file = ctx.File(), note = ctx.Note();
        ctx.SetFile(provider.TemplateFile(tmpl));
        // The note is set only by the outermost include: when a scene includes a and a includes b,
        // a fault in b is shown in b's file as included by the scene.
        if (note.empty()) ctx.SetNote("included by " + file);
        includes.push_back(tmpl);
        // Build is called directly and not through Entry, so a template's top object cannot itself
        // be an include: a "template" key there is refused as unknown. Further down, its children
        // may include others.
        Object* o = Build((*doc)["object"], parent, parentPath, nameOverride, where);
        includes.pop_back();
        ctx.SetFile(file);
        ctx.SetNote(note);
        if (!o) return nullptr;
        // The include's own keys override the template's placement, and its components and
        // children join the copy's own; all are named in the including file.
        std::string path = parentPath + "/" + o->Name();
        // Build left the context at the last object it made inside the template, so it is pointed
        // back at the copy before the include's own keys are read. The path uses the name the copy
        // really got.
        ctx.SetObject(o, path);
        if (!Placement(j, o) || !Contents(j, o, path)) return nullptr;
        return o;
    }
};

SceneFileProvider::SceneFileProvider(std::string assetRoot) : root_(std::move(assetRoot)) {}
SceneFileProvider::~SceneFileProvider() = default;

void SceneFileProvider::SetSceneText(const std::string& name, std::string json) {
    sceneTexts_[name] = std::move(json);
}

// Drops whatever was kept for this name, a remembered error included, so the next TemplateJson
// reads the new text. Scenes need no such step, because their text is looked up on every load.
void SceneFileProvider::SetTemplateText(const std::string& name, std::string json) {
    templateTexts_[name] = std::move(json);
    templates_.erase(name);
}

void SceneFileProvider::SetBuildListText(std::string json) {
    buildListText_ = std::move(json);
    // A flag of its own, so that an empty text still counts as set and is not taken for a wish to
    // read the file.
    haveBuildListText_ = true;
}

// Empties only this provider's map. Texts set in memory stay, and the process-wide cache still
// answers for files whose version is unchanged.
void SceneFileProvider::ClearCache() { templates_.clear(); }

std::string SceneFileProvider::SceneFile(const std::string& name) const {
    return root_ + "/scenes/" + name + ".json";
}

std::string SceneFileProvider::TemplateFile(const std::string& name) const {
    return root_ + "/templates/" + name + ".json";
}

// A text set in memory wins over the file on disk and is parsed on every call, though errors still
// name the file it stands for. Documents from disk are shared through the process cache, hence
// const: changing one would change it for every holder. Null means `error` has been set.
std::shared_ptr<const json> SceneFileProvider::Parsed(
    const std::map<std::string, std::string>& memory, const std::string& name,
    const std::string& file, std::string& error) const {
    auto doc = std::make_shared<json>();
    std::string text;
    if (auto it = memory.find(name); it != memory.end())
        return ParseJsonText(it->second, file, *doc, error) ? doc : nullptr;
    std::optional<FileVersion> key = VersionOf(file);
    auto& cache = FileCache<json>::Process();
    if (key)
        if (auto kept = cache.Find(*key)) return kept;
    if (!ReadTextFile(file, text, error) || !ParseJsonText(text, file, *doc, error)) return nullptr;
    if (key) cache.Put(*key, doc);
    return doc;
}

bool SceneFileProvider::BuildList(std::vector<std::string>& scenes, std::string& error) const {
    if (haveBuildListText_)
        return ParseBuildList(buildListText_, root_ + "/build.json", scenes, error);
    return LoadBuildList(root_, scenes, error);
}

// Keeps failures as well as successes: a bad template is remembered as a null document with its
// error, so each further include reports the same without reading again. `error` is overwritten on
// every call, with an empty string on success.
std::shared_ptr<const json> SceneFileProvider::TemplateJson(const std::string& name,
                                                            std::string& error) {
    if (auto it = templates_.find(name); it != templates_.end()) {
        error = it->second.error;
        return it->second.json;
    }
    CachedTemplate entry;
    std::string file = TemplateFile(name);
    std::shared_ptr<const json> doc;
    if (!IsSafeAssetName(name)) {
        entry.error = "bad template name \"" + name + "\"";
    } else if (!templateTexts_.count(name) && !std::filesystem::exists(file)) {
        entry.error = "no template \"" + name + "\" (" + file + ")";
    } else if ((doc = Parsed(templateTexts_, name, file, entry.error))) {
        // "object" has to be the only key and hold an object. Later code relies on this when it
        // reaches for (*doc)["object"] without looking first.
        if (!doc->is_object() || doc->size() != 1 || !doc->contains("object") ||
            !(*doc)["object"].is_object()) {
            entry.error = file + ": expected {\"object\": {...}}";
        } else {
            // Measured before the next line moves the document away.
            entry.bytes = TemplateBytes(*doc, templateTexts_.count(name) ? nullptr : &file);
            entry.json = std::move(doc);
        }
    }
    error = entry.error;
    auto result = entry.json;
    templates_[name] = std::move(entry);
    return result;
}

// Looks only at whether the template can be read and has the right shape. Faults in its objects
// and components come out when it is built.
std::string SceneFileProvider::CheckTemplate(const std::string& name) {
    std::string error;
    return TemplateJson(name, error) ? std::string() : error;
}

// Checks the outer shape of the scene, so that ReadExtras and BuildSceneRoots can take "objects",
// "solution" and "difficulty" without testing their types again. The entries of "objects" are not
// looked into; the build does that.
std::shared_ptr<const json> SceneFileProvider::LoadScene(const std::string& name,
                                                         std::string& error) const {
    std::string file = SceneFile(name);
    if (!IsSafeAssetName(name)) {
        error = "bad scene name \"" + name + "\"";
        return nullptr;
    }
    std::shared_ptr<const json> parsed = Parsed(sceneTexts_, name, file, error);
    if (!parsed) return nullptr;
    const json& doc = *parsed;
    auto fail = [&](const std::string& m) -> std::shared_ptr<const json> {
        error = file + ": " + m;
        return nullptr;
    };
    if (!doc.is_object()) return fail("expected {\"objects\": [...]}, got " + DescribeJson(doc));
    for (auto& [key, value] : doc.items())
        if (key != "objects" && key != "solution" && key != "difficulty")
            return fail("unknown key \"" + key + "\" (objects, solution, difficulty)");
    auto objects = doc.find("objects");
    if (objects == doc.end()) return fail("missing \"objects\"");
    if (!objects->is_array())
        return fail("objects: expected an array, got " + DescribeJson(*objects));
    if (auto s = doc.find("solution"); s != doc.end()) {
        if (!s->is_array())
            return fail("solution: expected an array of play-script lines, got " +
                        DescribeJson(*s));
        for (size_t i = 0; i < s->size(); ++i)
            if (!(*s)[i].is_string())
                return fail("solution[" + std::to_string(i) + "]: expected a line, got " +
                            DescribeJson((*s)[i]));
    }
    if (auto d = doc.find("difficulty"); d != doc.end()) {
        // The parser makes a float of 5.0, so it is refused although its value is whole; only a
        // number written as an integer passes.
        if (!d->is_number_integer() || d->get<int64_t>() < 1 || d->get<int64_t>() > 10 ||
            (d->is_number_unsigned() && d->get<uint64_t>() > 10))
            return fail("difficulty: expected a whole number from 1 to 10, got " +
                        DescribeJson(*d));
    }
    return parsed;
}

bool SceneFileProvider::ReadExtras(const std::string& name, SceneExtras& extras,
                                   std::string& error) const {
    extras = {};
    try {
        auto parsed = LoadScene(name, error);
        if (!parsed) return false;
        const json& doc = *parsed;
        if (auto s = doc.find("solution"); s != doc.end())
            for (auto& line : *s) extras.solution.push_back(line.get<std::string>());
        if (auto d = doc.find("difficulty"); d != doc.end()) extras.difficulty = d->get<int>();
    } catch (const std::exception& e) {
        error = SceneFile(name) + ": " + e.what();
        return false;
    }
    return true;
}

// The error is dropped: a scene that cannot be loaded and one without a solution both give an
// empty list. ReadExtras is the call that tells them apart.
std::vector<std::string> SceneFileProvider::Solution(const std::string& name) const {
    SceneExtras extras;
    std::string error;
    ReadExtras(name, extras, error);
    return extras.solution;
}

size_t SceneFileProvider::SceneBytes(const std::string& name) const {
    if (auto it = sceneTexts_.find(name); it != sceneTexts_.end()) return it->second.size();
    if (!IsSafeAssetName(name)) return 0;
    std::error_code ec;
    auto size = std::filesystem::file_size(SceneFile(name), ec);
    // On failure file_size returns the largest value its type holds, so `ec` has to decide; the
    // caller gets 0 instead.
    return ec ? 0 : static_cast<size_t>(size);
}

SceneFileProvider::Cost& SceneFileProvider::Cost::operator+=(const Cost& c) {
    // Saturating: past the bounds only "too much" matters.
    objects = std::min(objects + c.objects, kMaxBuiltObjects + 1);
    bytes = std::min(bytes + c.bytes, kMaxBuiltBytes + 1);
    return *this;
}

// An include adds no object of its own, since its template's top object is the one built. For an
// object with a plain child and an include of a one-object template of 200 bytes, the cost is 3
// objects and 200 bytes. Components are not counted.
SceneFileProvider::Cost SceneFileProvider::EntryCost(const json& entry) {
    Cost cost;
    if (!entry.is_object()) return cost;  // the build reports it
    if (auto t = entry.find("template"); t != entry.end()) {
        if (t->is_string()) cost += TemplateCost(t->get<std::string>());
    } else {
        cost.objects = 1;
    }
    if (auto children = entry.find("children"); children != entry.end() && children->is_array())
        for (const json& child : *children) {
            cost += EntryCost(child);
            // Past a bound the answer cannot change, so the rest of a huge list is not walked.
            if (cost.objects > kMaxBuiltObjects || cost.bytes > kMaxBuiltBytes) break;
        }
    return cost;
}

SceneFileProvider::Cost SceneFileProvider::TemplateCost(const std::string& name) {
    std::string error;
    // Missing or malformed: the build says which. Counted however deep it nests (the build
    // refuses the depth), so that no cost kept for one include is short for another.
    if (!TemplateJson(name, error)) return {};
    CachedTemplate& t = templates_[name];
    if (t.cost) return *t.cost;
    if (t.costing) return {};  // includes itself: the build refuses it when it gets there
    // Marks the template while its contents are costed, so that an include leading back to it ends
    // the recursion at the test above instead of going on forever.
    t.costing = true;
    std::shared_ptr<const json> doc = t.json;  // kept alive while the map may grow
    // Starts with the template's own text, then adds its objects and whatever it includes, so each
    // include carries the full cost of everything beneath it. The sum is kept, and a template used
    // a hundred times is walked once.
    Cost cost{0, t.bytes};
    cost += EntryCost((*doc)["object"]);
    // Looked up again instead of going through `t`, because costing the templates inside may have
    // added entries to the map.
    CachedTemplate& done = templates_[name];
    done.costing = false;
    done.cost = cost;
    return cost;
}

// An empty string means within the bounds, and a cost exactly at a bound still passes. The shift
// by 20 turns bytes into MiB.
std::string SceneFileProvider::CheckCost(const Cost& cost, const std::string& file) {
    if (cost.objects > kMaxBuiltObjects)
        return file + ": would build more than " + std::to_string(kMaxBuiltObjects) +
               " objects (templates included); refused";
    if (cost.bytes > kMaxBuiltBytes)
        return file + ": would copy more than " + std::to_string(kMaxBuiltBytes >> 20) +
               " MiB of templates; refused";
    return {};
}

// On failure the objects built so far stay in the world and are listed in `roots`, so a caller
// that goes on using the world has to destroy them, as CheckAll does.
bool SceneFileProvider::BuildSceneRoots(World& world, const std::string& name,
                                        std::vector<Object*>& roots, std::string& error) {
    roots.clear();
    try {
        auto doc = LoadScene(name, error);
        if (!doc) return false;
        Cost cost;
        // The whole scene is costed before its first object is made, so a scene refused here
        // leaves the world untouched.
        for (const json& entry : (*doc)["objects"]) cost += EntryCost(entry);
        if (error = CheckCost(cost, SceneFile(name)); !error.empty()) return false;
        LoadContext ctx(world, SceneFile(name));
        // The context gets the address of the list, not a copy, so it sees each root as the
        // builder adds it.
        ctx.SetSceneRoots(&roots);
        SetChecks(ctx, world);
        Builder b{*this, world, ctx, &roots, false, {}, nullptr, nullptr, SceneFile(name), {}};
        const json& objects = (*doc)["objects"];
        for (size_t i = 0; i < objects.size(); ++i)
            if (!b.Entry(objects[i], nullptr, "", "objects[" + std::to_string(i) + "]")) break;
        // Waits until every root is built, so that what was put off can reach objects that stand
        // later in the scene. It can fail too, which is why Failed is asked again after it.
        if (!ctx.Failed()) ctx.ResolveDeferred();
        if (ctx.Failed()) {
            error = ctx.Error();
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        error = SceneFile(name) + ": " + e.what();
    } catch (...) {
        error = SceneFile(name) + ": unexpected failure while building";
    }
    return false;
}

bool SceneFileProvider::BuildScene(World& world, const std::string& name, std::string& error) {
    std::vector<Object*> roots;
    return BuildSceneRoots(world, name, roots, error);
}

Object* SceneFileProvider::BuildTemplateCopy(World& world, const std::string& name, Object* parent,
                                             bool standalone, std::string& error) {
    // Stands outside the try block so that the clean-up at the end can reach it after an exception
    // as well.
    std::vector<Object*> built;
    try {
        auto doc = TemplateJson(name, error);
        if (!doc) return nullptr;
        if (error = CheckCost(TemplateCost(name), TemplateFile(name)); !error.empty())
            return nullptr;
        LoadContext ctx(world, TemplateFile(name));
        SetChecks(ctx, world);
        // The name given as the first open template makes a direct self-include a cycle at once,
        // and `parent` as the top parent makes the copy's own top object the one noted in `built`.
        Builder b{
            *this, world, ctx, nullptr, standalone, {name}, parent, &built, TemplateFile(name), {}};
        std::string parentPath = parent ? parent->Path() : "";
        Object* copy =
            b.Build((*doc)["object"], parent, parentPath, nullptr, parentPath + "/(" + name + ")");
        if (copy && !ctx.Failed()) ctx.ResolveDeferred();
        if (copy && !ctx.Failed()) return copy;
        error = ctx.Error();
    } catch (const std::exception& e) {
        error = TemplateFile(name) + ": " + e.what();
    } catch (...) {
        error = TemplateFile(name) + ": unexpected failure while building";
    }
    // A partly built copy never runs: it is not live, and it goes at the end of the frame.
    for (Object* o : built) world.Destroy(o);
    return nullptr;
}

Object* SceneFileProvider::BuildTemplate(World& world, const std::string& name, Object* parent,
                                         std::string& error) {
    return BuildTemplateCopy(world, name, parent, false, error);
}

// The set joins names from memory and from disk, so a template present in both appears once, and
// the result is sorted. With no templates folder, `ec` ends the loop before it starts and only the
// names in memory remain.
std::vector<std::string> SceneFileProvider::TemplateNames() const {
    std::set<std::string> names;
    for (auto& [name, text] : templateTexts_) names.insert(name);
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(root_ + "/templates", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->path().extension() == ".json") names.insert(it->path().stem().string());
    }
    return {names.begin(), names.end()};
}

// The checks hold this provider and the world by reference, so the context must not outlive
// either. Each returns an empty string for a good name. Pictures are looked for only during
// CheckAll, so an ordinary build does not fail here over a missing one.
void SceneFileProvider::SetChecks(LoadContext& ctx, World& world) {
    ctx.checkTemplate = [this](const std::string& t) { return CheckTemplate(t); };
    if (!checking_) return;
    ctx.checkPicture = [&world](const std::string& picture) -> std::string {
        if (!world.resources().PictureFile(picture).empty()) return {};
        return "no picture \"" + picture + "\" under " + world.resources().Root() + "/art";
    };
}

std::vector<std::string> SceneFileProvider::CheckAll(World& world) {
    checking_ = true;
    // Puts the flag back on every way out, an exception included, so later builds do not go on
    // checking pictures.
    struct EndCheck {
        bool& checking;
        ~EndCheck() { checking = false; }
    } endCheck{checking_};
    std::vector<std::string> errors;
    std::vector<std::string> scenes;
    std::string error;
    // A bad build list leaves `scenes` empty, so the check records the error and still goes on to
    // the templates.
    if (!BuildList(scenes, error)) errors.push_back(error);
    ClearCache();
    for (const std::string& name : scenes) {
        if (name.empty()) continue;  // a gap
        std::vector<Object*> roots;
        if (!BuildSceneRoots(world, name, roots, error)) errors.push_back(error);
        // Done after a failed build as well, since `roots` then holds the part that was built. The
        // list is fresh for each scene, so nothing is destroyed twice.
        for (Object* r : roots) world.Destroy(r);
        FreeDestroyed(world);
    }
    // Covers templates that no listed scene includes, and builds each without a parent. A failed
    // copy has already been marked for destruction by BuildTemplateCopy, so the frame step below
    // is needed on both branches.
    for (const std::string& name : TemplateNames()) {
        Object* o = BuildTemplateCopy(world, name, nullptr, true, error);
        if (o)
            world.Destroy(o);
        else
            errors.push_back(error);
        FreeDestroyed(world);
    }
    return errors;
}

}  // namespace engine
