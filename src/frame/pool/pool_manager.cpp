/*
 * Turns a PoolType or a template into a spawned clone and takes clones back. The PoolType
 * overloads first resolve a template through poolAsset and then continue in the template
 * overloads. Those check their inputs with CanSpawn, spawn, and pass the clone through AssignPool.
 * Failures come back as null, so callers must test the result.
 */
#include "frame/pool/pool_manager.h"

using engine::Quaternion;
using engine::SpawnPool;
using engine::Transform;
using engine::Vector3;

// Keeps the manager's own object across scene loads.
void PoolManager::Initiate() { engine::DontDestroyOnLoad(gameObject()); }

bool PoolManager::CanSpawn(const Transform* templ, const SpawnPool* spawnPool) const {
    if (!templ) {
        engine::Debug::LogError("Cannot spawn: the template is missing");
        return false;
    }
    if (!spawnPool) {
        engine::Debug::LogError("Cannot spawn " + templ->name() + ": PoolManager has no spawn pool for it");
        return false;
    }
    return true;
}

Transform* PoolManager::TemplateOf(PoolType poolType) const {
    if (!poolAsset) {
        engine::Debug::LogError("Cannot spawn PoolType " + EnumName(poolType) +
                                ": PoolManager has no poolAsset");
        return nullptr;
    }
    return poolAsset->GetPoolElement(poolType);
}

Transform* PoolManager::SpawnObject(PoolType poolType) {
    Transform* templ = TemplateOf(poolType);
    // No second error is logged here: a null template ends the call before CanSpawn could report
    // it.
    return templ ? SpawnObject(templ) : nullptr;
}

Transform* PoolManager::SpawnObject(PoolType poolType, Vector3 position, Quaternion rotation,
                                    Transform* parent) {
    Transform* templ = TemplateOf(poolType);
    return templ ? SpawnObject(templ, position, rotation, parent) : nullptr;
}

PoolElement* PoolManager::SpawnPoolElement(PoolType poolType) {
    Transform* clone = SpawnObject(poolType);
    // Null can also mean that the clone has no PoolElement; the clone itself has been spawned all
    // the same.
    return clone ? clone->GetComponent<PoolElement>() : nullptr;
}

PoolElement* PoolManager::SpawnPoolElement(PoolType poolType, Vector3 position, Quaternion rotation,
                                           Transform* parent) {
    Transform* clone = SpawnObject(poolType, position, rotation, parent);
    return clone ? clone->GetComponent<PoolElement>() : nullptr;
}

Transform* PoolManager::SpawnObject(Transform* templ) {
    if (!CanSpawn(templ, poolDestroy.get())) return nullptr;
    return AssignPool(poolDestroy->Spawn(templ), poolDestroy.get());
}

Transform* PoolManager::SpawnObject(Transform* templ, Vector3 position, Quaternion rotation) {
    if (!CanSpawn(templ, poolDestroy.get())) return nullptr;
    return AssignPool(poolDestroy->Spawn(templ, position, rotation), poolDestroy.get());
}

Transform* PoolManager::SpawnObject(Transform* templ, Vector3 position, Quaternion rotation,
                                    Transform* parent) {
    if (!CanSpawn(templ, poolDestroy.get())) return nullptr;
    return AssignPool(poolDestroy->Spawn(templ, position, rotation, parent), poolDestroy.get());
}

Transform* PoolManager::SpawnDontDestroy(Transform* templ) {
    if (!CanSpawn(templ, poolDontDestroy.get())) return nullptr;
    return AssignPool(poolDontDestroy->Spawn(templ), poolDontDestroy.get());
}

Transform* PoolManager::AssignPool(Transform* clone, SpawnPool* spawnPool) {
    if (!clone) return clone;
    // Without this tag the element's pool stays empty, and DespawnSelf() would destroy the clone
    // instead of handing it back. Clones without a PoolElement are returned untagged.
    if (auto* element = clone->GetComponent<PoolElement>()) element->AssignSelf(spawnPool);
    return clone;
}

void PoolManager::DespawnObject(Transform* clone) {
    // Only clones that poolDestroy counts as spawned are handed back to it; others are merely
    // deactivated. This also covers a clone that was already despawned.
    if (poolDestroy && clone && poolDestroy->IsSpawned(clone)) {
        poolDestroy->Despawn(clone);
        // The clone may have been spawned under a caller's parent, so it is moved back under the
        // pool's group.
        clone->SetParent(poolDestroy->group(), true);
    } else if (clone) {
        clone->gameObject()->SetActive(false);
    }
}

void PoolManager::DeSpawnAll() {
    if (poolDestroy) poolDestroy->DespawnAll();
}
