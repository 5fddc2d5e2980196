// Scene files, templates and the build list under an assets folder:
//
//   assets/build.json              {"scenes": ["Start", "Level1", null, ..., "MainScene"]}
//   assets/scenes/<Name>.json      {"objects": [...], "solution": [...], "difficulty": 3}
//   assets/templates/<Name>.json   {"object": {...}}
//
// The build list gives the build order; a null keeps the place of a scene not built yet.
//
// An object: {"name", "tag", "active", "position", "rotation" (degrees), "scale", "components":
// [{"type": "SpriteRenderer", <fields>}], "children": [...]}; only "name" is required. In place of
// an object, {"template": "LevelChrome", "name", "tag", "active", "position", "rotation", "scale",
// "components", "children"} builds a copy of the template's object there: the given placement keys
// override the template's own, and the given components and children are added after its own.
// Inside a template, relative paths start from the copy's objects; absolute ones from the scene
// root.
//
// Loading is strict and stops at the first error, one line naming the file, the object path and the
// field:  assets/scenes/Level3.json: /Board/Dot2: Dot.dots[1]: no object at "../Dot9"
// Nothing here throws or crashes on any input: files over 4 MiB or nested deeper than 64 levels
// are refused, malformed JSON reports its line and column, and a scene or template that would
// build more than kMaxBuiltObjects objects or kMaxBuiltBytes of template text (templates included
// again and again fan out) is refused before anything is built, in one line naming the file.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world.h"

namespace engine {

class LoadContext;

inline constexpr size_t kMaxSceneFileBytes = 4 * 1024 * 1024;
inline constexpr int kMaxJsonDepth = 64;
inline constexpr int kMaxTemplateNesting = 8;  // templates including templates
// What one scene load may build, templates included. A shipped scene builds a few hundred objects
// from a few hundred kilobytes; the bounds leave room for stress scenes of 100,000 objects.
inline constexpr size_t kMaxBuiltObjects = 250'000;
inline constexpr size_t kMaxBuiltBytes = 64 * 1024 * 1024;

// Parses the JSON of a scene-side file, refusing over-size or over-deep text and repeated keys;
// `file` names it in the error.
bool ParseJsonText(std::string_view text, const std::string& file, nlohmann::json& out,
                   std::string& error);
// Reads a file of at most kMaxSceneFileBytes; the path names it in the error.
bool ReadTextFile(const std::string& path, std::string& text, std::string& error);

// The build list: scene names in build order, each once; index 0 is the start-up scene. A gap
// (null in the file) is an empty name: no scene has that index until one is built there.
bool ParseBuildList(std::string_view text, const std::string& file,
                    std::vector<std::string>& scenes, std::string& error);
bool LoadBuildList(const std::string& assetRoot, std::vector<std::string>& scenes,
                   std::string& error);

// What a level file carries for tools and tests; the game ignores it.
struct SceneExtras {
    std::vector<std::string> solution;  // play-script lines that solve the level from its start
    int difficulty = 0;                 // 1 to 10; 0 when the file gives none
};

class SceneFileProvider : public SceneProvider {
public:
    explicit SceneFileProvider(std::string assetRoot = "assets");
    ~SceneFileProvider() override;
    const std::string& Root() const { return root_; }

    // Text held in memory stands in for the file of that name (tests and tools).
    void SetSceneText(const std::string& name, std::string json);
    void SetTemplateText(const std::string& name, std::string json);
    void SetBuildListText(std::string json);
    // Forgets parsed templates, so edited files are read again.
    void ClearCache();

    // Files as named in messages: "<root>/scenes/Level3.json".
    std::string SceneFile(const std::string& name) const;
    std::string TemplateFile(const std::string& name) const;

    bool BuildScene(World& world, const std::string& name, std::string& error) override;
    Object* BuildTemplate(World& world, const std::string& name, Object* parent,
                          std::string& error) override;

    bool BuildList(std::vector<std::string>& scenes, std::string& error) const;
    // A scene's solution lines and difficulty, checked in shape.
    bool ReadExtras(const std::string& name, SceneExtras& extras, std::string& error) const;
    std::vector<std::string> Solution(const std::string& name) const;
    // The bytes of a scene's text, read from neither disk nor cache (0 when there is none): the
    // cheap measure of how long a scene takes to build and play that a check orders its work by.
    size_t SceneBytes(const std::string& name) const;
    // Empty when the template exists and its file is well formed; else the reason.
    std::string CheckTemplate(const std::string& name);

    // Builds every scene of the build list and every template file, discarding what was built,
    // and returns every error (none: all load). Templates are checked on their own, except paths
    // that leave the copy, which each including scene checks. Every picture a scene names must
    // exist too (in play a missing picture only draws nothing).
    std::vector<std::string> CheckAll(World& world);

private:
    struct Builder;
    // The parsed scene file ({"objects": [...]} and its extras checked); shared, never edited.
    std::shared_ptr<const nlohmann::json> LoadScene(const std::string& name,
                                                    std::string& error) const;
    // A file parsed, from memory text when set, else from disk through the process-wide cache.
    std::shared_ptr<const nlohmann::json> Parsed(const std::map<std::string, std::string>& memory,
                                                 const std::string& name, const std::string& file,
                                                 std::string& error) const;
    // The parsed template file ({"object": {...}} checked), parsed once and kept.
    std::shared_ptr<const nlohmann::json> TemplateJson(const std::string& name, std::string& error);
    bool BuildSceneRoots(World& world, const std::string& name, std::vector<Object*>& roots,
                         std::string& error);
    Object* BuildTemplateCopy(World& world, const std::string& name, Object* parent,
                              bool standalone, std::string& error);
    std::vector<std::string> TemplateNames() const;
    // What building an entry (an object or a template include) makes: objects, and the bytes of
    // template text it copies. Each template is costed once; the sums stop growing past the
    // bounds, so a fan-out costs as much as its files, not as what it would build. The build
    // counts the same as it goes, so that what the costing could not see (a template that
    // includes itself) stops at the same bounds.
    struct Cost {
        size_t objects = 0, bytes = 0;
        Cost& operator+=(const Cost& c);
    };
    Cost EntryCost(const nlohmann::json& entry);
    Cost TemplateCost(const std::string& name);
    // Empty when `cost` is within the bounds; else the refusal naming `file`.
    static std::string CheckCost(const Cost& cost, const std::string& file);
    // While CheckAll runs, the pictures that scenes name must exist.
    void SetChecks(LoadContext& ctx, World& world);

    std::string root_;
    bool checking_ = false;
    std::map<std::string, std::string> sceneTexts_, templateTexts_;
    std::string buildListText_;
    bool haveBuildListText_ = false;
    struct CachedTemplate {
        std::shared_ptr<const nlohmann::json> json;
        std::string error;
        size_t bytes = 0;  // the object's text, as a copy costs it
        std::optional<Cost> cost;
        bool costing = false;  // being costed: an include of itself, which the build refuses
    };
    std::map<std::string, CachedTemplate> templates_;
};

}  // namespace engine
