/*
 * Gives each object an id and a shared life record, and lets references that were copied along
 * with objects be pointed at the copies. A reference keeps the life record next to its raw
 * pointer, so the record outlives the object. While a RefRemapper is active on a thread,
 * references copied there are recorded with it, and Apply() moves those whose target has a copy in
 * its map. Destroying objects and keeping them across loads is passed on to the current World.
 */
#include "platform/engine/object.h"

#include <algorithm>
#include <atomic>

#include "engine/ref_remapper.h"
#include "engine/world.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> nextId{1};
thread_local RefRemapper* activeRemapper = nullptr;
}  // namespace

Object::Object() : id_(nextId++), life_(std::make_shared<LifeState>()) {}
// Delegates to the default constructor, so a copy gets its own id and life record and not those of
// the source.
Object::Object(const Object&) : Object() {}
Object::~Object() { life_->alive = false; }

void Object::Destroy(Object* object, float delay) {
    if (!IsAlive(object)) return;
    World::Current().MarkForDestroy(object, delay);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!IsAlive(object)) return;
    GameObject* target = dynamic_cast<GameObject*>(object);
    // A component stands for its whole game object; other kinds of object are ignored.
    if (!target) {
        if (auto* component = dynamic_cast<Component*>(object)) target = component->gameObject();
    }
    if (target) World::Current().MoveToRunLong(target);
}

RefBase::RefBase(Object* object, void* typed, Caster cast)
    : object_(object), typed_(typed), cast_(cast), life_(object ? object->life() : nullptr) {}

RefBase::RefBase(const RefBase& other)
    : object_(other.object_), typed_(other.typed_), cast_(other.cast_), life_(other.life_) {
    if (activeRemapper && object_) RefRemapper::Record(this);
}

RefBase& RefBase::operator=(const RefBase& other) {
    object_ = other.object_;
    typed_ = other.typed_;
    cast_ = other.cast_;
    life_ = other.life_;
    if (activeRemapper && object_) RefRemapper::Record(this);
    return *this;
}

RefBase::~RefBase() {
    // A recorded reference may die before Apply(), which would otherwise write through a dangling
    // pointer.
    if (activeRemapper) RefRemapper::Forget(this);
}

void RefBase::Retarget(Object* object) {
    object_ = object;
    // The typed pointer is recomputed by the stored caster, as it may differ in address from the
    // Object pointer.
    typed_ = object && cast_ ? cast_(object) : nullptr;
    life_ = object ? object->life() : nullptr;
}

// Remappers nest: each remembers the one it replaces and its destructor restores it, so they must
// end in reverse order on the same thread.
RefRemapper::RefRemapper() : outer_(activeRemapper) { activeRemapper = this; }
RefRemapper::~RefRemapper() { activeRemapper = outer_; }

Object* RefRemapper::CopyOf(const Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? nullptr : it->second;
}

void RefRemapper::Record(RefBase* ref) { activeRemapper->copied_.push_back(ref); }

void RefRemapper::Forget(RefBase* ref) {
    auto& copied = activeRemapper->copied_;
    auto it = std::find(copied.rbegin(), copied.rend(), ref);
    // base() of a reverse iterator points one past its element, hence the std::next.
    if (it != copied.rend()) copied.erase(std::next(it).base());
}

void RefRemapper::Apply() {
    // Stop recording first: retargeting copies no refs, but the map lookups must not see new ones.
    activeRemapper = outer_;
    for (RefBase* ref : copied_) {
        // References to objects without a copy keep their original target.
        if (Object* copy = CopyOf(ref->object_)) ref->Retarget(copy);
    }
    copied_.clear();
    activeRemapper = this;
}

}  // namespace engine
