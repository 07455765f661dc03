#pragma once
// A pool of components that takes elements back by polling whether they are still in use: at
// most one pass over the in-use list per frame, on the first Get of the frame. List nodes are
// recycled, so handing out an element allocates nothing once the pool has warmed up.

#include <list>
#include <queue>

#include "platform/engine.h"

template <class T>
class PoolPolling {
public:
    explicit PoolPolling(T* templ) : template_(templ) {}
    PoolPolling(const PoolPolling&) = default;
    PoolPolling& operator=(const PoolPolling&) = default;
    virtual ~PoolPolling() = default;

    // `template` is a keyword here, hence the underscore.
    engine::Ref<T> template_;
    std::queue<engine::Ref<T>> pool;
    std::list<engine::Ref<T>> inuse;
    // Spare nodes of `inuse`, moved back and forth by splicing.
    std::list<engine::Ref<T>> nodePool;
    int lastCheckFrame = -1;

    virtual bool IsActive(T* component) = 0;

    // An active element, reused or new; null (with an error) when a new one is needed and the
    // template is gone.
    T* Get();
    void CheckInUse();
};

template <class T>
T* PoolPolling<T>::Get() {
    if (lastCheckFrame != engine::Time::frameCount()) {
        lastCheckFrame = engine::Time::frameCount();
        CheckInUse();
    }
    engine::Ref<T> element;
    // Free elements destroyed meanwhile (with their scene) are dropped.
    while (!element && !pool.empty()) {
        element = pool.front();
        pool.pop();
    }
    if (!element) {
        if (!template_) {
            engine::Debug::LogError("The pool cannot make a new element: its template is missing");
            return nullptr;
        }
        element = engine::Instantiate(template_.get());
        if (!element) return nullptr;
    }
    if (nodePool.empty()) {
        inuse.push_back(element);
    } else {
        inuse.splice(inuse.end(), nodePool, nodePool.begin());
        inuse.back() = element;
    }
    element->gameObject()->SetActive(true);
    return element.get();
}

template <class T>
void PoolPolling<T>::CheckInUse() {
    for (auto it = inuse.begin(); it != inuse.end();) {
        const auto next = std::next(it);
        engine::Ref<T> element = *it;
        if (!element || !IsActive(element.get())) {
            if (element) {
                element->gameObject()->SetActive(false);
                pool.push(element);
            }
            *it = nullptr;
            nodePool.splice(nodePool.end(), inuse, it);
        }
        it = next;
    }
}
