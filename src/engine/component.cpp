/*
 * Implements what a component shares with its object and the world: enabling, coroutines, delayed
 * invokes and named message handlers. Routines and invokes are run by the current World, while the
 * component itself keeps its routine handles and handlers. Calls that stop or query such work do
 * nothing when no world exists, whereas starting work needs one.
 */
#include "platform/engine/component.h"

#include "engine/world.h"
#include "platform/console.h"
#include "platform/engine/game_object.h"

namespace engine {

// Takes over the callbacks, execution order and clone function but not the owner, handlers or
// routines, which belong to a single instance.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {
    state_.callbacks = other.state_.callbacks;
    state_.executionOrder = other.state_.executionOrder;
    state_.clone = other.state_.clone;
}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string none;
    return gameObject_ ? gameObject_->name : none;
}

bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (World* world = World::CurrentOrNull()) world->HierarchyChanged();
    // The world hears of every change above, but the enable and disable calls need an attached
    // component that is not marked.
    if (!gameObject_ || state_.marked) return;
    World& world = World::Current();
    if (enabled) {
        world.EnableComponent(this);
    } else {
        world.DisableComponent(this);
    }
}

// Depends on the object being active, not on enabled_, so a disabled component can still start a
// routine. A marked component gets an empty handle without a log line.
RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + name() +
                        "' is inactive!");
        return {};
    }
    if (state_.marked) return {};
    World& world = World::Current();
    const auto& clock = world.clock();
    // Forget routines that have ended, so the list stays as long as the live ones.
    if (state_.routines.size() >= 16) {
        std::erase_if(state_.routines,
                      [&](const RoutineHandle& h) { return !world.routines().IsRunning(h); });
    }
    RoutineHandle handle =
        world.routines().Start(this, std::move(routine), {clock.time, clock.realtime, clock.frameCount});
    if (handle) state_.routines.push_back(handle);
    return handle;
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    if (World* world = World::CurrentOrNull()) world->routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    World* world = World::CurrentOrNull();
    // Taken out of the member first, so the loop walks a list that nothing else can change.
    auto routines = std::move(state_.routines);
    state_.routines.clear();
    if (!world) return;
    for (const auto& handle : routines) world->routines().Stop(handle);
}

void Component::RegisterOperation(std::string name, std::function<void()> operation) {
    // Wraps the operation so that it drops the argument. Operations and messages therefore share
    // one set of names, and a later registration replaces an earlier one.
    RegisterMessage(std::move(name), [operation = std::move(operation)](const std::any&) { operation(); });
}

void Component::RegisterMessage(std::string name, std::function<void(const std::any&)> handler) {
    for (auto& [existing, fn] : state_.handlers) {
        if (existing == name) {
            fn = std::move(handler);
            return;
        }
    }
    state_.handlers.emplace_back(std::move(name), std::move(handler));
}

// The pointer leads into the handler list, so it is good only until the next registration.
const std::function<void(const std::any&)>* Component::FindHandler(std::string_view name) const {
    for (const auto& [existing, fn] : state_.handlers) {
        if (existing == name) return &fn;
    }
    return nullptr;
}

// A repeat rate of 0 stands for a single call.
void Component::Invoke(const std::string& name, float delay) { InvokeRepeating(name, delay, 0); }

void Component::InvokeRepeating(const std::string& name, float delay, float repeatRate) {
    if (state_.marked) return;
    World& world = World::Current();
    const auto& clock = world.clock();
    // At time 10 a delay of 2 makes the call due at 12; negative delays and rates count as 0.
    world.invokes().Add(this, name, clock.time + std::max(0.0f, delay), std::max(0.0f, repeatRate),
                        clock.frameCount);
}

void Component::CancelInvoke() {
    if (World* world = World::CurrentOrNull()) world->invokes().Cancel(this);
}

void Component::CancelInvoke(const std::string& name) {
    if (World* world = World::CurrentOrNull()) world->invokes().Cancel(this, name);
}

bool Component::IsInvoking(const std::string& name) const {
    World* world = World::CurrentOrNull();
    return world && world->invokes().IsPending(this, name);
}

void RoutineHandle::Stop() const {
    if (World* world = World::CurrentOrNull()) world->routines().Stop(*this);
}

bool RoutineHandle::IsRunning() const {
    World* world = World::CurrentOrNull();
    return world && *this && world->routines().IsRunning(*this);
}

}  // namespace engine
