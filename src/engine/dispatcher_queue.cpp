/*
 * Hands callbacks from other threads to the one that calls Drain. Enqueue ignores empty functions,
 * and the free function drops its callback when there is no world to take it.
 */
#include "engine/dispatcher_queue.h"

#include <atomic>

#include "engine/world.h"
#include "platform/console.h"
#include "platform/dispatcher.h"

namespace engine {

void DispatcherQueue::Enqueue(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

void DispatcherQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so the actions run without the lock and can enqueue more without deadlock.
        batch.swap(queue_);
    }
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            // Caught per action, so the rest of the batch still runs.
            Debug::LogException(e);
        }
    }
}

std::size_t DispatcherQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

namespace MainThreadDispatcher {
void Enqueue(std::function<void()> action) {
    World* world = World::CurrentOrNull();
    if (!world) return;
    world->dispatcher().Enqueue(std::move(action));
}
}  // namespace MainThreadDispatcher

}  // namespace engine
