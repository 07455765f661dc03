/*
 * Keeps an ordered list of components that can change while it is being walked. Each component
 * stores its own slot number, so Add and Remove find its entry without a search: a removed entry
 * is blanked in place, an added one waits in pending_, and Merge tidies both before the next pass
 * and renumbers the slots.
 */
#include "engine/dispatch_list.h"

#include <algorithm>

#include "platform/engine/component.h"

namespace engine {

namespace {
// A component's slot in a list: index into the entries, or a pending marker.
constexpr int kAbsent = -1;
// Pending index 0 becomes -2 and index 3 becomes -5, leaving -1 for absent and 0 upwards for
// merged entries.
int PendingMarker(std::size_t index) { return -2 - static_cast<int>(index); }
bool IsPending(int slot) { return slot <= -2; }
std::size_t PendingIndex(int slot) { return static_cast<std::size_t>(-2 - slot); }
bool Before(const auto& a, const auto& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
}
}  // namespace

void DispatchList::Add(Component* component) {
    int& slot = component->engineState().dispatchSlots[slotIndex_];
    if (slot != kAbsent) return;
    const auto& state = component->engineState();
    slot = PendingMarker(pending_.size());
    pending_.push_back({state.executionOrder, state.sequence, component});
}

void DispatchList::Remove(Component* component) {
    int& slot = component->engineState().dispatchSlots[slotIndex_];
    if (slot == kAbsent) return;
    if (IsPending(slot)) {
        // Blanked, not erased, because erasing would shift the indices stored in other components.
        pending_[PendingIndex(slot)].component = nullptr;
    } else {
        entries_[static_cast<std::size_t>(slot)].component = nullptr;
        ++holes_;
    }
    slot = kAbsent;
}

std::size_t DispatchList::size() const { return entries_.size() - holes_ + pending_.size(); }

void DispatchList::Merge() {
    if (pending_.empty() && holes_ == 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    std::erase_if(pending_, [](const Entry& e) { return e.component == nullptr; });
    std::sort(pending_.begin(), pending_.end(), [](const Entry& a, const Entry& b) { return Before(a, b); });
    const auto middle = static_cast<std::ptrdiff_t>(entries_.size());
    entries_.insert(entries_.end(), pending_.begin(), pending_.end());
    // Both halves are sorted by now, so a merge is enough.
    std::inplace_merge(entries_.begin(), entries_.begin() + middle, entries_.end(),
                       [](const Entry& a, const Entry& b) { return Before(a, b); });
    pending_.clear();
    holes_ = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Turns pending markers into indices and corrects those that moved.
        entries_[i].component->engineState().dispatchSlots[slotIndex_] = static_cast<int>(i);
    }
}

}  // namespace engine
