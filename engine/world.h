// The world: the build list and the current scene, objects kept across scenes, the frame loop,
// timed sequences, and the services components reach through world() (time, input, store, audio,
// resources, the component registry).
//
// One frame, World::Step(dt):
//   1. the clock advances by dt (scaled by the time scale);
//   2. every awake, shown component not yet started runs Start();
//   3. services deliver their events (see AddServiceHook), then the interface handles the pointer
//      (button presses, scroll views);
//   4. every shown component runs Update(), over the components that existed when the step began;
//   5. timed sequences whose wait is over resume;
//   6. end of frame: delayed and requested destroys happen (OnDestroy), then a requested scene load
//      replaces the scene: the old scene's objects are destroyed, the new one's are built and run
//      Awake(); their Start() comes at the beginning of the next frame.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/time.h"

namespace engine {

class SettingsStore;
class Mixer;
class Resources;
class ComponentRegistry;
class Camera;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

// A template: an object description kept for re-use, instantiated by the scene provider.
struct Template {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
};

// Builds scenes and templates by name (the scene-file loader in the game; code in tests).
class SceneProvider {
public:
    virtual ~SceneProvider() = default;
    // Builds the scene's root objects through World::NewObject. False with `error` set on failure;
    // whatever was built is then discarded by the world.
    virtual bool BuildScene(World& world, const std::string& name, std::string& error) = 0;
    // Builds one copy of a template under `parent` (nullptr: a scene root); nullptr on failure.
    virtual Object* BuildTemplate(World& world, const std::string& name, Object* parent,
                                  std::string& error) = 0;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Services.
    Time& time() { return time_; }
    Input& input() { return input_; }
    SettingsStore& store() { return *store_; }
    void SetStore(std::unique_ptr<SettingsStore> store);
    Mixer& mixer() { return *mixer_; }
    Resources& resources() { return *resources_; }
    ComponentRegistry& registry() { return *registry_; }
    // A registry filled once and shared by the worlds of one process (each run of the game
    // registers the same two hundred types); it must not change while a world uses it.
    void ShareRegistry(std::shared_ptr<ComponentRegistry> registry) {
        registry_ = std::move(registry);
    }

    // Screen size in pixels; cameras and the interface canvas map through it.
    Vec2 ScreenSize() const { return screen_; }
    void SetScreenSize(Vec2 pixels) { screen_ = pixels; }

    // Scenes. An empty name in the build list is a gap: its index holds no scene.
    void SetBuildList(std::vector<std::string> scenes) { buildList_ = std::move(scenes); }
    const std::vector<std::string>& BuildList() const { return buildList_; }
    int SceneIndex(const std::string& name) const;  // -1 when not in the build list or empty
    void SetSceneProvider(SceneProvider* provider) { provider_ = provider; }
    SceneProvider* Provider() const { return provider_; }
    // Replaces the current scene at the end of the frame; a name not in the build list is logged
    // as an error and the current scene stays.
    void LoadScene(const std::string& name);
    // Loads now, outside any frame (start-up). False when the name is unknown or the build failed.
    // Asked during a frame or a scene switch, it waits for the end of the frame like LoadScene.
    bool LoadSceneNow(const std::string& name);
    const SceneInfo& ActiveScene() const { return active_; }
    // Called after every scene change with the new scene's name (the harness listens).
    void OnSceneLoaded(std::function<void(const SceneInfo&)> listener) {
        sceneListeners_.push_back(std::move(listener));
    }

    // Objects. NewObject makes an object that is not yet running (the loader's building block);
    // CreateObject makes a running one; Instantiate builds a template and runs it at once.
    Object* NewObject(std::string name, Object* parent = nullptr);
    Object* CreateObject(std::string name, Object* parent = nullptr);
    Object* Instantiate(const Template& tmpl, Object* parent = nullptr);
    // Runs the first step for a built subtree (and, for shown objects, OnEnable).
    void Awaken(Object* root);
    void Destroy(Object* object, float delaySeconds = 0);
    void DontDestroyOnLoad(Object* object);
    const ObjectList& Roots() const { return roots_; }
    uint64_t NextSerial() { return ++serials_; }
    // Whether the object is still part of this world (a walk of the tree: for rare checks only).
    bool Contains(const Object* object) const;
    bool Contains(const Component* component) const;

    // Scene-wide lookups see shown objects only, in hierarchy order (kept objects last). An object
    // destroyed in this frame is still its parent's child until the frame ends, but lookups no
    // longer find it: a collaborator found now must not vanish at the end of the frame.
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        VisitShown([&](Object& o) {
            if (!found) found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        VisitShown([&](Object& o) {
            for (auto& c : o.components_)  // no list per object: a tap asks this of every one
                if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    // {FindObjectsOfType<T>()...} from one walk of the scene rather than one a type (a question
    // about every kind of piece at once).
    template <class... T>
    std::tuple<std::vector<T*>...> FindObjectsOfTypes() const {
        std::tuple<std::vector<T*>...> out;
        VisitShown([&](Object& o) {
            for (auto& c : o.components_) {
                Component* component = c.get();
                (
                    [&] {
                        if (auto* t = ComponentAs<T>(component))
                            std::get<std::vector<T*>>(out).push_back(t);
                    }(),
                    ...);
            }
            return true;
        });
        return out;
    }
    // The first shown object with the tag, in hierarchy order. The world keeps every tagged
    // object in a list per tag, so the cost is that of the objects with the tag (a few), not of
    // the whole world: pieces ask for "Popup" on every tap.
    Object* FindWithTag(const std::string& tag) const;
    std::vector<Object*> FindGameObjectsWithTag(const std::string& tag) const;
    // "/A/B" from the scene root, or the first shown object of that name.
    Object* Find(const std::string& nameOrPath) const;
    // Any object by absolute path, hidden ones included.
    Object* FindPath(const std::string& path) const;
    Camera* MainCamera() const;
    // Moves whenever what the lookups of shown objects find might change: the tree (objects
    // came, went, moved, were shown or hidden, gained a component), a tag, an object marked for
    // destruction. What they found may be kept while it stays.
    uint64_t ShownVersion() const { return shownVersion_; }

    // The frame loop.
    void Step(float dt);
    void SetReverseOrder(bool reverse) {
        reverseOrder_ = reverse;
        TreeChanged();
    }
    bool ReverseOrder() const { return reverseOrder_; }
    // The game asks to end the application; the front end closes once the frame is over.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }
    void SetApplicationFocus(bool focused);
    void SetApplicationPause(bool paused);

    // Timed sequences; components call these through StartRoutine/StopRoutine.
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    // Real seconds until the earliest timed sequence resumes (0: one waits for the next frame;
    // infinity: none waits, or time stands still), so a front end that sleeps while nothing moves
    // wakes in time for it.
    double SecondsToNextRoutine() const;
    size_t RunningRoutines() const { return routines_.size(); }
    // Whether a timed sequence owned by a component of `root` or below is still under way.
    bool RoutinesRunUnder(const Object& root) const;

    // Services outside the scenes (the ad network) that deliver their events inside a frame: each
    // hook's step runs every frame just before the interface takes the pointer, and its `due`
    // says in how many unscaled seconds it next needs a frame (infinity: not until something else
    // happens), which SecondsToNextRoutine() takes into account.
    struct ServiceHook {
        std::function<void(World&)> step;
        std::function<double()> due;
    };
    void AddServiceHook(ServiceHook hook) { serviceHooks_.push_back(std::move(hook)); }

    // Each frame's per-frame hook for engine systems that run between steps 2 and 4 (the
    // interface's pointer handling); set by the interface module.
    void SetInterfaceHook(std::function<void(World&)> hook) { interfaceHook_ = std::move(hook); }

    // Assets: run-long objects outside the scenes (the ads manager), at most one of each type,
    // made by their owners on first use. They end with the world, after every object has ended,
    // so a scene-end notification may still reach them.
    template <class T>
    T* FindAsset() const {
        auto it = assets_.find(std::type_index(typeid(T)));
        return it == assets_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T* AddAsset(std::unique_ptr<T> asset) {
        T* raw = asset.get();
        assets_[std::type_index(typeid(T))] = std::shared_ptr<void>(std::move(asset));
        return raw;
    }

    // Immediate-mode labels: text drawn for this frame only, in screen pixels from the top left.
    struct Label {
        float x, y, width, height;
        std::string text;
    };
    void DrawLabel(Label label) { labels_.push_back(std::move(label)); }
    const std::vector<Label>& Labels() const { return labels_; }

private:
    struct RunningRoutine {
        uint64_t id;
        Component* owner;
        Routine::Handle handle;
        double resumeAt;  // scaled time
        int64_t resumeFrame;
        bool stopped;
    };
    // Depth first in hierarchy order; `visit(object)` returns whether to go into its children.
    template <class F>
    static void Walk(Object* root, F&& visit);
    template <class F>
    void WalkAll(F&& visit) const;
    // Shown, running objects not being destroyed, in hierarchy order, until `f` returns false.
    template <class F>
    void VisitShown(F&& f) const;
    void CollectComponents(std::vector<Component*>& out, bool onlyShown) const;
    // A component that the frame's steps visit, beside its object, so that both can be fetched
    // from memory ahead of their turn.
    struct StepEntry {
        Component* component;
        Object* object;
    };
    // The components that the frame's steps visit (those of live objects whose own flags are
    // set), in step order, in one array. Kept between frames and walked again only after the tree
    // changed; never while a step walks it (a step that changes the tree is seen next time).
    const std::vector<StepEntry>& StepList();
    // Calls `step(entry)` for each entry of the step list (or of `list`, drawn from it), in place.
    template <class F>
    void WalkSteps(F&& step);
    template <class F>
    void WalkSteps(const std::vector<StepEntry>& list, F&& step);
    // Objects came, went, moved, were shown or hidden, or gained a component.
    void TreeChanged() {
        ++treeVersion_;
        ShownChanged();
    }
    void RunStarts();
    void RunUpdates();
    void ResumeRoutines();
    void EndOfFrame();
    void Schedule(RunningRoutine& r);
    void AwakenAll(const std::vector<Object*>& roots);
    bool EndRound();
    bool AnyPending() const;
    void EndDestroyed();
    // Frees the ended objects of `list` (the children of `owner`, or the roots).
    void Prune(ObjectList& list, Object* owner = nullptr);
    void CountDelayedDestroys();
    void NotifyDestroy(Object* object);
    void DropRoutinesOf(Component* owner);
    void DropStoppedRoutines();
    bool SwitchScene(const std::string& name);

    Time time_;
    Input input_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<Resources> resources_;
    std::shared_ptr<ComponentRegistry> registry_;
    Vec2 screen_{1080, 1920};

    std::vector<std::string> buildList_;
    SceneProvider* provider_ = nullptr;
    SceneInfo active_;
    std::optional<std::string> pendingScene_;
    std::vector<std::function<void(const SceneInfo&)>> sceneListeners_;

    // Objects by tag ("Untagged" ones are not listed); declared before the roots, so that it
    // outlives every object, whose end takes it off its list.
    std::unordered_map<std::string, std::vector<Object*>> tagged_;
    // FindGameObjectsWithTag's answers, each with the ShownVersion it was found at.
    struct TagLookup {
        uint64_t version = 0;
        std::vector<Object*> found;
    };
    mutable std::unordered_map<std::string, TagLookup> tagLookups_;
    std::vector<Object*> FindTaggedNow(const std::string& tag) const;
    void Retag(Object* object, const std::string& from, const std::string& to);
    bool ShownForLookups(const Object* object) const;
    // Whether `a` comes before `b` in hierarchy order (depth first, roots in order).
    bool Before(const Object* a, const Object* b) const;
    ObjectList roots_;         // scene roots, then kept roots
    int delayedDestroys_ = 0;  // objects with a destroy time set
    bool destroysPending_ = false;
    bool startsPending_ = false;  // a component may wait for its second step (RunStarts)

    std::vector<RunningRoutine> routines_;
    uint64_t nextRoutineId_ = 1;
    bool reverseOrder_ = false;
    uint64_t treeVersion_ = 1, stepListVersion_ = 0;
    uint64_t shownVersion_ = 1;  // see ShownVersion
    void ShownChanged() { ++shownVersion_; }
    // MainCamera's last answer and the ShownVersion it was found at; every pointer test of every
    // piece asks for it.
    mutable Camera* mainCamera_ = nullptr;
    mutable uint64_t mainCameraVersion_ = 0;
    std::vector<StepEntry> stepList_;
    // What RunUpdates walks: the step list at updateListVersion_ less the components known to have
    // no Update of their own; stale once another is found to have none.
    std::vector<StepEntry> updateList_;
    uint64_t updateListVersion_ = 0;
    bool updateListStale_ = false;
    bool walkingSteps_ = false;  // WalkSteps is under way: the step list stays as it is
    bool inFrame_ = false;
    uint64_t serials_ = 0;
    bool tearingDown_ = false;
    bool switching_ = false;
    bool quitRequested_ = false;
    std::function<void(World&)> interfaceHook_;
    std::vector<ServiceHook> serviceHooks_;
    std::vector<Label> labels_;
    std::map<std::type_index, std::shared_ptr<void>> assets_;
    double startWallClock_ = 0;

    friend class Object;
    // Hierarchy plumbing for Object.
    std::unique_ptr<Object> Detach(Object* object);
    void Attach(std::unique_ptr<Object> object, Object* parent);
    void AwakenComponent(Component* c);
    void NotifyActiveChanged(Object* object, bool nowActive);
    bool IsKept(const Object* root) const;
    std::vector<Object*> kept_;
    std::vector<std::unique_ptr<Object>>* staging_ = nullptr;  // roots of a scene being built
};

template <class F>
void World::Walk(Object* root, F&& visit) {
    std::vector<Object*> stack{root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (!visit(o)) continue;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back(it->get());
    }
}

template <class F>
void World::WalkAll(F&& visit) const {
    for (auto& r : roots_) Walk(r.get(), visit);
}

template <class F>
void World::VisitShown(F&& f) const {
    bool going = true;
    WalkAll([&](Object* o) {
        if (!going || !o->activeSelf_ || !o->live_ || o->destroyPending_) return false;
        going = f(*o);
        return going;
    });
}

}  // namespace engine
