#pragma once
// Hierarchy surgery shared by transforms, instantiation and the world.

#include <memory>

#include "platform/engine/game_object.h"

namespace engine {

struct GameObject::Internals {
    // Moves `object` under `parent` (or to its scene's roots), updating scenes and activity.
    static void Reparent(GameObject* object, GameObject* parent);
    // Places a new, parentless object at the end of `scene`'s roots.
    static GameObject* AdoptRoot(Scene* scene, std::unique_ptr<GameObject> object);
    static void AdoptChild(GameObject* parent, std::unique_ptr<GameObject> child);
    // Links a new copy into place without running any lifecycle; RefreshActivity makes it live.
    static void Link(std::unique_ptr<GameObject> object, Scene* scene, GameObject* parent);
    static std::unique_ptr<GameObject> Detach(GameObject* object);
    static int SiblingIndex(const GameObject* object);
    static void SetSiblingIndex(GameObject* object, int index);
    // Recomputes activity below `object` and runs the lifecycle for what changed.
    static void RefreshActivity(GameObject* object);
    static void SetScene(GameObject* object, Scene* scene);
    static void MarkSubtree(GameObject* object);
    static void SetActiveFlag(GameObject* object, bool active) { object->activeSelf_ = active; }
};

}  // namespace engine
