#pragma once
// Runs the suspended routines. Each wait kind has its own queue, and timed waits sit in heaps by
// wake time, so a frame in which no routine wakes costs next to nothing however many wait.

#include <cstdint>
#include <queue>
#include <vector>
#include "platform/engine/coroutine.h"

#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    struct Now {
        double gameTime;
        double realTime;
        int frame;
    };
    // Runs the routine up to its first wait; an empty handle when it finished there.
    RoutineHandle Start(Component* owner, Routine routine, const Now& now);
    void Stop(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t running() const { return running_; }

    // Resumes what is due after the frame's updates: next-frame waits, timed waits, conditions.
    void ResumeAfterUpdate(const Now& now);
    void ResumeEndOfFrame(const Now& now);
    void ResumeFixedStep(const Now& now);
    // Drops every routine (world teardown).
    void Clear();

private:
    using Handle = std::coroutine_handle<Routine::promise_type>;
    struct Record {
        Handle handle;
        Ref<Component> owner;
        std::uint32_t generation = 1;
        int issuedFrame = 0;
        bool busy = false;  // inside resume, so a stop from within is deferred
        bool stopRequested = false;
    };
    struct Key {
        std::uint32_t slot;
        std::uint32_t generation;
    };
    struct Timed {
        double at;
        std::uint64_t order;
        Key key;
        bool operator>(const Timed& o) const { return at != o.at ? at > o.at : order > o.order; }
    };
    using TimedHeap = std::priority_queue<Timed, std::vector<Timed>, std::greater<Timed>>;

    Record* Find(Key key);
    const Record* Find(Key key) const;
    void Resume(Key key, const Now& now);
    void Schedule(Key key, const Now& now);
    void Release(std::uint32_t slot);
    bool OwnerCanRun(const Record& record) const;
    void ResumeList(std::vector<Key>& list, const Now& now, bool needsLaterFrame);
    void ResumeHeap(TimedHeap& heap, double now, const Now& at);

    std::vector<Record> records_;
    std::vector<std::uint32_t> free_;
    TimedHeap gameTimers_, realTimers_;
    std::vector<Key> nextFrame_, endOfFrame_, fixedStep_, conditions_;
    std::uint64_t order_ = 0;
    std::size_t running_ = 0;
};

}  // namespace engine
