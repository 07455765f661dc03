/*
 * Builds the scene tree and the typed component lookups that run over it. Each object owns its
 * components and its children, and points back to its parent without owning it. AddComponent
 * records what the engine needs to know about the concrete type, then hands the component over as
 * a plain Component; the lookups later recover the type by dynamic_cast and skip components
 * flagged destroyed. The templates at the end forward a component's own lookups to its object, and
 * stand here because they need GameObject complete.
 */
#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a place in the hierarchy, a transform
// and components. Scenes own their objects; everyone else holds them through Ref.

#include <any>
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"

namespace engine {

class Scene;

namespace detail {
// Finds at compile time which callbacks T overrides. The type of &T::Update names the class that
// declares it: if T merely inherits Component's version it is void (Component::*)() and the flag
// stays clear, while an override in T, or in a class between T and Component, changes the type and
// sets the flag. The four names must therefore be accessible in T and not overloaded.
template <class T>
constexpr std::uint8_t CallbacksOf() {
    std::uint8_t flags = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) flags |= kCallsUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) flags |= kCallsLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        flags |= kCallsFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>) flags |= kCallsOnGUI;
    return flags;
}
template <class T>
constexpr int ExecutionOrderOf() {
    // A type without an ExecutionOrder member gets 0.
    if constexpr (requires { T::ExecutionOrder; }) return T::ExecutionOrder;
    return 0;
}
// Copies through T's copy constructor, so T must be copyable and the original must really be a T,
// as the cast is unchecked. The caller owns the result.
template <class T>
Component* CloneAs(const Component& original) {
    return new T(static_cast<const T&>(original));
}
}  // namespace detail

class GameObject : public Object {
public:
    // A new object in the scene being built, or else the active scene, with a transform
    // (CreateUI: a rect transform), optionally under a parent.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr);
    // A template: kept out of every scene, never active, the source of Instantiate.
    static GameObject* CreateTemplate(std::string name, bool rect = false);

    GameObject(std::string name, bool rect);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view other) const { return tag == other; }
    bool isTemplate() const;
    bool isMarkedForDestroy() const { return marked_; }

    template <class T>
    requires std::derived_from<T, Component> T* AddComponent();
    // T is not restricted to components, so an interface that a component also implements can be
    // looked up too.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    // Marks the first component of type T for destruction; false when there is none.
    template <class T>
    bool RemoveComponent();

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* parent() const { return parent_; }

    // Delivers a named message to every component of this object that registered the name,
    // silently when none did. Inactive objects receive nothing.
    void SendMessage(const std::string& message, const std::any& argument = {});

    // Lookups over the loaded scenes, active objects only.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Engine internals.
    Component* AttachComponent(std::unique_ptr<Component> component);
    // Swaps in another transform; with carryPlacement the new one takes the old one's placement.
    void ReplaceTransform(std::unique_ptr<Transform> transform, bool carryPlacement = true);
    struct Internals;

private:
    friend struct Internals;
    friend class Transform;
    friend class World;

    // A component flagged destroyed can still be in this list, which is why the lookups test the
    // flag.
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    // Starts false although activeSelf_ starts true, so searches that leave out inactive objects
    // find nothing here until it is set.
    bool activeInHierarchy_ = false;
    bool marked_ = false;
};

template <class T>
requires std::derived_from<T, Component> T* GameObject::AddComponent() {
    if constexpr (std::is_base_of_v<Transform, T>) {
        // AddComponent<Transform>() does not compile, since an object has exactly one transform
        // and the sole change offered is to a rect transform.
        static_assert(std::is_same_v<T, RectTransform>, "only a rect transform can replace the transform");
        // Asking again is harmless: the existing rect transform is returned and nothing is
        // replaced.
        if (transform_->isRect()) return static_cast<T*>(transform_);
        auto rect = std::make_unique<RectTransform>();
        // The raw pointer is taken before the move empties the unique_ptr.
        T* raw = rect.get();
        ReplaceTransform(std::move(rect));
        return raw;
    } else {
        auto component = std::make_unique<T>();
        auto& state = component->engineState();
        // These are filled in while T is still known; after AttachComponent the engine sees a
        // Component and relies on the stored flags, order and clone function.
        state.callbacks = detail::CallbacksOf<T>();
        state.executionOrder = detail::ExecutionOrderOf<T>();
        state.clone = &detail::CloneAs<T>;
        return static_cast<T*>(AttachComponent(std::move(component)));
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->engineState().destroyed) continue;
        // The cast also matches classes derived from T, and the first match in list order wins.
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (c->engineState().destroyed) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search for its whole subtree, not just for itself. With
    // includeInactive the flag is ignored all the way down.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    // Depth first: a match deep under the first child is found before one directly on the second
    // child.
    for (const auto& child : children_) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) return found;
    // Own components come first, then each child's subtree in order, so the front element is what
    // GetComponentInChildren would return.
    for (T* own : GetComponents<T>()) found.push_back(own);
    for (const auto& child : children_) {
        for (T* below : child->GetComponentsInChildren<T>(includeInactive)) found.push_back(below);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // The search begins at this object itself and climbs to the root, without regard to active
    // flags.
    for (const GameObject* at = this; at; at = at->parent_) {
        if (T* found = at->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
bool GameObject::RemoveComponent() {
    T* found = GetComponent<T>();
    // The transform cannot be removed, because the object relies on having one; a match on it
    // reports false just as no match does.
    if (!found || static_cast<Component*>(found) == transform_) return false;
    // Destroy marks the component and does not delete it here, so pointers to it do not dangle at
    // this point.
    Object::Destroy(found);
    return true;
}

// This and the forwarders below go through gameObject_ unchecked, so the component must already
// belong to an object.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
