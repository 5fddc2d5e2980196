// Scenes and templates built by code, for engine tests that need no scene files.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/world.h"

namespace enginetest {

// Looks up scenes and templates by name in two public maps that the test fills. The lookup happens
// at each build, so an entry must be there before the world asks for it, and replacing one affects
// later builds only.
class CodeScenes : public engine::SceneProvider {
public:
    using Builder = std::function<engine::Object*(engine::World&, engine::Object* parent)>;
    std::map<std::string, std::function<void(engine::World&)>> scenes;
    std::map<std::string, Builder> templates;

    bool BuildScene(engine::World& world, const std::string& name, std::string& error) override {
        auto it = scenes.find(name);
        // An unknown name is an ordinary failure with a message, so tests can also try loading a
        // scene that does not exist.
        if (it == scenes.end()) {
            error = "no scene " + name;
            return false;
        }
        it->second(world);
        return true;
    }
    engine::Object* BuildTemplate(engine::World& world, const std::string& name,
                                  engine::Object* parent, std::string& error) override {
        auto it = templates.find(name);
        if (it == templates.end()) {
            error = "no template " + name;
            return nullptr;
        }
        // The builder's result is passed on as it is; if it returns null, error stays untouched.
        return it->second(world, parent);
    }
};

// Records the lifecycle calls of one component into a shared journal.
class Probe : public engine::Component {
public:
    // Not owned, and it must outlive the probe's last call, OnDestroy included. Several probes can
    // share one journal to show their order; with null nothing is noted, though updates still
    // counts.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    int updates = 0;
    void Awake() override { Note("awake"); }
    void Start() override { Note("start"); }
    void Update() override {
        ++updates;
        Note("update");
    }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationFocus(bool f) override { Note(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { Note(p ? "pause" : "resume"); }

private:
    void Note(const std::string& what) {
        // A probe labelled "a" notes its first calls as "a:awake" or "a:start", so entries in a
        // shared journal can be told apart.
        if (journal) journal->push_back(label + ":" + what);
    }
};

}  // namespace enginetest
