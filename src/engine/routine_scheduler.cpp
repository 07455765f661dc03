/*
 * Keeps each suspended routine in a slot and queues small keys, made of slot and generation, in
 * the list or heap for its kind of wait. Start and the Resume functions all go through Resume,
 * which runs a routine to its next wait and then hands it to Schedule or releases it. A released
 * slot gets a new generation, so keys left behind in a queue no longer match and are skipped when
 * their turn comes. Routine code can start or stop other routines while it runs, so records are
 * looked up again by key afterwards.
 */
#include "engine/routine_scheduler.h"

#include "platform/console.h"
#include "platform/engine/game_object.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    for (auto& record : records_) {
        if (record.handle) record.handle.destroy();
        record.handle = {};
    }
    records_.clear();
    free_.clear();
    gameTimers_ = {};
    realTimers_ = {};
    nextFrame_.clear();
    endOfFrame_.clear();
    fixedStep_.clear();
    conditions_.clear();
    running_ = 0;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, const Now& now) {
    Handle handle = routine.Release();
    if (!handle) return {};
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    // This reference may dangle once Resume runs, since the routine can start others and grow
    // records_; the key is a copy and stays valid.
    Record& record = records_[slot];
    record.handle = handle;
    record.owner = owner;
    record.stopRequested = false;
    ++running_;
    const Key key{slot, record.generation};
    Resume(key, now);
    if (!Find(key)) return {};
    return {key.slot, key.generation};
}

// If slot 3 is released at generation 1 and used again at generation 2, an old key {3, 1} finds
// nothing.
RoutineScheduler::Record* RoutineScheduler::Find(Key key) {
    if (key.slot >= records_.size()) return nullptr;
    Record& record = records_[key.slot];
    return record.handle && record.generation == key.generation ? &record : nullptr;
}

const RoutineScheduler::Record* RoutineScheduler::Find(Key key) const {
    return const_cast<RoutineScheduler*>(this)->Find(key);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Record* record = Find({handle.slot(), handle.generation()});
    return record && !record->stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Record* record = Find({handle.slot(), handle.generation()});
    if (!record) return;
    if (record->busy) {
        // The routine stopped itself (or was stopped from code it called); it ends at its next wait.
        record->stopRequested = true;
        return;
    }
    // The routine's key stays in its queue and is dropped there once Find fails.
    Release(handle.slot());
}

void RoutineScheduler::Release(std::uint32_t slot) {
    Record& record = records_[slot];
    // The handle is taken out and the slot fully freed before the frame is destroyed, so code run
    // by its destructors finds the scheduler consistent and may reuse the slot.
    Handle handle = record.handle;
    record.handle = {};
    record.owner = nullptr;
    record.busy = false;
    record.stopRequested = false;
    ++record.generation;
    // Zero is skipped on wrap-around, so no record ever carries generation 0.
    if (record.generation == 0) record.generation = 1;
    free_.push_back(slot);
    --running_;
    // Destroying the frame runs the routine's destructors, which may start or stop others.
    if (handle) handle.destroy();
}

// An owner that is gone, marked for destruction or inactive ends the routine instead of pausing
// it. This is tested when the routine is due, not when the owner changes.
bool RoutineScheduler::OwnerCanRun(const Record& record) const {
    Component* owner = record.owner.get();
    if (!owner) return false;
    const auto& state = owner->engineState();
    if (state.marked || state.destroyed) return false;
    GameObject* object = owner->gameObject();
    return object && object->activeInHierarchy() && !object->isMarkedForDestroy();
}

void RoutineScheduler::Resume(Key key, const Now& now) {
    Record* record = Find(key);
    if (!record) return;
    if (!OwnerCanRun(*record)) {
        Release(key.slot);
        return;
    }
    Handle handle = record->handle;
    // Reset so that a wait from the previous suspension is not scheduled twice; a routine that
    // sets no new one waits for the next frame.
    handle.promise().wait = WaitKind::None;
    record->busy = true;
    handle.resume();
    // Resuming may have grown records_, so look the record up again.
    record = Find(key);
    if (!record) return;
    record->busy = false;
    // The promise lives inside the coroutine frame, so it must not be touched after Release.
    auto& promise = handle.promise();
    if (promise.error) {
        Debug::LogException(promise.error);
        Release(key.slot);
        return;
    }
    if (handle.done() || record->stopRequested) {
        Release(key.slot);
        return;
    }
    record->issuedFrame = now.frame;
    Schedule(key, now);
}

void RoutineScheduler::Schedule(Key key, const Now& now) {
    Record* record = Find(key);
    if (!record) return;
    auto& promise = record->handle.promise();
    switch (promise.wait) {
        case WaitKind::GameSeconds:
            // Equal wake times are resumed in the order they were issued, by way of order_.
            gameTimers_.push({now.gameTime + promise.seconds, ++order_, key});
            break;
        case WaitKind::RealSeconds:
            realTimers_.push({now.realTime + promise.seconds, ++order_, key});
            break;
        case WaitKind::NextFrame:
        case WaitKind::None:
            nextFrame_.push_back(key);
            break;
        case WaitKind::EndOfFrame:
            endOfFrame_.push_back(key);
            break;
        case WaitKind::FixedStep:
            fixedStep_.push_back(key);
            break;
        case WaitKind::Condition:
            conditions_.push_back(key);
            break;
    }
}

void RoutineScheduler::ResumeList(std::vector<Key>& list, const Now& now, bool needsLaterFrame) {
    if (list.empty()) return;
    std::vector<Key> due;
    // Working on a swapped-out list lets resumed routines queue themselves again without
    // disturbing the loop or being run twice in one call.
    due.swap(list);
    for (const Key& key : due) {
        Record* record = Find(key);
        if (!record) continue;
        // With this check, a wait issued in frame 10 stays queued during frame 10 and resumes in
        // frame 11.
        if (needsLaterFrame && record->issuedFrame >= now.frame) {
            list.push_back(key);
            continue;
        }
        Resume(key, now);
    }
}

void RoutineScheduler::ResumeHeap(TimedHeap& heap, double time, const Now& now) {
    // Timers issued this frame wait at least until the next one.
    std::vector<Timed> deferred;
    while (!heap.empty() && heap.top().at <= time) {
        Timed timed = heap.top();
        // Popped before resuming, because the routine may push a new timer and change the top.
        heap.pop();
        Record* record = Find(timed.key);
        if (!record) continue;
        if (record->issuedFrame >= now.frame) {
            // A zero-second wait issued this frame is already due; pushed back at once it would
            // return to the top and the loop would never end.
            deferred.push_back(timed);
            continue;
        }
        Resume(timed.key, now);
    }
    for (const Timed& timed : deferred) heap.push(timed);
}

void RoutineScheduler::ResumeAfterUpdate(const Now& now) {
    ResumeList(nextFrame_, now, true);
    ResumeHeap(gameTimers_, now.gameTime, now);
    ResumeHeap(realTimers_, now.realTime, now);
    if (conditions_.empty()) return;
    // Routines resumed above may have added conditions, and those are tested in this same call.
    // Conditions added during the loop below wait for the next one.
    std::vector<Key> waiting;
    waiting.swap(conditions_);
    for (const Key& key : waiting) {
        Record* record = Find(key);
        if (!record) continue;
        // Tested before the condition is called, so it does not run on behalf of an owner that is
        // gone.
        if (!OwnerCanRun(*record)) {
            Release(key.slot);
            continue;
        }
        bool holds = false;
        try {
            holds = record->handle.promise().condition();
        } catch (const std::exception& e) {
            Debug::LogException(e);
            Release(key.slot);
            continue;
        }
        if (holds) {
            Resume(key, now);
        } else {
            conditions_.push_back(key);
        }
    }
}

// No later frame is required here, so a wait issued earlier in the frame resumes at the end of
// that same frame.
void RoutineScheduler::ResumeEndOfFrame(const Now& now) { ResumeList(endOfFrame_, now, false); }

void RoutineScheduler::ResumeFixedStep(const Now& now) { ResumeList(fixedStep_, now, false); }

}  // namespace engine
