#include "platform/spawn_pool.h"

#include <algorithm>
#include <string>

#include "platform/console.h"
#include "platform/engine/game_object.h"
#include "platform/engine/instantiate.h"

namespace engine {

namespace {

// Reused or new, an instance starts out laid out as its template, whatever happened to it before.
void LayOutAs(Transform* instance, Transform* templ) {
    RectTransform* rect = instance->asRect();
    if (rect && templ->isRect()) {
        // UI keeps its place relative to the anchors, as a copy under a new parent does.
        rect->SetAnchoredPosition3D(templ->asRect()->anchoredPosition3D());
    } else {
        instance->SetLocalPosition(templ->localPosition());
    }
    instance->SetLocalRotation(templ->localRotation());
    instance->SetLocalScale(templ->localScale());
}

}  // namespace

SpawnPool::SpawnPool(const SpawnPool& other)
    : Component(other), poolName(other.poolName), dontDestroyOnLoad(other.dontDestroyOnLoad) {}

void SpawnPool::Awake() {
    if (dontDestroyOnLoad) Object::DontDestroyOnLoad(gameObject());
}

Transform* SpawnPool::Spawn(Transform* templ) { return Place(templ, nullptr, nullptr, nullptr); }

Transform* SpawnPool::Spawn(Transform* templ, Vector3 position, Quaternion rotation) {
    return Place(templ, &position, &rotation, nullptr);
}

Transform* SpawnPool::Spawn(Transform* templ, Vector3 position, Quaternion rotation, Transform* parent) {
    return Place(templ, &position, &rotation, parent);
}

Transform* SpawnPool::TakeFree(const Transform* templ) {
    // Forget templates destroyed since; their waiting instances can never be asked for again.
    std::erase_if(free_, [](const FreeList& list) { return !list.templ; });
    auto bucket = std::find_if(free_.begin(), free_.end(),
                               [templ](const FreeList& list) { return list.templ.get() == templ; });
    if (bucket == free_.end()) return nullptr;
    while (!bucket->instances.empty()) {
        Transform* instance = bucket->instances.back();
        bucket->instances.pop_back();
        if (instance) return instance;
    }
    return nullptr;
}

Transform* SpawnPool::Place(Transform* templ, const Vector3* position, const Quaternion* rotation,
                            Transform* parent) {
    if (!IsAlive(templ)) {
        Debug::LogError("SpawnPool " + poolName + ": cannot spawn a null template");
        return nullptr;
    }
    Transform* under = parent ? parent : group();
    Transform* instance = TakeFree(templ);
    if (instance) {
        instance->SetParent(under, false);
    } else {
        // A new copy is live at once, so it is placed as it is made: its Awake sees where it is.
        instance =
            position ? Instantiate(templ, *position, *rotation, under) : Instantiate(templ, under, false);
        if (!instance) {
            Debug::LogError("SpawnPool " + poolName + ": could not copy " + templ->name());
            return nullptr;
        }
    }
    LayOutAs(instance, templ);
    if (position) instance->SetPositionAndRotation(*position, *rotation);
    instance->gameObject()->SetActive(true);
    std::erase_if(spawned_, [](const Spawned& spawned) { return !spawned.instance; });
    spawned_.push_back({instance, templ});
    instance->gameObject()->SendMessage("OnSpawned");
    return instance;
}

bool SpawnPool::IsSpawned(const Transform* instance) const {
    if (!IsAlive(instance)) return false;
    return std::any_of(spawned_.begin(), spawned_.end(),
                       [instance](const Spawned& spawned) { return spawned.instance.get() == instance; });
}

void SpawnPool::Despawn(Transform* instance) {
    const bool alive = IsAlive(instance);
    auto found = std::find_if(spawned_.begin(), spawned_.end(),
                              [instance](const Spawned& s) { return s.instance.get() == instance; });
    if (!alive || found == spawned_.end()) {
        Debug::LogWarning("SpawnPool " + poolName + ": " + (alive ? instance->name() : std::string("null")) +
                          " was not spawned by this pool");
        return;
    }
    Transform* templ = found->templ;
    // Off the list before the message, so a handler despawning it again only gets a warning.
    spawned_.erase(found);
    instance->gameObject()->SendMessage("OnDespawned");
    if (!IsAlive(instance)) return;
    instance->gameObject()->SetActive(false);
    instance->SetParent(group(), true);
    if (!IsAlive(templ)) return;
    auto bucket = std::find_if(free_.begin(), free_.end(),
                               [templ](const FreeList& list) { return list.templ.get() == templ; });
    if (bucket == free_.end()) {
        free_.push_back({templ, {}});
        bucket = std::prev(free_.end());
    }
    bucket->instances.push_back(instance);
}

void SpawnPool::DespawnAll() {
    // A copy: despawning edits the list, and handlers may spawn or despawn in turn.
    const std::vector<Spawned> spawned = spawned_;
    for (const Spawned& entry : spawned) {
        if (Transform* instance = entry.instance; instance && IsSpawned(instance)) Despawn(instance);
    }
}

}  // namespace engine
