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
// are refused, malformed JSON reports its line and column.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world.h"

namespace engine {

class LoadContext;

inline constexpr size_t kMaxSceneFileBytes = 4 * 1024 * 1024;
inline constexpr int kMaxJsonDepth = 64;
inline constexpr int kMaxTemplateNesting = 8;  // templates including templates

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
    };
    std::map<std::string, CachedTemplate> templates_;
};

}  // namespace engine
