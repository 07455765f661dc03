#pragma once
// The unit of behaviour on a scene object. App components derive from Component, keep their
// authored values as public fields with defaults, and override the lifecycle calls they need:
//
//   Awake       when created (when its object is first active; at once for an active object)
//   OnEnable    each time it becomes active and enabled
//   Start       once, before its first per-frame call
//   Update / LateUpdate / FixedUpdate / OnGUI   per frame, after the frame's updates, per fixed
//               step, and in the immediate-mode drawing pass
//   OnDisable / OnDestroy, OnApplicationPause(bool), OnApplicationQuit
//
// Within one frame components are called in creation order; a type may declare
// `static constexpr int ExecutionOrder = N;` to run before (negative) or after (positive) the rest.

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace engine {

class GameObject;
class Transform;

// Which per-frame calls a component type overrides, so the engine calls only those.
enum CallbackFlags : std::uint8_t {
    kCallsUpdate = 1,
    kCallsLateUpdate = 2,
    kCallsFixedUpdate = 4,
    kCallsOnGUI = 8,
};

class Component : public Object {
public:
    Component() = default;
    // A copy carries the authored fields only: no object, no routines, no registered names.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Routines. Starting on an inactive object logs an error and returns an empty handle.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Named operations, registered when the component is created (in Awake). Invoke runs one
    // once after `delay` scaled game seconds; messages (GameObject::SendMessage) reach them too.
    void RegisterOperation(std::string name, std::function<void()> operation);
    void RegisterMessage(std::string name, std::function<void(const std::any&)> handler);
    void Invoke(const std::string& name, float delay);
    void InvokeRepeating(const std::string& name, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    // Engine bookkeeping; app code does not use these.
    struct EngineState {
        bool awakened = false;
        bool started = false;
        bool live = false;    // OnEnable has run and OnDisable has not
        bool marked = false;  // marked for destruction
        bool destroyed = false;
        bool startQueued = false;
        std::uint8_t callbacks = 0;
        int executionOrder = 0;
        std::uint64_t sequence = 0;
        int dispatchSlots[4] = {-1, -1, -1, -1};
        Component* (*clone)(const Component&) = nullptr;
        std::vector<RoutineHandle> routines;
        std::vector<std::pair<std::string, std::function<void(const std::any&)>>> handlers;
    };
    EngineState& engineState() { return state_; }
    const EngineState& engineState() const { return state_; }
    void AttachTo(GameObject* owner) { gameObject_ = owner; }
    const std::function<void(const std::any&)>* FindHandler(std::string_view name) const;

private:
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    EngineState state_;
};

}  // namespace engine
