#include "engine/world.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/audio/audio.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene/registry.h"
#include "engine/settings.h"
#include "engine/ui.h"

namespace engine {

namespace {

double WallClock() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A routine waiting on seconds is due once scaled time reaches its mark; the slack absorbs the
// rounding of summed frame times (60 frames of 1/60 s must make one second).
constexpr double kTimeSlack = 1e-5;

// Scene-end calls that make objects whose scene-end calls make objects...: ended this many rounds
// deep, then freed without further calls.
constexpr int kUnloadRounds = 16;

// Marks a scene switch under way for its lifetime: a load asked for meanwhile waits its turn.
struct SwitchGuard {
    explicit SwitchGuard(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~SwitchGuard() { flag_ = was_; }
    bool& flag_;
    bool was_;
};

}  // namespace

World::World()
    : store_(std::make_unique<SettingsStore>()),
      mixer_(std::make_unique<Mixer>()),
      resources_(std::make_unique<Resources>()),
      registry_(std::make_shared<ComponentRegistry>()),
      startWallClock_(WallClock()) {
    InstallInterface(*this);
}

World::~World() {
    // Every object ends, kept ones too. Scene-end calls may make objects (they end as well, a few
    // rounds deep) but may not start routines; objects are freed only after all calls are made.
    tearingDown_ = true;
    kept_.clear();
    for (int round = 0; round < kUnloadRounds; ++round) {
        for (auto& r : roots_) r->destroyPending_ = true;
        ShownChanged();
        if (!EndRound()) break;
    }
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    TreeChanged();
    roots_.clear();
    assets_.clear();
}

void World::SetStore(std::unique_ptr<SettingsStore> store) { store_ = std::move(store); }

int World::SceneIndex(const std::string& name) const {
    if (name.empty()) return -1;  // gaps in the build list are no scene
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

void World::LoadScene(const std::string& name) {
    if (SceneIndex(name) < 0) {
        GetLog().Error("Scene '" + name +
                       "' couldn't be loaded because it is not in the build list");
        return;
    }
    pendingScene_ = name;
}

bool World::LoadSceneNow(const std::string& name) {
    if (inFrame_ || switching_ || tearingDown_) {
        // Freeing the scene under the frame's own loops is never safe: load at the frame's end.
        LoadScene(name);
        return SceneIndex(name) >= 0;
    }
    if (SceneIndex(name) < 0) {
        LoadScene(name);  // logs the refusal
        return false;
    }
    return SwitchScene(name);
}

bool World::SwitchScene(const std::string& name) {
    if (!provider_) {
        GetLog().Error("No scene provider to build '" + name + "'");
        return false;
    }
    // Build the new scene aside first: a scene that fails to build leaves the current one running.
    std::vector<std::unique_ptr<Object>> built;
    staging_ = &built;
    std::string error;
    bool ok = provider_->BuildScene(*this, name, error);
    staging_ = nullptr;
    if (!ok) {
        GetLog().Error("Scene '" + name + "' failed to load: " + error);
        return false;
    }

    // Unload: every root that is not kept ends now, while the tree is still whole; objects that
    // scene-end calls make belong to the old scene and end too. Nothing is freed until all the
    // calls are made.
    {
        SwitchGuard guard(switching_);
        for (int round = 0; round < kUnloadRounds; ++round) {
            for (auto& r : roots_)
                if (!IsKept(r.get())) r->destroyPending_ = true;
            ShownChanged();
            if (!EndRound()) break;
        }
        // What the rounds did not reach goes without its calls (its routines are dropped).
        for (auto& r : roots_)
            if (!IsKept(r.get())) r->notified_ = true;
        Prune(roots_);
        destroysPending_ = AnyPending();
    }

    std::vector<Object*> fresh;
    auto at = roots_.begin();
    for (auto& r : built) {
        fresh.push_back(r.get());
        at = roots_.insert(at, std::move(r)) + 1;  // scene roots before the kept ones
        TreeChanged();
    }
    active_ = {name, SceneIndex(name)};
    CountDelayedDestroys();

    // First step over the whole new scene at once, so the reverse order reverses all of it.
    SwitchGuard guard(switching_);
    AwakenAll(fresh);

    for (auto& l : sceneListeners_) l(active_);
    return true;
}

Object* World::NewObject(std::string name, Object* parent) {
    auto obj = std::make_unique<Object>(this, std::move(name));
    Object* raw = obj.get();
    TreeChanged();
    raw->parent_ = parent;
    raw->activeInHierarchy_ = !parent || parent->activeInHierarchy_;
    if (parent) {
        parent->ForgetChildNames();
        parent->children_.push_back(std::move(obj));
    } else if (staging_) {
        staging_->push_back(std::move(obj));
    } else {
        roots_.insert(roots_.end() - static_cast<long>(kept_.size()), std::move(obj));
    }
    return raw;
}

Object* World::CreateObject(std::string name, Object* parent) {
    Object* o = NewObject(std::move(name), parent);
    o->live_ = parent ? parent->live_ : true;
    ShownChanged();
    return o;
}

Object* World::Instantiate(const Template& tmpl, Object* parent) {
    if (!provider_) {
        GetLog().Error("No scene provider to build template '" + tmpl.name + "'");
        return nullptr;
    }
    std::string error;
    Object* o = provider_->BuildTemplate(*this, tmpl.name, parent, error);
    if (!o) {
        GetLog().Error("Template '" + tmpl.name + "' failed to build: " + error);
        return nullptr;
    }
    if (!parent || parent->live_) Awaken(o);
    return o;
}

void World::Awaken(Object* root) { AwakenAll({root}); }

void World::AwakenAll(const std::vector<Object*>& roots) {
    std::vector<Component*> comps;
    for (Object* root : roots)
        Walk(root, [&](Object* o) {
            o->live_ = true;
            TreeChanged();
            if (o->ActiveInHierarchy())
                for (auto& c : o->components_) comps.push_back(c.get());
            return true;
        });
    if (reverseOrder_) std::reverse(comps.begin(), comps.end());
    for (Component* c : comps) AwakenComponent(c);
}

void World::AwakenComponent(Component* c) {
    if (c->awoken_ || c->destroyed_) return;
    c->awoken_ = true;
    startsPending_ = true;
    c->Awake();
    if (c->object_->ActiveInHierarchy() && !c->object_->destroyPending_) c->OnEnable();
}

void World::NotifyActiveChanged(Object* object, bool nowActive) {
    // The subtree's objects whose own flags are set change with it; one not yet running (built
    // under it and not awakened) gets its first step when it is awakened, not here.
    std::vector<Component*> comps;
    Walk(object, [&](Object* o) {
        if (o != object && !o->activeSelf_) return false;  // hidden by its own flag either way
        if (!o->live_) return false;
        for (auto& c : o->components_) comps.push_back(c.get());
        return true;
    });
    if (reverseOrder_) std::reverse(comps.begin(), comps.end());
    for (Component* c : comps) {
        // An earlier call may have changed the flags again: only what still holds is reported.
        if (c->destroyed_ || c->object_->ActiveInHierarchy() != nowActive) continue;
        if (nowActive) {
            if (!c->awoken_) {
                AwakenComponent(c);  // first shown: the first step, then OnEnable
            } else {
                if (!c->started_) startsPending_ = true;  // hidden before its second step
                c->OnEnable();
            }
        } else if (c->awoken_) {
            c->OnDisable();
        }
    }
}

std::unique_ptr<Object> World::Detach(Object* object) {
    ObjectList& list = object->parent_ ? object->parent_->children_ : roots_;
    // Searched from both ends at once, so the cost is the distance to the nearer end: the same
    // as the deque's erase.
    const size_t n = list.size();
    size_t at = n;
    for (size_t i = 0; i < (n + 1) / 2 && at == n; ++i) {
        if (list[i].get() == object)
            at = i;
        else if (list[n - 1 - i].get() == object)
            at = n - 1 - i;
    }
    if (at == n) return nullptr;
    std::unique_ptr<Object> owned = std::move(list[at]);
    list.erase(list.begin() + static_cast<long>(at));
    TreeChanged();
    if (object->parent_) object->parent_->ForgetChildNames();
    if (!kept_.empty()) std::erase(kept_, object);
    return owned;
}

void World::Attach(std::unique_ptr<Object> object, Object* parent) {
    if (!object) return;
    Object* raw = object.get();
    object->parent_ = parent;
    object->ForgetWorld();  // its placement now builds on another chain
    TreeChanged();
    if (parent) {
        parent->ForgetChildNames();
        parent->children_.push_back(std::move(object));
    } else {
        roots_.insert(roots_.end() - static_cast<long>(kept_.size()), std::move(object));
    }
    raw->RefreshActive();
}

void World::Destroy(Object* object, float delaySeconds) {
    if (!object || object->destroyPending_) return;
    if (delaySeconds > 0) {
        if (object->destroyAt_ < 0) ++delayedDestroys_;
        object->destroyAt_ = time_.time + delaySeconds;
        return;
    }
    object->destroyPending_ = true;
    destroysPending_ = true;
    ShownChanged();
}

void World::DontDestroyOnLoad(Object* object) {
    if (!object || IsKept(object)) return;
    if (object->parent_) object->SetParent(nullptr, true);
    // Kept roots sit at the end of the root list.
    auto owned = Detach(object);
    if (!owned) return;
    roots_.push_back(std::move(owned));
    TreeChanged();
    kept_.push_back(object);
}

bool World::Contains(const Object* object) const {
    bool found = false;
    WalkAll([&](Object* o) {
        found = found || o == object;
        return !found;
    });
    return found;
}

bool World::Contains(const Component* component) const {
    bool found = false;
    WalkAll([&](Object* o) {
        for (auto& c : o->components_) found = found || c.get() == component;
        return !found;
    });
    return found;
}

bool World::IsKept(const Object* root) const {
    return std::find(kept_.begin(), kept_.end(), root) != kept_.end();
}

void World::NotifyDestroy(Object* object) {
    std::vector<Component*> comps;
    Walk(object, [&](Object* o) {
        o->notified_ = true;
        o->destroyPending_ = true;
        ShownChanged();
        for (auto& c : o->components_) comps.push_back(c.get());
        return true;
    });
    if (reverseOrder_) std::reverse(comps.begin(), comps.end());
    for (Component* c : comps) {
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        if (c->awoken_) {
            if (c->object_->ActiveInHierarchy()) c->OnDisable();
            c->OnDestroy();
        }
        DropRoutinesOf(c);
    }
    std::vector<Object*> gone{object};
    for (size_t i = 0; i < gone.size(); ++i)
        for (auto& ch : gone[i]->children_) gone.push_back(ch.get());
    for (Object* o : gone) std::erase(kept_, o);
}

// One round of ending: every object marked for destruction, or sitting (made or moved there by a
// scene-end call) under an object that has ended, gets its scene-end calls. True when any did.
bool World::EndRound() {
    // A snapshot first: no vector is walked while a call can grow it.
    std::vector<Object*> ending;
    WalkAll([&](Object* o) {
        bool underEnded = o->parent_ && o->parent_->notified_;
        if (!o->notified_ && (o->destroyPending_ || underEnded)) {
            ending.push_back(o);
            return false;  // its subtree ends with it
        }
        return true;
    });
    for (Object* o : ending) NotifyDestroy(o);
    return !ending.empty();
}

bool World::AnyPending() const {
    bool any = false;
    WalkAll([&](Object* o) {
        any = any || (o->destroyPending_ && !o->notified_);
        return !any;
    });
    return any;
}

void World::EndDestroyed() {
    // Scene-end calls may destroy or make more objects: end rounds until nothing new is pending,
    // then free in one pass that runs no calls at all. A chain of destroys longer than the rounds
    // goes on in the next frame.
    destroysPending_ = false;
    for (int round = 0; round < kUnloadRounds && EndRound(); ++round) {
    }
    Prune(roots_);
    destroysPending_ = AnyPending();
}

void World::Prune(ObjectList& list, Object* owner) {
    for (auto& o : list) {
        if (!o->notified_) {
            Prune(o->children_, o.get());
            continue;
        }
        // Anything that reached the subtree after its calls (made or moved there on the last
        // round) is freed with it: it may run nothing more.
        Walk(o.get(), [&](Object* d) {
            for (auto& c : d->components_) {
                c->destroyed_ = true;
                DropRoutinesOf(c.get());
            }
            std::erase(kept_, d);
            return true;
        });
    }
    if (list.erase_if([](auto& o) { return o->notified_; }) > 0) {
        TreeChanged();
        if (owner) owner->ForgetChildNames();
    }
}

void World::CountDelayedDestroys() {
    delayedDestroys_ = 0;
    WalkAll([&](Object* o) {
        if (o->destroyAt_ >= 0) ++delayedDestroys_;
        return true;
    });
}

void World::Retag(Object* object, const std::string& from, const std::string& to) {
    if (from == to) return;
    ShownChanged();
    if (from != kUntagged) {
        auto it = tagged_.find(from);
        if (it != tagged_.end()) {
            std::erase(it->second, object);
            if (it->second.empty()) tagged_.erase(it);
        }
    }
    if (to != kUntagged) tagged_[to].push_back(object);
}

// What VisitShown visits: running, shown, and neither it nor a parent being destroyed.
bool World::ShownForLookups(const Object* object) const {
    if (!object->live_ || !object->activeInHierarchy_) return false;
    for (const Object* o = object; o; o = o->parent_)
        if (o->destroyPending_) return false;
    return true;
}

bool World::Before(const Object* a, const Object* b) const {
    // Both climbed to the same depth, then together to the children of one parent (or roots).
    auto depth = [](const Object* o) {
        int d = 0;
        for (; o->parent_; o = o->parent_) ++d;
        return d;
    };
    const int depthA = depth(a), depthB = depth(b);
    const Object *x = a, *y = b;
    for (int d = depthA; d > depthB; --d) x = x->parent_;
    for (int d = depthB; d > depthA; --d) y = y->parent_;
    if (x == y) return depthA < depthB;  // an ancestor first (and not before itself)
    while (x->parent_ != y->parent_) {
        x = x->parent_;
        y = y->parent_;
    }
    for (const auto& o : x->parent_ ? x->parent_->children_ : roots_) {
        if (o.get() == x) return true;
        if (o.get() == y) return false;
    }
    return false;
}

Object* World::FindWithTag(const std::string& tag) const {
    if (tag == kUntagged) {
        Object* found = nullptr;
        VisitShown([&](Object& o) {
            if (o.tag_ == tag) found = &o;
            return found == nullptr;
        });
        return found;
    }
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return nullptr;
    Object* found = nullptr;
    for (Object* o : it->second)
        if (ShownForLookups(o) && (!found || Before(o, found))) found = o;
    return found;
}

std::vector<Object*> World::FindGameObjectsWithTag(const std::string& tag) const {
    // Pieces ask for their walls and boxes every frame, and the answer stays while nothing is
    // shown, hidden, made, moved, retagged or marked for destruction.
    TagLookup& kept = tagLookups_[tag];
    if (kept.version != shownVersion_) {
        kept.found = FindTaggedNow(tag);
        kept.version = shownVersion_;
    }
    return kept.found;
}

std::vector<Object*> World::FindTaggedNow(const std::string& tag) const {
    std::vector<Object*> out;
    if (tag != kUntagged) {
        // Pieces ask for their walls and boxes every frame: a few tagged objects are taken from
        // the tag's list and put in hierarchy order, rather than walking the whole world.
        constexpr size_t kSortedAtMost = 32;
        auto it = tagged_.find(tag);
        if (it == tagged_.end()) return out;
        if (it->second.size() <= kSortedAtMost) {
            for (Object* o : it->second)
                if (ShownForLookups(o)) out.push_back(o);
            std::sort(out.begin(), out.end(),
                      [this](const Object* a, const Object* b) { return Before(a, b); });
            return out;
        }
    }
    VisitShown([&](Object& o) {
        if (o.tag_ == tag) out.push_back(&o);
        return true;
    });
    return out;
}

Object* World::Find(const std::string& nameOrPath) const {
    if (!nameOrPath.empty() && nameOrPath[0] == '/') {
        Object* o = FindPath(nameOrPath);
        if (!o || !o->ActiveInHierarchy()) return nullptr;
        for (Object* a = o; a; a = a->parent_)
            if (a->destroyPending_) return nullptr;  // as the other lookups: not when dying
        return o;
    }
    Object* found = nullptr;
    VisitShown([&](Object& o) {
        if (o.name_ == nameOrPath) found = &o;
        return found == nullptr;
    });
    return found;
}

Object* World::FindPath(const std::string& path) const {
    if (path.empty() || path[0] != '/') return nullptr;
    const std::string_view whole = path;
    const size_t end = whole.find('/', 1);
    const std::string_view first = whole.substr(1, end == std::string_view::npos ? end : end - 1);
    for (auto& r : roots_) {
        if (r->name_ != first || !r->live_) continue;
        if (end == std::string_view::npos) return r.get();
        if (Object* o = r->FindRelative(whole.substr(end + 1))) return o;
    }
    return nullptr;
}

Camera* World::MainCamera() const {
    if (mainCameraVersion_ == shownVersion_) return mainCamera_;
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    VisitShown([&](Object& o) {
        if (Camera* c = o.GetComponent<Camera>()) {
            if (!first) first = c;
            if (o.tag_ == "MainCamera") tagged = c;
        }
        return tagged == nullptr;
    });
    mainCamera_ = tagged ? tagged : first;
    mainCameraVersion_ = shownVersion_;
    return mainCamera_;
}

void World::CollectComponents(std::vector<Component*>& out, bool onlyShown) const {
    WalkAll([&](Object* o) {
        if (!o->live_ || (onlyShown && !o->activeSelf_)) return false;
        for (auto& c : o->components_) out.push_back(c.get());
        return true;
    });
    if (reverseOrder_) std::reverse(out.begin(), out.end());
}

void World::Step(float dt) {
    inFrame_ = true;
    // 1. The clock.
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    time_.realtimeSinceStartup = WallClock() - startWallClock_;
    ++time_.frameCount;
    labels_.clear();
    // 2. Second steps.
    RunStarts();
    // 3. Services deliver their events; the interface takes the pointer.
    for (size_t i = 0; i < serviceHooks_.size(); ++i)
        if (serviceHooks_[i].step) serviceHooks_[i].step(*this);
    if (interfaceHook_) interfaceHook_(*this);
    // 4. Per-frame steps.
    RunUpdates();
    // 5. Timed sequences.
    ResumeRoutines();
    // 6. End of frame.
    EndOfFrame();
    input_.EndFrame();
    inFrame_ = false;
}

const std::vector<World::StepEntry>& World::StepList() {
    if (stepListVersion_ != treeVersion_ && !walkingSteps_) {
        stepList_.clear();
        WalkAll([&](Object* o) {
            if (!o->live_ || !o->activeSelf_) return false;
            for (auto& c : o->components_) stepList_.push_back({c.get(), o});
            return true;
        });
        if (reverseOrder_) std::reverse(stepList_.begin(), stepList_.end());
        stepListVersion_ = treeVersion_;
    }
    return stepList_;
}

template <class F>
void World::WalkSteps(F&& step) {
    WalkSteps(StepList(), step);
}

template <class F>
void World::WalkSteps(const std::vector<StepEntry>& list, F&& step) {
    const bool outer = !walkingSteps_;
    walkingSteps_ = true;
    // Components and objects are allocated one by one, so a big scene's entries point all over
    // memory: asking for the ones a few entries ahead keeps several fetches in flight at once.
    constexpr size_t kAhead = 16;
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        if (i + kAhead < n) {
            const StepEntry& next = list[i + kAhead];
            __builtin_prefetch(next.component);
            __builtin_prefetch(next.object);  // its flags and transform (Object's first line)
        }
        step(list[i]);
    }
    if (outer) walkingSteps_ = false;
}

void World::RunStarts() {
    // Most frames start nothing: the pass over every component runs only after one was awoken or
    // shown again before its start, and again while one waits hidden.
    if (!startsPending_) return;
    startsPending_ = false;
    WalkSteps([&](const StepEntry& e) {
        Component* c = e.component;
        if (!c->awoken_ || c->started_ || c->destroyed_) return;
        if (!e.object->ActiveInHierarchy()) {
            startsPending_ = true;
            return;
        }
        c->started_ = true;
        c->Start();
    });
}

void World::RunUpdates() {
    // The step list less the components whose class turned out to have no Update (most of a
    // scene's), made again when the step list is, or once more such are known; never while a
    // step walks it.
    const std::vector<StepEntry>& steps = StepList();
    if (!walkingSteps_ && (updateListVersion_ != stepListVersion_ || updateListStale_)) {
        updateList_.clear();
        for (const StepEntry& e : steps)
            if (e.component->hasUpdate_) updateList_.push_back(e);
        updateListVersion_ = stepListVersion_;
        updateListStale_ = false;
    }
    bool current = updateListVersion_ == stepListVersion_;
    WalkSteps(current ? updateList_ : steps, [&](const StepEntry& e) {
        Component* c = e.component;
        if (!c->hasUpdate_ || !c->started_ || c->destroyed_ || !e.object->ActiveInHierarchy())
            return;
        c->Update();
        if (!c->hasUpdate_) updateListStale_ = true;
    });
}

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    // An owner that has ended (or a world being torn down) would never drop it.
    if (tearingDown_ || (owner && owner->destroyed_)) {
        h.destroy();
        return {};
    }
    uint64_t id = nextRoutineId_++;
    h.resume();  // runs at once up to its first co_await
    if (h.done()) {
        h.destroy();
        return {id};
    }
    RunningRoutine r{id, owner, h, 0, 0, false};
    Schedule(r);
    routines_.push_back(r);
    return {id};
}

void World::Schedule(RunningRoutine& r) {
    auto& p = r.handle.promise();
    r.resumeFrame = time_.frameCount + 1;
    r.resumeAt = p.wait == Routine::promise_type::Wait::Seconds ? time_.time + p.seconds : 0;
}

double World::SecondsToNextRoutine() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& r : routines_) {
        if (r.stopped) continue;
        if (r.resumeAt <= 0) return 0;  // waits a frame
        if (time_.timeScale > 0)
            soonest = std::min(soonest, std::max(0.0, (r.resumeAt - time_.time) / time_.timeScale));
    }
    for (const auto& h : serviceHooks_)
        if (h.due) soonest = std::min(soonest, std::max(0.0, h.due()));
    return soonest;
}

bool World::RoutinesRunUnder(const Object& root) const {
    for (const auto& r : routines_) {
        if (r.stopped || !r.owner) continue;
        for (const Object* o = r.owner->gameObject(); o; o = o->Parent())
            if (o == &root) return true;
    }
    return false;
}

void World::StopRoutine(RoutineHandle handle) {
    for (auto& r : routines_)
        if (r.id == handle.id) r.stopped = true;
}

void World::DropRoutinesOf(Component* owner) {
    for (auto& r : routines_)
        if (r.owner == owner) r.stopped = true;
}

void World::ResumeRoutines() {
    size_t count = routines_.size();  // routines started while resuming wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        if (routines_[i].stopped) continue;
        if (time_.frameCount < routines_[i].resumeFrame) continue;
        if (time_.time + kTimeSlack < routines_[i].resumeAt) continue;
        Routine::Handle h = routines_[i].handle;
        h.resume();
        if (h.done())
            routines_[i].stopped = true;
        else
            Schedule(routines_[i]);
    }
    DropStoppedRoutines();
}

void World::DropStoppedRoutines() {
    std::erase_if(routines_, [](RunningRoutine& r) {
        if (r.stopped) r.handle.destroy();
        return r.stopped;
    });
}

void World::EndOfFrame() {
    if (delayedDestroys_ > 0) {
        WalkAll([&](Object* o) {
            if (o->destroyAt_ >= 0 && o->destroyAt_ <= time_.time + kTimeSlack) {
                o->destroyAt_ = -1;
                --delayedDestroys_;
                Destroy(o);
            }
            return true;
        });
    }
    if (destroysPending_) {
        EndDestroyed();
        CountDelayedDestroys();  // delayed destroys may have gone with their subtree
    }
    // Routines of destroyed owners are already marked; clear them before any load.
    DropStoppedRoutines();
    if (pendingScene_) {
        std::string name = *pendingScene_;
        pendingScene_.reset();
        SwitchScene(name);
        DropStoppedRoutines();
    }
}

void World::Quit() {
    if (!quitRequested_) GetLog().Info("Application quit requested");
    quitRequested_ = true;
}

void World::SetApplicationFocus(bool focused) {
    std::vector<Component*> comps;
    CollectComponents(comps, false);
    for (Component* c : comps)
        if (c->awoken_ && !c->destroyed_) c->OnApplicationFocus(focused);
}

void World::SetApplicationPause(bool paused) {
    std::vector<Component*> comps;
    CollectComponents(comps, false);
    for (Component* c : comps)
        if (c->awoken_ && !c->destroyed_) c->OnApplicationPause(paused);
}

}  // namespace engine
