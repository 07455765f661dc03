#pragma once
// The thread on which the local ad network raises events when told to deliver off the main
// thread, as the phone's ad SDKs do. Events run in the order they were posted.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace sdk {

// A WebAssembly build without threads has no worker: its events arrive on the main thread, as a
// page's do.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kEventWorkerAvailable = false;
#else
inline constexpr bool kEventWorkerAvailable = true;
#endif

class EventWorker {
public:
    EventWorker();
    ~EventWorker();
    EventWorker(const EventWorker&) = delete;
    EventWorker& operator=(const EventWorker&) = delete;

    void Post(std::function<void()> event);
    // Returns once everything posted so far has run.
    void Flush();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace sdk
