#pragma once
// Spawns templates through the spawn-pool package, by PoolType or by template, and takes clones
// back. Clones are tagged with the pool they came from so they can send themselves back.

#include <memory>

#include "frame/pool/pool_asset.h"
#include "frame/pool/pool_element.h"
#include "frame/pool/pool_type.h"
#include "frame/singleton/mono_singleton.h"
#include "platform/spawn_pool.h"

class PoolManager : public MonoSingleton<PoolManager> {
public:
    std::shared_ptr<PoolAsset> poolAsset;
    // Its clones belong to the current scenes.
    engine::Ref<engine::SpawnPool> poolDestroy;
    // Its clones survive scene loads.
    engine::Ref<engine::SpawnPool> poolDontDestroy;

    void Initiate() override;

    engine::Transform* SpawnObject(PoolType poolType);
    engine::Transform* SpawnObject(PoolType poolType, engine::Vector3 position, engine::Quaternion rotation,
                                   engine::Transform* parent);
    PoolElement* SpawnPoolElement(PoolType poolType);
    PoolElement* SpawnPoolElement(PoolType poolType, engine::Vector3 position, engine::Quaternion rotation,
                                  engine::Transform* parent);
    engine::Transform* SpawnObject(engine::Transform* templ);
    engine::Transform* SpawnObject(engine::Transform* templ, engine::Vector3 position,
                                   engine::Quaternion rotation);
    engine::Transform* SpawnObject(engine::Transform* templ, engine::Vector3 position,
                                   engine::Quaternion rotation, engine::Transform* parent);
    engine::Transform* SpawnDontDestroy(engine::Transform* templ);

    engine::Transform* AssignPool(engine::Transform* clone, engine::SpawnPool* spawnPool);
    void DespawnObject(engine::Transform* clone);
    void DeSpawnAll();

private:
    // Null with an error when there is no template or no pool to spawn from.
    bool CanSpawn(const engine::Transform* templ, const engine::SpawnPool* spawnPool) const;
    engine::Transform* TemplateOf(PoolType poolType) const;
};
