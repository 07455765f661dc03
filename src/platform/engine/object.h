#pragma once
// Everything the engine owns derives from Object: it has an identity and a liveness token that
// weak references test, so a destroyed object reads as null through every reference to it.

#include <cstdint>
#include <memory>

namespace engine {

struct LifeState {
    bool alive = true;
};

class Object {
public:
    Object();
    // A copy is a new object: its own identity and liveness.
    Object(const Object& other);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    std::uint64_t GetInstanceID() const { return id_; }
    const std::shared_ptr<LifeState>& life() const { return life_; }

    // Marks a scene object or a component for destruction at the end of the frame (after `delay`
    // seconds of game time when positive). Destroying a scene object destroys its children.
    static void Destroy(Object* object, float delay = 0);
    // Marks a scene object (the root of the given object's hierarchy) to survive scene loads.
    static void DontDestroyOnLoad(Object* object);

    // Engine use: refs read null from here on.
    void MarkDead() { life_->alive = false; }

private:
    std::uint64_t id_;
    std::shared_ptr<LifeState> life_;
};

}  // namespace engine
