/*
 * Holds delayed and repeating calls and runs the due ones when RunDue is called. Cancelling only
 * marks an entry; the next RunDue erases it before choosing what to run. That keeps indexes steady
 * while handlers add or cancel calls in the middle of a pass.
 */
#include "engine/invoke_queue.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/engine/component.h"

namespace engine {

// The owner is stored twice: as a Ref that shows whether it still exists, and as a plain pointer
// for matching in Cancel and IsPending. The rising order number breaks ties between equal due
// times.
void InvokeQueue::Add(Component* owner, std::string name, double due, double repeatRate, int issuedFrame) {
    entries_.push_back({owner, owner, std::move(name), due, repeatRate, issuedFrame, false, ++order_});
}

void InvokeQueue::Cancel(const Component* owner) {
    for (auto& entry : entries_) {
        if (entry.key == owner) entry.cancelled = true;
    }
}

void InvokeQueue::Cancel(const Component* owner, const std::string& name) {
    for (auto& entry : entries_) {
        if (entry.key == owner && entry.name == name) entry.cancelled = true;
    }
}

bool InvokeQueue::IsPending(const Component* owner, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && e.key == owner && e.name == name && e.owner;
    });
}

void InvokeQueue::RunDue(double gameTime, int frame) {
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled || !e.owner; });
    if (entries_.empty()) return;
    // Calls run in the order they fall due. A call may add entries (the vector may grow, so
    // entries are reached by index) or cancel others (they are only marked until the next pass).
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // A call issued in frame 10 with no delay runs in frame 11 at the earliest, so a handler
        // that re-invokes itself can't loop within one pass.
        if (entries_[i].due <= gameTime && entries_[i].issuedFrame < frame) due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
        const Entry& ea = entries_[a];
        const Entry& eb = entries_[b];
        return ea.due != eb.due ? ea.due < eb.due : ea.order < eb.order;
    });
    for (std::size_t index : due) {
        // An earlier call in this same pass may have cancelled this one or marked its owner for
        // destruction, so both are checked again.
        if (entries_[index].cancelled) continue;
        Component* owner = entries_[index].owner.get();
        if (!owner || owner->engineState().marked) {
            entries_[index].cancelled = true;
            continue;
        }
        const std::string name = entries_[index].name;
        // Settled before the call, so a handler can cancel its own repeat. The next time counts
        // from the old due time, not from now: due 1.0 at rate 0.5, run at 2.2, becomes 1.5 and
        // runs again next frame, catching up once per frame.
        if (entries_[index].repeatRate > 0) {
            entries_[index].due += entries_[index].repeatRate;
            entries_[index].issuedFrame = frame;
        } else {
            entries_[index].cancelled = true;
        }
        const auto* handler = owner->FindHandler(name);
        if (!handler) {
            Debug::LogError("Trying to Invoke method: " + owner->name() + "." + name +
                            " couldn't be called.");
            continue;
        }
        // Calls a copy, which stays valid even if the handler changes or destroys its owner. A
        // std::exception is logged and the remaining calls still run.
        auto call = *handler;
        try {
            call({});
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

}  // namespace engine
