/*
 * Runs posted callbacks one at a time, in order, on a thread of its own. Posting, flushing and the
 * run loop share the queue and two flags under one mutex, which is released while a callback runs
 * so that the callback can post more.
 */
#include "sdk/ads/event_worker.h"

#include <exception>

#include "platform/console.h"

namespace sdk {

EventWorker::EventWorker() : thread_([this] { Run(); }) {}

EventWorker::~EventWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // The app that would have heard these is going away with us.
        queue_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void EventWorker::Post(std::function<void()> event) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(event));
    }
    wake_.notify_one();
}

// Must not be called from an event: busy_ stays true until that event returns, so the wait would
// not end.
void EventWorker::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void EventWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        auto event = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        try {
            event();
        } catch (const std::exception& e) {
            engine::Debug::LogException(e);
        }
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace sdk
