/*
 * Holds the object tree together and keeps each object's activity flag in step with it. A scene
 * owns its roots and each object owns its children and components, so the raw pointers handed out
 * are borrowed. Adoption in Internals moves ownership, sets the scene and then refreshes activity
 * from the top down, as a child's state rests on its parent's stored flag. Find and the tag
 * searches return only active objects.
 */
#include "platform/engine/game_object.h"

#include <algorithm>

#include "engine/game_object_internals.h"
#include "engine/world.h"

namespace engine {

namespace {
// Gives the vector that owns the object, so an object without a parent must have a scene.
std::vector<std::unique_ptr<GameObject>>& ContainerOf(GameObject* object) {
    return object->parent()
               ? const_cast<std::vector<std::unique_ptr<GameObject>>&>(object->parent()->children())
               : object->scene()->roots();
}

void Changed() {
    if (World* world = World::CurrentOrNull()) world->HierarchyChanged();
}

// Reads the parent's stored flag, not the whole chain, so the parent has to be refreshed first.
// Objects in a template scene are inactive whatever their own flag says.
bool ShouldBeActive(const GameObject* object) {
    if (!object->activeSelf() || !object->scene()) return false;
    if (object->scene()->state() == Scene::State::Templates) return false;
    return !object->parent() || object->parent()->activeInHierarchy();
}
}  // namespace

// The transform goes in first and stays at index 0, which ReplaceTransform relies on.
GameObject::GameObject(std::string objectName, bool rect) : name(std::move(objectName)) {
    std::unique_ptr<Transform> placement =
        rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    placement->engineState().clone = rect ? &detail::CloneAs<RectTransform> : &detail::CloneAs<Transform>;
    placement->AttachTo(this);
    transform_ = placement.get();
    components_.push_back(std::move(placement));
}

GameObject::~GameObject() {
    MarkDead();
    // Children first, then components, so nothing outlives what it is attached to.
    children_.clear();
    for (auto& component : components_) {
        // All are flagged before the first is freed, so a component's destructor can tell that its
        // siblings are going too.
        component->engineState().destroyed = true;
    }
    components_.clear();
}

GameObject* GameObject::Create(std::string objectName, Transform* parent) {
    World& world = World::Current();
    auto object = std::make_unique<GameObject>(std::move(objectName), false);
    GameObject* raw = object.get();
    if (parent) {
        Internals::AdoptChild(parent->gameObject(), std::move(object));
    } else {
        Internals::AdoptRoot(world.creationScene(), std::move(object));
    }
    return raw;
}

GameObject* GameObject::CreateUI(std::string objectName, Transform* parent) {
    GameObject* object = Create(std::move(objectName), parent);
    object->AddComponent<RectTransform>();
    return object;
}

GameObject* GameObject::CreateTemplate(std::string objectName, bool rect) {
    auto object = std::make_unique<GameObject>(std::move(objectName), rect);
    return Internals::AdoptRoot(World::Current().templateScene(), std::move(object));
}

bool GameObject::isTemplate() const { return scene_ && scene_->state() == Scene::State::Templates; }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Only the object's own flag is stored here; RefreshActivity works out the effect on the
    // subtree, where children switched off themselves stay inactive.
    activeSelf_ = active;
    Changed();
    Internals::RefreshActivity(this);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->AttachTo(this);
    // Numbered before the world is told, since DispatchList uses the sequence to order components
    // of equal execution order.
    raw->engineState().sequence = World::Current().NextSequence();
    components_.push_back(std::move(component));
    Changed();
    World::Current().OnComponentAttached(raw);
    return raw;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement, bool carryPlacement) {
    replacement->AttachTo(this);
    replacement->engineState().clone =
        replacement->isRect() ? &detail::CloneAs<RectTransform> : &detail::CloneAs<Transform>;
    if (carryPlacement) {
        replacement->SetLocalRotation(transform_->localRotation());
        replacement->SetLocalScale(transform_->localScale());
        replacement->SetLocalPosition(transform_->localPosition());
    }
    transform_ = replacement.get();
    // Frees the old transform, so its placement is read and transform_ redirected before this.
    components_.front() = std::move(replacement);
    Changed();
}

void GameObject::SendMessage(const std::string& message, const std::any& argument) {
    if (!activeInHierarchy_) return;
    // Handlers may add components, so walk by index.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i].get();
        if (component->engineState().marked) continue;
        const auto* handler = component->FindHandler(message);
        if (!handler) continue;
        // Copied because the handler may register another message, which can move the list that
        // the pointer leads into. What it throws is logged and the next component still gets the
        // message.
        auto call = *handler;
        try {
            call(argument);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

namespace {
// Searches depth first, parents before children. An inactive or marked object hides everything
// below it.
GameObject* FindDown(GameObject* object, std::string_view name) {
    if (!object->activeInHierarchy() || object->isMarkedForDestroy()) return nullptr;
    if (object->name == name) return object;
    for (const auto& child : object->children()) {
        if (GameObject* found = FindDown(child.get(), name)) return found;
    }
    return nullptr;
}

template <class Visit>
void WalkActive(GameObject* object, Visit& visit) {
    if (!object->activeInHierarchy() || object->isMarkedForDestroy()) return;
    visit(object);
    for (const auto& child : object->children()) WalkActive(child.get(), visit);
}
}  // namespace

// A leading slash ties the first name to the roots; otherwise it may match at any depth. "/A/B/C"
// splits into first "A" and rest "B/C", and every active root named A is kept as a candidate,
// because the first one may not have the rest below it. A plain name returns at its first match.
GameObject* GameObject::Find(std::string_view path) {
    const bool fromRoot = path.starts_with('/');
    if (fromRoot) path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    std::vector<GameObject*> candidates;
    auto collect = [&](GameObject* object) {
        if (object->name == first) candidates.push_back(object);
    };
    for (GameObject* root : World::Current().LoadedRoots()) {
        if (fromRoot) {
            if (root->activeInHierarchy() && !root->isMarkedForDestroy() && root->name == first)
                candidates.push_back(root);
        } else if (rest.empty()) {
            if (GameObject* found = FindDown(root, first)) return found;
        } else {
            WalkActive(root, collect);
        }
    }
    for (GameObject* candidate : candidates) {
        if (rest.empty()) return candidate;
        Transform* below = candidate->transform()->Find(rest);
        // Only the candidate itself has been tested for activity so far, so the object below it is
        // tested here.
        if (below && below->gameObject()->activeInHierarchy()) return below->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view wanted) {
    GameObject* found = nullptr;
    auto visit = [&](GameObject* object) {
        if (!found && object->tag == wanted) found = object;
    };
    for (GameObject* root : World::Current().LoadedRoots()) WalkActive(root, visit);
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view wanted) {
    std::vector<GameObject*> found;
    auto visit = [&](GameObject* object) {
        if (object->tag == wanted) found.push_back(object);
    };
    for (GameObject* root : World::Current().LoadedRoots()) WalkActive(root, visit);
    return found;
}

GameObject* GameObject::Internals::AdoptRoot(Scene* scene, std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    raw->parent_ = nullptr;
    scene->roots().push_back(std::move(object));
    Changed();
    // The scene is set before the refresh because an object without one counts as inactive.
    SetScene(raw, scene);
    RefreshActivity(raw);
    return raw;
}

void GameObject::Internals::AdoptChild(GameObject* parent, std::unique_ptr<GameObject> child) {
    GameObject* raw = child.get();
    raw->parent_ = parent;
    parent->children_.push_back(std::move(child));
    Changed();
    SetScene(raw, parent->scene_);
    // A child that joins a marked parent is marked with its whole subtree, before its activity is
    // worked out.
    if (parent->marked_) MarkSubtree(raw);
    RefreshActivity(raw);
}

// Places the object without refreshing activity or passing on a parent's mark, unlike AdoptChild,
// so that is left to the caller.
void GameObject::Internals::Link(std::unique_ptr<GameObject> object, Scene* scene, GameObject* parent) {
    GameObject* raw = object.get();
    raw->parent_ = parent;
    SetScene(raw, scene);
    Changed();
    if (parent) {
        parent->children_.push_back(std::move(object));
    } else {
        scene->roots().push_back(std::move(object));
    }
}

// The object must be in the container that its parent_ and scene_ lead to. Both fields keep their
// old values until it is placed again, and Reparent still reads scene_.
std::unique_ptr<GameObject> GameObject::Internals::Detach(GameObject* object) {
    auto& container = ContainerOf(object);
    auto it = std::find_if(container.begin(), container.end(),
                           [object](const auto& p) { return p.get() == object; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    container.erase(it);
    Changed();
    return owned;
}

// The new parent must not lie below the object, or the subtree would own itself. With no parent
// the object becomes the last root of its present scene.
void GameObject::Internals::Reparent(GameObject* object, GameObject* parent) {
    std::unique_ptr<GameObject> owned = Detach(object);
    if (parent) {
        AdoptChild(parent, std::move(owned));
    } else {
        AdoptRoot(object->scene_, std::move(owned));
    }
}

int GameObject::Internals::SiblingIndex(const GameObject* object) {
    auto& container = ContainerOf(const_cast<GameObject*>(object));
    for (std::size_t i = 0; i < container.size(); ++i) {
        if (container[i].get() == object) return static_cast<int>(i);
    }
    return -1;
}

void GameObject::Internals::SetSiblingIndex(GameObject* object, int index) {
    auto& container = ContainerOf(object);
    if (SiblingIndex(object) == std::clamp(index, 0, static_cast<int>(container.size()) - 1)) return;
    std::unique_ptr<GameObject> owned = Detach(object);
    // The container is one entry shorter after Detach, so size() now means the end. With A, B and
    // C, moving A to 5 clamps to 2 and gives B, C, A.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(container.size())));
    container.insert(container.begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
}

void GameObject::Internals::SetScene(GameObject* object, Scene* scene) {
    object->scene_ = scene;
    for (const auto& child : object->children_) SetScene(child.get(), scene);
}

void GameObject::Internals::MarkSubtree(GameObject* object) {
    if (!object->marked_) Changed();
    object->marked_ = true;
    for (const auto& child : object->children_) MarkSubtree(child.get());
}

void GameObject::Internals::RefreshActivity(GameObject* object) {
    World& world = World::Current();
    const bool now = ShouldBeActive(object);
    if (now != object->activeInHierarchy_) {
        // Stored before the world is told, so code run from there sees the new state.
        object->activeInHierarchy_ = now;
        world.HierarchyChanged();
        if (world.IsLive(object)) {
            if (now) {
                world.OnActivated(object);
            } else {
                world.OnDeactivated(object);
            }
        }
    }
    // Goes on even where this flag did not change, and by index, so children added meanwhile do
    // not break the loop.
    for (std::size_t i = 0; i < object->children_.size(); ++i) RefreshActivity(object->children_[i].get());
}

}  // namespace engine
