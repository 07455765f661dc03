#pragma once
// The base of objects spawned through PoolManager: they know their pool and send themselves back.

#include "platform/engine.h"
#include "platform/spawn_pool.h"
#include "platform/tween.h"

class PoolElement : public engine::Component {
public:
    // Empty for objects that did not come from PoolManager; those are destroyed instead.
    engine::Ref<engine::SpawnPool> pool;

    void Awake() override;
    void OnDisable() override;

    // The spawn pool's notices.
    virtual void OnSpawned();
    virtual void OnDespawned();
    virtual void SetPosition(engine::Vector3 position);
    virtual void SetRotation(engine::Quaternion rotation);
    virtual void SetScale(engine::Vector3 scale);
    virtual void SetEulerAngles(engine::Vector3 euler);

    void AssignSelf(engine::SpawnPool* spawnPool);
    // After `delay` seconds of real time, so it also happens while the game is paused.
    void DespawnSelf(float delay);
    void DespawnSelf();

private:
    engine::Tween pendingDespawn_;
};
