/*
 * Clones a game object with its components and children, then places the clone in a scene. The
 * copy is built in full, its references remapped and its transform set before RefreshActivity runs
 * any lifecycle call, so those calls see a finished hierarchy in its final place. The caller gets
 * back the counterpart of what it passed in, whether a game object or a component.
 */
#include "platform/engine/instantiate.h"

#include "engine/game_object_internals.h"
#include "engine/ref_remapper.h"
#include "engine/world.h"

namespace engine {

namespace {
// Works depth first and records each original with its copy in the remapper. Components and
// children already marked for destruction are left out, so they have no counterpart in the copy.
std::unique_ptr<GameObject> CopyHierarchy(const GameObject& original, RefRemapper& remapper) {
    auto copy = std::make_unique<GameObject>(original.name, original.transform()->isRect());
    copy->tag = original.tag;
    copy->layer = original.layer;
    // Copies the object's own flag, not its effective activity; that is worked out later by
    // RefreshActivity.
    GameObject::Internals::SetActiveFlag(copy.get(), original.activeSelf());
    remapper.Map(&original, copy.get());
    for (const auto& component : original.components()) {
        const auto& state = component->engineState();
        if (state.marked || state.destroyed) continue;
        std::unique_ptr<Component> clone(state.clone(*component));
        remapper.Map(component.get(), clone.get());
        // The copy was constructed with a transform of its own, so the cloned one replaces it
        // instead of being attached as a second. The mapping is then renewed from the copy, so it
        // names the transform actually in place.
        if (component.get() == original.transform()) {
            copy->ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(clone.release())),
                                   false);
            remapper.Map(component.get(), copy->transform());
        } else {
            copy->AttachComponent(std::move(clone));
        }
    }
    for (const auto& child : original.children()) {
        if (child->isMarkedForDestroy()) continue;
        auto childCopy = CopyHierarchy(*child, remapper);
        GameObject::Internals::AdoptChild(copy.get(), std::move(childCopy));
    }
    return copy;
}

// Copying works on whole objects, so a component stands for the game object it sits on. Other
// kinds of object give null, which InstantiateObject reports as an error.
const GameObject* OwnerOf(const Object* original) {
    if (auto* object = dynamic_cast<const GameObject*>(original)) return object;
    if (auto* component = dynamic_cast<const Component*>(original)) return component->gameObject();
    return nullptr;
}
}  // namespace

namespace detail {

Object* InstantiateObject(const Object* original, const Placement& placement) {
    const GameObject* source = IsAlive(original) ? OwnerOf(original) : nullptr;
    if (!source) {
        Debug::LogError("The object you want to instantiate is null.");
        return nullptr;
    }
    World& world = World::Current();
    const Vector3 sourcePosition = source->transform()->position();
    const Quaternion sourceRotation = source->transform()->rotation();
    const Vector3 sourceScale = source->transform()->lossyScale();

    world.BeginCloning();
    RefRemapper remapper;
    auto copy = CopyHierarchy(*source, remapper);
    // Must follow the complete copy, because a component may refer to an object that is copied
    // after it.
    remapper.Apply();
    Object* result = remapper.CopyOf(original);

    // The copy is assembled outside every scene; placing it makes it live.
    GameObject* root = copy.get();
    GameObject* parent = placement.parent ? placement.parent->gameObject() : nullptr;
    Scene* scene = parent ? parent->scene() : world.creationScene();
    GameObject::Internals::Link(std::move(copy), scene, parent);
    // An explicit placement wins over worldPositionStays. With neither, the transform is left as
    // it was cloned.
    if (placement.placed) {
        root->transform()->SetPosition(placement.position);
        root->transform()->SetRotation(placement.rotation);
    } else if (parent && placement.worldPositionStays) {
        root->transform()->SetPosition(sourcePosition);
        root->transform()->SetRotation(sourceRotation);
        const Vector3 parentScale = parent->transform()->lossyScale();
        // Divides out the parent's scale on each axis: a source world scale of 6 under a parent of
        // 2 gives a local 3. An axis where the parent's scale is zero gets 0 instead of a division
        // by zero.
        root->transform()->SetLocalScale({parentScale.x ? sourceScale.x / parentScale.x : 0,
                                          parentScale.y ? sourceScale.y / parentScale.y : 0,
                                          parentScale.z ? sourceScale.z / parentScale.z : 0});
    }
    // Cloning ends before the copy goes live, so the lifecycle calls run outside the cloning
    // state.
    world.EndCloning();
    // Makes the copy live: creation and enable calls run now, in hierarchy order.
    GameObject::Internals::RefreshActivity(root);
    // Those calls may have destroyed the copy, in which case the caller gets null.
    return IsAlive(result) ? result : nullptr;
}

const std::vector<Component*>& LiveComponentsOfType(std::type_index type, bool (*matches)(const Component*)) {
    return World::Current().LiveComponentsOfType(type, matches);
}

}  // namespace detail

}  // namespace engine
