#pragma once
// Reuses copies of templates instead of making and destroying them: despawned instances wait,
// inactive, under the pool's own transform until the next Spawn of the same template.
// Spawned instances hear "OnSpawned" once placed and active, and "OnDespawned" while still active.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/math.h"

namespace engine {

class SpawnPool : public Component {
public:
    SpawnPool() = default;
    // A copied pool starts empty: the instances belong to the original.
    SpawnPool(const SpawnPool& other);

    std::string poolName;
    bool dontDestroyOnLoad = false;  // keep the pool, and what it holds, across scene loads

    void Awake() override;

    // A free instance of `templ` if there is one, else a new copy; placed under `parent` (else
    // the pool's transform) at the template's local placement, or at the given world position
    // and rotation. Null (with an error) for a null template.
    Transform* Spawn(Transform* templ);
    Transform* Spawn(Transform* templ, Vector3 position, Quaternion rotation);
    Transform* Spawn(Transform* templ, Vector3 position, Quaternion rotation, Transform* parent);

    bool IsSpawned(const Transform* instance) const;
    // Deactivates an instance this pool spawned and keeps it for reuse, in place under the pool's
    // transform; anything else only gets a warning.
    void Despawn(Transform* instance);
    void DespawnAll();

    Transform* group() const { return transform(); }

private:
    struct Spawned {
        Ref<Transform> instance;
        Ref<Transform> templ;
    };
    struct FreeList {
        Ref<Transform> templ;
        std::vector<Ref<Transform>> instances;
    };

    Transform* Place(Transform* templ, const Vector3* position, const Quaternion* rotation,
                     Transform* parent);
    Transform* TakeFree(const Transform* templ);

    std::vector<Spawned> spawned_;
    std::vector<FreeList> free_;
};

}  // namespace engine
