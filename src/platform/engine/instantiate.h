#pragma once
// Copies of templates and live objects, and lookups of components over the loaded scenes.

#include <typeindex>
#include <vector>

#include "platform/engine/game_object.h"

namespace engine {

namespace detail {
struct Placement {
    Transform* parent = nullptr;
    bool worldPositionStays = false;
    bool placed = false;
    Vector3 position;
    Quaternion rotation;
};
// Copies the whole hierarchy of `original`'s scene object with every component's fields,
// remapping refs that point inside it; returns the copy of `original` itself.
Object* InstantiateObject(const Object* original, const Placement& placement);
// The live components of type T, in hierarchy order.
const std::vector<Component*>& LiveComponentsOfType(std::type_index type, bool (*matches)(const Component*));
template <class T>
const std::vector<Component*>& LiveOfType() {
    return LiveComponentsOfType(typeid(T),
                                [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
}
}  // namespace detail

// The copy is active and live at once (its components are created before this returns) in the
// scene being built or the active scene, unless it is placed under a parent.
template <class T>
T* Instantiate(const T* original) {
    return dynamic_cast<T*>(detail::InstantiateObject(original, {}));
}
template <class T>
T* Instantiate(const T* original, Transform* parent, bool worldPositionStays = false) {
    return dynamic_cast<T*>(detail::InstantiateObject(original, {parent, worldPositionStays, false, {}, {}}));
}
template <class T>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
    return dynamic_cast<T*>(detail::InstantiateObject(original, {parent, false, true, position, rotation}));
}

// The first (or every) component of type T on an active object of the loaded scenes, in
// hierarchy order.
template <class T>
T* FindObjectOfType() {
    const auto& live = detail::LiveOfType<T>();
    return live.empty() ? nullptr : dynamic_cast<T*>(live.front());
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> found;
    for (Component* c : detail::LiveOfType<T>()) found.push_back(dynamic_cast<T*>(c));
    return found;
}

inline void Destroy(Object* object, float delay = 0) { Object::Destroy(object, delay); }
inline void DontDestroyOnLoad(Object* object) { Object::DontDestroyOnLoad(object); }

}  // namespace engine
