#include "engine/invoke_queue.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/engine/component.h"

namespace engine {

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
    // Calls run in the order they fall due; a call may add or cancel others.
    std::vector<std::uint64_t> due;
    for (const auto& entry : entries_) {
        if (entry.due <= gameTime && entry.issuedFrame < frame) due.push_back(entry.order);
    }
    std::sort(due.begin(), due.end(), [this](std::uint64_t a, std::uint64_t b) {
        auto at = [this](std::uint64_t order) {
            return std::find_if(entries_.begin(), entries_.end(), [order](const Entry& e) { return e.order == order; })->due;
        };
        double da = at(a), db = at(b);
        return da != db ? da < db : a < b;
    });
    for (std::uint64_t order : due) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [order](const Entry& e) { return e.order == order; });
        if (it == entries_.end() || it->cancelled) continue;
        Component* owner = it->owner.get();
        if (!owner || owner->engineState().marked) {
            it->cancelled = true;
            continue;
        }
        const std::string name = it->name;
        if (it->repeatRate > 0) {
            it->due += it->repeatRate;
            it->issuedFrame = frame;
        } else {
            it->cancelled = true;
        }
        const auto* handler = owner->FindHandler(name);
        if (!handler) {
            Debug::LogError("Trying to Invoke method: " + owner->name() + "." + name + " couldn't be called.");
            continue;
        }
        try {
            (*handler)({});
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

}  // namespace engine
