/*
 * Instantiates each template in `values` unless an object of the same name is found, so the name
 * serves as the manager's identity.
 */
#include "drawing/singleton_manager.h"

namespace Quillon::Pictura::Logic {

void SingletonManager::Awake() {
    for (const auto& value : values) {
        if (!value) continue;
        if (engine::GameObject::Find(value->name)) continue;
        auto* manager =
            engine::Instantiate(value.get(), engine::Vector3::zero(), engine::Quaternion::identity());
        // The instance takes the template's exact name, by which a later Awake finds it.
        if (manager) manager->name = value->name;
    }
}

}  // namespace Quillon::Pictura::Logic
