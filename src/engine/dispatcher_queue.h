#pragma once
// The one queue other threads may touch: callbacks for the main thread, drained once per frame.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class DispatcherQueue {
public:
    void Enqueue(std::function<void()> action);
    // Runs everything queued before this call, in order; what those enqueue waits a frame.
    void Drain();
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
