#pragma once
// The main-thread dispatcher: any thread may enqueue; the queue is drained once per frame on the
// main thread, in order.

#include <functional>

namespace engine::MainThreadDispatcher {
void Enqueue(std::function<void()> action);
}  // namespace engine::MainThreadDispatcher
