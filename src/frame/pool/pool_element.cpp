/*
 * Lets a spawned object react to its pool's messages and leave the scene, at once or after a
 * delay. Both ways end in DespawnSelf(), which goes through PoolManager when a pool was assigned
 * and destroys the object otherwise.
 */
#include "frame/pool/pool_element.h"

#include <exception>

#include "frame/pool/pool_manager.h"
#include "frame/utility/frame_work_utility.h"

void PoolElement::Awake() {
    // The lambdas call virtual methods, so overrides are reached. A subclass with its own Awake
    // must call this one to keep receiving the messages.
    RegisterMessage("OnSpawned", [this](const std::any&) { OnSpawned(); });
    RegisterMessage("OnDespawned", [this](const std::any&) { OnDespawned(); });
}

void PoolElement::OnDisable() {
    // A despawn scheduled for this stay in the scene must not cut the next spawn short.
    pendingDespawn_.Kill();
}

void PoolElement::OnSpawned() {}

void PoolElement::OnDespawned() {}

void PoolElement::SetPosition(engine::Vector3 position) { transform()->SetPosition(position); }

void PoolElement::SetRotation(engine::Quaternion rotation) { transform()->SetRotation(rotation); }

void PoolElement::SetScale(engine::Vector3 scale) { transform()->SetLocalScale(scale); }

void PoolElement::SetEulerAngles(engine::Vector3 euler) { transform()->SetEulerAngles(euler); }

void PoolElement::AssignSelf(engine::SpawnPool* spawnPool) { pool = spawnPool; }

void PoolElement::DespawnSelf(float delay) {
    if (delay > 0) {
        // A new delay replaces the one still pending, so the latest call decides.
        pendingDespawn_.Kill();
        pendingDespawn_ = engine::Tweens::DelayedCall(
            delay,
            [self = engine::Ref<PoolElement>(this)] {
                if (self) self->DespawnSelf();
            },
            true);
    } else {
        DespawnSelf();
    }
}

void PoolElement::DespawnSelf() {
    try {
        if (pool) {
            PoolManager* manager = MonoSingleton<PoolManager>::Instance();
            if (!manager) throw std::runtime_error("no PoolManager to take back " + gameObject()->name);
            manager->DespawnObject(transform());
        } else {
            engine::Destroy(gameObject());
        }
    } catch (const std::exception& e) {
        FrameWorkUtility::Log(e);
    }
}
