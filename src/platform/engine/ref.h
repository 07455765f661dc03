#pragma once
// Ref<T>: how one object holds another. It reads as null once its target is destroyed, and
// Instantiate remaps refs that point inside the copied hierarchy to the copy.

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/engine/object.h"

namespace engine {

class RefBase {
public:
    Object* object() const { return life_ && life_->alive ? object_ : nullptr; }
    explicit operator bool() const { return object() != nullptr; }

protected:
    using Caster = void* (*)(Object*);

    RefBase() = default;
    RefBase(Object* object, void* typed, Caster cast);
    RefBase(const RefBase& other);
    RefBase& operator=(const RefBase& other);
    ~RefBase();

    void* typed() const { return object() ? typed_ : nullptr; }

private:
    friend class RefRemapper;
    void Retarget(Object* object);

    Object* object_ = nullptr;
    void* typed_ = nullptr;
    Caster cast_ = nullptr;
    std::shared_ptr<LifeState> life_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(AsObject(target), target, &Cast) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(typed()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    // A template, so comparing with a raw pointer needs no conversion and is never ambiguous.
    template <class U>
    requires std::is_convertible_v<U*, const T*>
    friend bool operator==(const Ref& a, U* b) { return a.get() == static_cast<const T*>(b); }

private:
    static Object* AsObject(T* target) { return target ? static_cast<Object*>(target) : nullptr; }
    static void* Cast(Object* object) { return dynamic_cast<T*>(object); }
};

// The object-liveness test, for raw pointers handed out by engine lookups.
inline bool IsAlive(const Object* object) { return object && object->life()->alive; }

}  // namespace engine
