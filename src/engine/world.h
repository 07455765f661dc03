#pragma once
// The running engine: scenes and their objects, the frame loop, routines, delayed calls, time,
// preferences and the main-thread queue. The binary makes one with a real clock; tests make one
// per test with a virtual clock. Exactly one World is current at a time.

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/dispatch_list.h"
#include "engine/dispatcher_queue.h"
#include "engine/invoke_queue.h"
#include "engine/routine_scheduler.h"
#include "platform/engine.h"
#include "platform/screen.h"

namespace engine {

// Points in the frame where engine systems (tweens, rendering, input) hook in.
enum class FramePhase { BeforeUpdate, AfterUpdate, Render, EndOfFrame };

struct WorldOptions {
    bool virtualClock = true;
    std::unique_ptr<PreferenceStore> prefs;  // in-memory when empty
    std::string dataPath;
    std::string contentPath;
    std::uint32_t seed = 0;
    float fixedDeltaTime = 0.02f;
};

// The screen a world draws on; platform/screen.h reads and changes the current world's.
struct ScreenState {
    // Portrait phone proportions until the binding reports the real size.
    int width = 720;
    int height = 1280;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    float stageAspect = 0;  // zero: the stage is the whole screen
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    // Scenes.
    void SetBuildList(std::vector<BuildListEntry> list);
    const std::vector<BuildListEntry>& buildList() const { return buildList_; }
    Scene* activeScene() const { return active_; }
    Scene* runLongScene() const { return runLong_.get(); }
    Scene* templateScene() const { return templates_.get(); }
    // Where new objects go: the scene being built, else the active scene.
    Scene* creationScene() const;
    bool RequestLoad(int buildIndex, std::shared_ptr<AsyncOperation> operation, bool background);
    int BuildIndexOf(std::string_view name) const;
    // Builds and activates a scene now, outside the frame loop (start-up and tests).
    bool LoadSceneNow(int buildIndex);

    // The frame loop. With a virtual clock, each frame advances by the given real seconds; with a
    // real clock the argument is ignored and the steady clock decides.
    void RunFrame(float realDelta = 1.0f / 60.0f);
    // Going to the background and back: components hear of it, preferences are saved on pause,
    // and frames advance only the real clock until resumed.
    void Pause(bool paused);
    // Another activity's full-screen panel (an ad) comes over the app or goes away. As on a
    // phone, the app is paused while covered, whatever Pause says; only the systems added to run
    // under cover (input, UI routing, drawing, the stand-in that owns the panel) keep going, so
    // the panel is seen and can be closed while nothing reaches the app behind it.
    void Cover(bool covered);
    // Ends the run after the current frame (components get OnApplicationQuit, preferences save).
    void RequestQuit();
    void QuitNow();
    bool quitRequested() const { return quitRequested_; }
    bool quitDone() const { return quitDone_; }
    bool isPaused() const { return background_ || covered_; }
    bool isCovered() const { return covered_; }

    void AddSystem(FramePhase phase, std::function<void()> system, bool runsUnderCover = false);

    // Per-world engine services made on first use (tweens, later rendering and input):
    // T is constructed with the world and may add systems.
    template <class T>
    T& Extension() {
        auto& slot = extensions_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>(*this);
        return *std::static_pointer_cast<T>(slot);
    }

    // Time.
    struct Clock {
        double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
        float delta = 0, unscaledDelta = 0, smoothDelta = 0, scale = 1, fixedDelta = 0.02f;
        float maximumDelta = 1.0f / 3.0f;
        int frameCount = 0;
        bool inFixedStep = false;
    };
    Clock& clock() { return clock_; }

    PreferenceStore& prefs() { return *prefs_; }
    RoutineScheduler& routines() { return routines_; }
    InvokeQueue& invokes() { return invokes_; }
    DispatcherQueue& dispatcher() { return dispatcher_; }
    const std::string& dataPath() const { return dataPath_; }
    const std::string& contentPath() const { return contentPath_; }
    // What platform/screen.h, platform/input.h's mobile switch and platform/services.h forward to.
    ScreenState& screen() { return screen_; }
    bool& mobilePlatform() { return mobilePlatform_; }
    using ServiceMap = std::unordered_map<std::type_index, std::shared_ptr<void>>;
    ServiceMap& services() { return services_; }

    // Lifecycle plumbing used by objects and components.
    bool IsLive(const GameObject* object) const;
    // While a copy is being assembled its components get no lifecycle calls.
    void BeginCloning() { ++cloning_; }
    void EndCloning() { --cloning_; }
    void OnComponentAttached(Component* component);
    void OnActivated(GameObject* object);    // object became active in hierarchy
    void OnDeactivated(GameObject* object);  // object became inactive in hierarchy
    void EnableComponent(Component* component);
    void DisableComponent(Component* component);
    void MarkForDestroy(Object* object, float delay);
    void MoveToRunLong(GameObject* object);
    void Awaken(GameObject* root);  // runs creation calls over a hierarchy now live
    std::uint64_t NextSequence() { return ++sequence_; }
    // Every component on an active object of the loaded scenes, in hierarchy order; kept between
    // changes to the hierarchy.
    const std::vector<Component*>& LiveComponents() const;
    // Counts changes to what is live and how it nests (objects added, moved, activated or
    // destroyed; components added, enabled, disabled or removed; scenes loaded), so walks over the
    // scenes can be kept until the next one.
    std::uint64_t hierarchyRevision() const { return hierarchyRevision_; }
    // The live components of one type (`matches` tells them), kept likewise.
    const std::vector<Component*>& LiveComponentsOfType(std::type_index type,
                                                        bool (*matches)(const Component*)) const;
    void HierarchyChanged() { ++hierarchyRevision_; }
    std::vector<GameObject*> LoadedRoots() const;

private:
    struct PendingLoad {
        int buildIndex;
        std::shared_ptr<AsyncOperation> operation;
        bool background;
        std::unique_ptr<Scene> built;
        int builtFrame;
    };
    struct TimedDestroy {
        double at;
        Ref<Object> target;
    };

    void AdvanceClock(float realDelta);
    void RunStarts();
    void RunFixedSteps();
    void RunSystems(FramePhase phase, bool underCoverOnly = false);
    void SetPauseReason(bool& reason, bool value);
    void ProcessDestroys();
    void ProcessTimedDestroys();
    void ProcessLoads();
    void UnloadScene(Scene* scene);
    void RemoveFromLists(Component* component);
    void MarkComponents(GameObject* object);
    RoutineScheduler::Now Now() const;
    std::unique_ptr<Scene> BuildScene(int buildIndex);
    void ActivateScene(std::unique_ptr<Scene> scene);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void EndComponent(Component* component);
    void TearDown(GameObject* object);
    void ForEachLiveComponent(const std::function<void(Component*)>& action);

    Clock clock_;
    bool virtualClock_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point lastFrame_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::string dataPath_;
    std::string contentPath_;

    std::vector<BuildListEntry> buildList_;
    std::unique_ptr<Scene> activeOwned_;
    Scene* active_ = nullptr;
    std::unique_ptr<Scene> runLong_;
    std::unique_ptr<Scene> templates_;
    Scene* building_ = nullptr;
    std::deque<PendingLoad> pendingLoads_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;

    DispatchList updates_, lateUpdates_, fixedUpdates_, guiCalls_;
    std::vector<Ref<Component>> startQueue_;
    RoutineScheduler routines_;
    InvokeQueue invokes_;
    DispatcherQueue dispatcher_;
    struct System {
        std::function<void()> run;
        bool runsUnderCover = false;
    };
    std::vector<System> systems_[4];
    std::unordered_map<std::type_index, std::shared_ptr<void>> extensions_;
    ScreenState screen_;
    bool mobilePlatform_ = false;
    ServiceMap services_;

    std::uint64_t sequence_ = 0;
    std::uint64_t hierarchyRevision_ = 1;
    mutable std::uint64_t liveRevision_ = 0;
    mutable std::vector<Component*> live_;
    struct TypedList {
        std::uint64_t revision = 0;
        std::vector<Component*> components;
    };
    mutable std::unordered_map<std::type_index, TypedList> liveByType_;
    int cloning_ = 0;
    bool background_ = false;
    bool covered_ = false;
    bool quitRequested_ = false;
    bool quitDone_ = false;
    World* previous_ = nullptr;
};

}  // namespace engine
