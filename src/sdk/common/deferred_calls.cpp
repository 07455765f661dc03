/*
 * Runs delayed calls from the frame loop of the current world. After queues a call and registers
 * its queue with that world's pump, which runs the due calls before each update. The pump holds
 * queues weakly, so it does not keep them alive.
 */
#include "sdk/common/deferred_calls.h"

#include <algorithm>

#include "engine/world.h"

namespace sdk {

namespace {
// One per world, so a fresh world (a new test) hooks its own frame loop.
class DeferredCallsPump {
public:
    explicit DeferredCallsPump(engine::World& world) {
        world.AddSystem(engine::FramePhase::BeforeUpdate, [this] { Run(); });
    }
    void Watch(const std::weak_ptr<DeferredCalls>& calls) {
        for (const auto& known : watched_) {
            // Weak pointers have no ==; when neither orders before the other they share an owner,
            // so the queue is already watched.
            if (!known.owner_before(calls) && !calls.owner_before(known)) return;
        }
        watched_.push_back(calls);
    }

private:
    void Run() {
        std::erase_if(watched_, [](const std::weak_ptr<DeferredCalls>& w) { return w.expired(); });
        // Iterates over a copy, because a running call may use After and so append to watched_.
        const auto watched = watched_;
        for (const auto& w : watched) {
            if (auto calls = w.lock()) calls->RunDue();
        }
    }
    std::vector<std::weak_ptr<DeferredCalls>> watched_;
};
}  // namespace

void DeferredCalls::After(double seconds, std::function<void()> call) {
    auto& world = engine::World::Current();
    world.Extension<DeferredCallsPump>().Watch(weak_from_this());
    // A negative delay counts as 0: at 10.0 s, a delay of -2 is due at 10.0.
    calls_.push_back({world.clock().realtime + std::max(0.0, seconds), next_++, std::move(call)});
}

void DeferredCalls::RunDue() {
    const double now = engine::World::Current().clock().realtime;
    std::vector<Call> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->due <= now) {
            // Due calls leave the queue before any runs, since a call may add more; those wait for
            // the next RunDue, even with no delay.
            due.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        // Equal times run in the order queued, which std::sort alone would not guarantee.
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& c : due) c.call();
}

}  // namespace sdk
