// World. Contents: construction and Current; scene building, loading and unloading; component and
// object lifecycle (awaken, enable, disable, destroy, timed destroys); systems per frame phase;
// the clock; the frame (starts, fixed steps, updates, loads, destroys); pause and quit.

#include "engine/world.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "engine/game_object_internals.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/static_resets.h"

namespace engine {

namespace {
// Set by the constructor and put back to the earlier world by the destructor, so nested worlds
// have to end in the reverse order of their creation.
std::atomic<World*> current{nullptr};

enum ListSlot { kUpdateSlot, kLateSlot, kFixedSlot, kGuiSlot };

// Lifecycle calls never let an exception into the frame loop.
template <class Call>
void Guarded(Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}
}  // namespace

World::World(WorldOptions options)
    : virtualClock_(options.virtualClock),
      started_(std::chrono::steady_clock::now()),
      lastFrame_(started_),
      prefs_(options.prefs ? std::move(options.prefs) : std::make_unique<MemoryPreferenceStore>()),
      dataPath_(std::move(options.dataPath)),
      contentPath_(std::move(options.contentPath)),
      runLong_(std::make_unique<Scene>("DontDestroyOnLoad", -1, Scene::State::Loaded)),
      templates_(std::make_unique<Scene>("Templates", -1, Scene::State::Templates)),
      updates_(kUpdateSlot),
      lateUpdates_(kLateSlot),
      fixedUpdates_(kFixedSlot),
      guiCalls_(kGuiSlot) {
    clock_.fixedDelta = options.fixedDeltaTime;
    // Done before the static resets, so that a reset which asks for the current world gets this
    // one.
    previous_ = current.exchange(this);
    // The app's statics start over with each world, as they would in a fresh process.
    RunStaticResets();
    Random::InitState(options.seed);
}

World::~World() {
    // Scenes go first, while the world is still current for their OnDestroy calls.
    pendingLoads_.clear();
    if (activeOwned_) {
        UnloadScene(activeOwned_.get());
        activeOwned_.reset();
    }
    UnloadScene(runLong_.get());
    // Cleared after the scenes, so that routines and delayed calls started from an OnDestroy go
    // too.
    routines_.Clear();
    invokes_.Clear();
    extensions_.clear();
    // After the scenes that use them, while this world is still current for their own teardown.
    services_.clear();
    templates_->roots().clear();
    current.store(previous_);
}

World& World::Current() {
    World* world = current.load();
    // Engine calls outside a World are a programming error; say so rather than crash on null.
    if (!world) {
        std::fputs("engine: World::Current() called while no World is alive\n", stderr);
        std::abort();
    }
    return *world;
}
World* World::CurrentOrNull() { return current.load(); }

void World::SetBuildList(std::vector<BuildListEntry> list) { buildList_ = std::move(list); }

// The last fallback covers the times without an active scene, such as before the first load or
// while the old scene has just been unloaded.
Scene* World::creationScene() const {
    if (building_) return building_;
    if (active_) return active_;
    return runLong_.get();
}

// With duplicate names the first entry wins; an unknown name gives -1, which RequestLoad and
// LoadSceneNow refuse.
int World::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Only queues the load; ProcessLoads picks it up at the end of a frame. False means that the index
// is outside the build list.
bool World::RequestLoad(int buildIndex, std::shared_ptr<AsyncOperation> operation, bool background) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) return false;
    pendingLoads_.push_back({buildIndex, std::move(operation), background, nullptr, 0});
    return true;
}

bool World::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) return false;
    // Built before anything is unloaded, so a failed build leaves the active scene as it was.
    auto scene = BuildScene(buildIndex);
    if (!scene) return false;
    ActivateScene(std::move(scene));
    ProcessDestroys();
    return true;
}

std::unique_ptr<Scene> World::BuildScene(int buildIndex) {
    const auto& entry = buildList_[static_cast<std::size_t>(buildIndex)];
    auto scene = std::make_unique<Scene>(entry.name, buildIndex, Scene::State::Building);
    // While this is set, creationScene sends new objects to the scene being built. It has to be
    // cleared before returning, or later objects would land there as well.
    building_ = scene.get();
    bool built = true;
    try {
        if (entry.build) entry.build();
    } catch (const std::exception& e) {
        Debug::LogException(e);
        built = false;
    }
    building_ = nullptr;
    if (!built) {
        Debug::LogError("Scene '" + entry.name + "' could not be built.");
        return nullptr;
    }
    return scene;
}

// The old scene is torn down completely before the new one wakes up, so OnDestroy calls of the old
// run ahead of Awake calls of the new.
void World::ActivateScene(std::unique_ptr<Scene> scene) {
    HierarchyChanged();
    if (activeOwned_) {
        UnloadScene(activeOwned_.get());
        activeOwned_.reset();
    }
    activeOwned_ = std::move(scene);
    active_ = activeOwned_.get();
    // Has to come before Awaken, which skips objects whose scene is not loaded.
    active_->SetState(Scene::State::Loaded);
    for (GameObject* root : active_->GetRootGameObjects()) Awaken(root);
}

void World::UnloadScene(Scene* scene) {
    HierarchyChanged();
    // Teardown runs while the scene still counts as loaded and still owns its objects; clearing
    // the roots afterwards releases them.
    for (GameObject* root : scene->GetRootGameObjects()) TearDown(root);
    scene->SetState(Scene::State::Unloaded);
    scene->roots().clear();
    if (scene == active_) active_ = nullptr;
}

// The cloning count belongs to the whole world: while a copy is being assembled, no object counts
// as live, whatever its scene.
bool World::IsLive(const GameObject* object) const {
    return object->scene() && object->scene()->isLoaded() && cloning_ == 0;
}

void World::OnComponentAttached(Component* component) {
    HierarchyChanged();
    GameObject* object = component->gameObject();
    // On an inactive object or in a scene still being built, Awake is put off until OnActivated
    // reaches the component.
    if (!object->activeInHierarchy() || !IsLive(object)) return;
    auto& state = component->engineState();
    // Set before the call, so that an activation caused by Awake itself does not run Awake a
    // second time.
    state.awakened = true;
    Guarded([&] { component->Awake(); });
    if (component->enabled()) EnableComponent(component);
}

void World::OnActivated(GameObject* object) {
    // Creation calls may add components or deactivate the object, so walk by index and re-check.
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        if (!object->activeInHierarchy()) return;
        Component* component = object->components_[i].get();
        auto& state = component->engineState();
        if (state.marked) continue;
        if (!state.awakened) {
            state.awakened = true;
            Guarded([&] { component->Awake(); });
        }
        // Awake may have disabled the component or deactivated its object, hence the second look
        // at both.
        if (component->enabled() && object->activeInHierarchy()) EnableComponent(component);
    }
}

// Coroutines stop on disabled components too. The awakened flag stays, so a later activation calls
// OnEnable but not Awake again.
void World::OnDeactivated(GameObject* object) {
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        Component* component = object->components_[i].get();
        DisableComponent(component);
        component->StopAllCoroutines();
    }
}

void World::Awaken(GameObject* root) {
    // Creation calls may move, reparent or destroy objects, so walk a snapshot and re-check.
    std::vector<Ref<GameObject>> order;
    std::function<void(GameObject*)> collect = [&](GameObject* object) {
        order.emplace_back(object);
        for (const auto& child : object->children_) collect(child.get());
    };
    // Parents come before their children in the snapshot, so a parent's Awake runs first and can
    // still deactivate what lies below it.
    collect(root);
    for (const auto& ref : order) {
        GameObject* object = ref.get();
        if (object && object->activeInHierarchy() && IsLive(object)) OnActivated(object);
    }
}

void World::EnableComponent(Component* component) {
    auto& state = component->engineState();
    GameObject* object = component->gameObject();
    // Makes repeated calls harmless: a component that is already live is not listed twice and gets
    // no second OnEnable.
    if (state.live || state.marked || !state.awakened || !component->enabled()) return;
    if (!object->activeInHierarchy() || !IsLive(object)) return;
    HierarchyChanged();
    // Set before OnEnable, so that a component which disables itself there is seen as live by
    // DisableComponent and taken off the lists again.
    state.live = true;
    if (state.callbacks & kCallsUpdate) updates_.Add(component);
    if (state.callbacks & kCallsLateUpdate) lateUpdates_.Add(component);
    if (state.callbacks & kCallsFixedUpdate) fixedUpdates_.Add(component);
    if (state.callbacks & kCallsOnGUI) guiCalls_.Add(component);
    // Start comes once in a component's life, so disabling and enabling it again does not queue
    // another.
    if (!state.started && !state.startQueued) {
        state.startQueued = true;
        startQueue_.emplace_back(component);
    }
    Guarded([&] { component->OnEnable(); });
}

void World::RemoveFromLists(Component* component) {
    updates_.Remove(component);
    lateUpdates_.Remove(component);
    fixedUpdates_.Remove(component);
    guiCalls_.Remove(component);
}

void World::DisableComponent(Component* component) {
    auto& state = component->engineState();
    if (!state.live) return;
    HierarchyChanged();
    // Cleared before the callback, so that a nested disable from OnDisable returns at once.
    state.live = false;
    RemoveFromLists(component);
    Guarded([&] { component->OnDisable(); });
}

// Destroying has two steps: marking takes the target off the frame lists at once, while OnDisable,
// OnDestroy and the release wait for ProcessDestroys. A delay counts in scaled time: 2.5 asked for
// at time 10 falls due at 12.5.
void World::MarkForDestroy(Object* object, float delay) {
    if (delay > 0) {
        timedDestroys_.push_back({clock_.time + delay, object});
        return;
    }
    HierarchyChanged();
    if (auto* target = dynamic_cast<GameObject*>(object)) {
        if (target->marked_) return;
        MarkComponents(target);
        // Only the top object is queued, since TearDown goes through the children itself.
        destroyQueue_.emplace_back(target);
        return;
    }
    auto* component = dynamic_cast<Component*>(object);
    if (!component || component->engineState().marked) return;
    if (component == component->gameObject()->transform()) {
        Debug::LogError("Destroying the transform of '" + component->name() +
                        "' is not permitted; destroy its object instead.");
        return;
    }
    component->engineState().marked = true;
    RemoveFromLists(component);
    destroyQueue_.emplace_back(component);
}

void World::MarkComponents(GameObject* object) {
    object->marked_ = true;
    for (auto& component : object->components_) {
        component->engineState().marked = true;
        RemoveFromLists(component.get());
    }
    for (auto& child : object->children_) MarkComponents(child.get());
}

void World::MoveToRunLong(GameObject* object) {
    // Acts on the whole tree: asking for a child moves its root and everything under it. Templates
    // and objects of an unloaded scene stay where they are.
    GameObject* root = object->transform()->root()->gameObject();
    if (root->scene() == runLong_.get() || root->isTemplate()) return;
    if (root->scene() && root->scene()->state() == Scene::State::Unloaded) return;
    HierarchyChanged();
    auto owned = GameObject::Internals::Detach(root);
    runLong_->roots().push_back(std::move(owned));
    GameObject::Internals::SetScene(root, runLong_.get());
    GameObject::Internals::RefreshActivity(root);
    // Wakes objects moved out of a scene that was still being built. Those already awake and live
    // pass through unchanged because of their flags.
    if (root->activeInHierarchy()) Awaken(root);
}

// Ends a component in a fixed order: OnDisable if it was live, then OnDestroy if it was ever
// awakened. Coroutines and delayed calls are cancelled after that, so those started in OnDestroy
// go too, and it is marked dead last, so it still counts as alive during its own callbacks.
void World::EndComponent(Component* component) {
    auto& state = component->engineState();
    if (state.destroyed) return;
    state.marked = true;
    DisableComponent(component);
    RemoveFromLists(component);
    if (state.awakened) Guarded([&] { component->OnDestroy(); });
    component->StopAllCoroutines();
    invokes_.Cancel(component);
    state.destroyed = true;
    component->MarkDead();
}

void World::TearDown(GameObject* object) {
    // Children end before the object's own components, so a parent's OnDestroy runs after those of
    // its children.
    for (std::size_t i = 0; i < object->children_.size(); ++i) TearDown(object->children_[i].get());
    // OnDestroy may add components, so walk by index.
    for (std::size_t i = 0; i < object->components_.size(); ++i) EndComponent(object->components_[i].get());
    object->marked_ = true;
    object->MarkDead();
}

void World::DestroyNow(GameObject* object) {
    HierarchyChanged();
    // Callbacks run while the object still has its place in the hierarchy; only then is it
    // detached and released.
    TearDown(object);
    auto owned = GameObject::Internals::Detach(object);
    owned.reset();
}

void World::DestroyComponentNow(Component* component) {
    if (component->engineState().destroyed) return;
    HierarchyChanged();
    EndComponent(component);
    auto& list = component->gameObject()->components_;
    std::erase_if(list, [component](const auto& c) { return c.get() == component; });
}

void World::ProcessDestroys() {
    // OnDestroy may destroy more, so run until nothing is left.
    while (!destroyQueue_.empty()) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : batch) {
            Object* target = ref.get();
            // An earlier entry may have taken this one with it, for instance a component queued
            // before its object in an earlier call and its object ended first by a nested destroy.
            if (!target) continue;
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                DestroyNow(object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                DestroyComponentNow(component);
            }
        }
    }
}

void World::ProcessTimedDestroys() {
    if (timedDestroys_.empty()) return;
    std::vector<TimedDestroy> due;
    // Entries whose target is already gone are dropped without waiting for their time. RunFrame
    // calls ProcessDestroys right after this, so due objects go in the same frame.
    std::erase_if(timedDestroys_, [&](TimedDestroy& t) {
        if (!t.target) return true;
        if (t.at > clock_.time) return false;
        due.push_back(t);
        return true;
    });
    for (auto& t : due) MarkForDestroy(t.target.get(), 0);
}

// Activates at most one load per call, in the order requested. A foreground load is built and
// activated together; a background load built at the end of frame 10 is activated at the end of
// frame 11 at the earliest. One held back by allowSceneActivation also holds up those queued
// behind it.
void World::ProcessLoads() {
    if (pendingLoads_.empty()) return;
    // The reference survives a build that requests another load, because adding at the end of a
    // deque does not move its elements.
    PendingLoad& load = pendingLoads_.front();
    if (!load.built) {
        load.built = BuildScene(load.buildIndex);
        load.builtFrame = clock_.frameCount;
        if (!load.built) {
            pendingLoads_.pop_front();
            return;
        }
        if (load.background) {
            // Ready but held: activation comes on a later frame, once allowed.
            if (load.operation) load.operation->SetProgress(0.9f);
            return;
        }
    }
    if (load.background) {
        if (load.builtFrame >= clock_.frameCount) return;
        if (load.operation && !load.operation->allowSceneActivation) return;
    }
    // Both are taken out before the entry is popped, since load refers to it. Popping comes before
    // activation, so that a LoadSceneNow or RequestLoad from a callback finds the queue already
    // moved on.
    auto operation = load.operation;
    auto scene = std::move(load.built);
    pendingLoads_.pop_front();
    ActivateScene(std::move(scene));
    if (operation) operation->SetDone();
}

void World::AddSystem(FramePhase phase, std::function<void()> system, bool runsUnderCover) {
    systems_[static_cast<int>(phase)].push_back({std::move(system), runsUnderCover});
}

void World::RunSystems(FramePhase phase, bool underCoverOnly) {
    auto& list = systems_[static_cast<int>(phase)];
    // A system may add others to this phase, which can move the list: call a copy.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (underCoverOnly && !list[i].runsUnderCover) continue;
        auto system = list[i].run;
        Guarded([&] { system(); });
    }
}

void World::AdvanceClock(float realDelta) {
    if (!virtualClock_) {
        const auto now = std::chrono::steady_clock::now();
        realDelta = std::chrono::duration<float>(now - lastFrame_).count();
        // Updated while paused as well, so that the time spent paused does not arrive as one long
        // step on resuming.
        lastFrame_ = now;
    }
    realDelta = std::max(0.0f, realDelta);
    clock_.realtime += realDelta;
    if (isPaused()) return;
    // Limits the step after a stall: 2 s with a maximum of 1/3 and a scale of 0.5 moves realtime
    // by 2, unscaled time by about 0.333 and time by about 0.167.
    clock_.unscaledDelta = std::min(realDelta, clock_.maximumDelta);
    clock_.unscaledTime += clock_.unscaledDelta;
    clock_.delta = clock_.unscaledDelta * clock_.scale;
    clock_.time += clock_.delta;
    // Moves a fifth of the way to the new delta: from 0.02, a frame of 0.03 gives 0.022. The first
    // frame has nothing to smooth from and takes its delta as it is.
    clock_.smoothDelta = clock_.frameCount == 0
                             ? clock_.delta
                             : clock_.smoothDelta + (clock_.delta - clock_.smoothDelta) * 0.2f;
    ++clock_.frameCount;
}

RoutineScheduler::Now World::Now() const { return {clock_.time, clock_.realtime, clock_.frameCount}; }

void World::RunStarts() {
    // Start may enable more components, whose Start waits for the next pass.
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& ref : queue) {
        Component* component = ref.get();
        if (!component) continue;
        auto& state = component->engineState();
        state.startQueued = false;
        // A component disabled before its Start is dropped here; with startQueued cleared,
        // EnableComponent queues it again when it comes back.
        if (state.started || !state.live || state.marked) continue;
        state.started = true;
        Guarded([&] { component->Start(); });
    }
}

void World::RunFixedSteps() {
    // Catches up in whole steps: a first frame of 0.05 with steps of 0.02 runs two, and the 0.01
    // left over counts towards the next frame. A frame shorter than what is missing runs none.
    while (clock_.fixedTime + clock_.fixedDelta <= clock_.time) {
        clock_.fixedTime += clock_.fixedDelta;
        clock_.inFixedStep = true;
        fixedUpdates_.ForEach([](Component* c) { Guarded([c] { c->FixedUpdate(); }); });
        // Cleared before the routines resume, so the flag covers only the FixedUpdate calls.
        clock_.inFixedStep = false;
        routines_.ResumeFixedStep(Now());
    }
}

void World::RunFrame(float realDelta) {
    AdvanceClock(realDelta);
    if (isPaused()) {
        // In the background nothing runs; under a panel only what serves the panel. A quit asked
        // for meanwhile (the window closed) still ends the app.
        if (covered_ && !background_) {
            for (const FramePhase phase : {FramePhase::BeforeUpdate, FramePhase::AfterUpdate,
                                           FramePhase::Render, FramePhase::EndOfFrame}) {
                RunSystems(phase, true);
            }
        }
        if (quitRequested_) QuitNow();
        return;
    }
    // The order is what components rely on: Start before a component's first Update, LateUpdate
    // after all Updates and the routines resumed behind them, then drawing. Destroys and loads
    // wait for the end, when no list is being walked.
    dispatcher_.Drain();
    RunSystems(FramePhase::BeforeUpdate);
    RunStarts();
    RunFixedSteps();
    updates_.ForEach([](Component* c) { Guarded([c] { c->Update(); }); });
    invokes_.RunDue(clock_.time, clock_.frameCount);
    routines_.ResumeAfterUpdate(Now());
    RunSystems(FramePhase::AfterUpdate);
    lateUpdates_.ForEach([](Component* c) { Guarded([c] { c->LateUpdate(); }); });
    guiCalls_.ForEach([](Component* c) { Guarded([c] { c->OnGUI(); }); });
    RunSystems(FramePhase::Render);
    routines_.ResumeEndOfFrame(Now());
    RunSystems(FramePhase::EndOfFrame);
    ProcessTimedDestroys();
    ProcessDestroys();
    ProcessLoads();
    // Again, for what the scene change queued: objects destroyed from Awake, OnEnable or OnDestroy
    // go now rather than a frame later.
    ProcessDestroys();
    if (quitRequested_) QuitNow();
}

void World::ForEachLiveComponent(const std::function<void(Component*)>& action) {
    // A snapshot: the calls may change the hierarchy.
    const std::vector<Component*> components = LiveComponents();
    for (Component* component : components) {
        Ref<Component> alive(component);
        if (alive && !component->engineState().marked) action(component);
    }
}

void World::Pause(bool paused) { SetPauseReason(background_, paused); }

void World::Cover(bool covered) { SetPauseReason(covered_, covered); }

// Background and cover are separate reasons, and components hear only when the combined state
// changes. Going to the background while covered tells them nothing, and closing the panel there
// does not resume the app.
void World::SetPauseReason(bool& reason, bool value) {
    const bool before = isPaused();
    reason = value;
    const bool paused = isPaused();
    if (paused == before) return;
    ForEachLiveComponent([paused](Component* c) { Guarded([c, paused] { c->OnApplicationPause(paused); }); });
    // After the callbacks, so that preferences written in OnApplicationPause are saved as well.
    if (paused) prefs_->Save();
}

void World::RequestQuit() { quitRequested_ = true; }

void World::QuitNow() {
    quitRequested_ = true;
    if (quitDone_) return;
    // Set before the callbacks, so that a QuitNow from OnApplicationQuit returns at once and the
    // quit runs a single time.
    quitDone_ = true;
    ForEachLiveComponent([](Component* c) { Guarded([c] { c->OnApplicationQuit(); }); });
    prefs_->Save();
}

std::vector<GameObject*> World::LoadedRoots() const {
    std::vector<GameObject*> roots;
    for (Scene* scene : {active_, runLong_.get()}) {
        if (!scene || !scene->isLoaded()) continue;
        for (const auto& root : scene->roots()) roots.push_back(root.get());
    }
    return roots;
}

namespace {
void CollectLive(GameObject* object, std::vector<Component*>& out) {
    // An inactive or marked object ends the walk for everything below it. Disabled components on
    // active objects are still collected, as only the mark is checked.
    if (!object->activeInHierarchy() || object->isMarkedForDestroy()) return;
    for (const auto& component : object->components()) {
        if (!component->engineState().marked) out.push_back(component.get());
    }
    for (const auto& child : object->children()) CollectLive(child.get(), out);
}
}  // namespace

// The list is rebuilt in place when the revision has moved on; the revision starts at 1 and this
// cache at 0, so the first call builds it. Callers whose work may change the hierarchy need their
// own copy, as ForEachLiveComponent takes, and code that changes the hierarchy has to call
// HierarchyChanged or this goes stale.
const std::vector<Component*>& World::LiveComponents() const {
    if (liveRevision_ == hierarchyRevision_) return live_;
    live_.clear();
    for (GameObject* root : LoadedRoots()) CollectLive(root, live_);
    liveRevision_ = hierarchyRevision_;
    return live_;
}

const std::vector<Component*>& World::LiveComponentsOfType(std::type_index type,
                                                           bool (*matches)(const Component*)) const {
    // The cache is keyed by the type alone, so the same type has to come with an equivalent
    // `matches` each time; a different one would get the list filtered by the first.
    TypedList& list = liveByType_[type];
    if (list.revision == hierarchyRevision_) return list.components;
    list.components.clear();
    for (Component* component : LiveComponents()) {
        if (matches(component)) list.components.push_back(component);
    }
    list.revision = hierarchyRevision_;
    return list.components;
}

}  // namespace engine
