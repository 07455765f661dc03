#pragma once
// The run-long services (ads, analytics, notifications) keep a plain static `instance` that the
// first created component claims: a later one destroys its own scene object, and the winner's
// object survives scene loads.

#include "platform/engine.h"

// True when `self` holds `instance` afterwards; false when it is a duplicate now being destroyed.
template <class T>
bool ClaimServiceInstance(engine::Ref<T>& instance, T* self) {
    if (!instance) {
        instance = self;
    } else if (instance.get() != self) {
        engine::Object::Destroy(self->gameObject());
        return false;
    }
    engine::Object::DontDestroyOnLoad(self->gameObject());
    return true;
}
