#pragma once
// The components that receive one per-frame call, kept in call order: by the type's execution
// order, then by creation. Removal clears a slot at once (so a component disabled mid-frame is
// skipped); additions wait in a pending list and merge in before the next pass.

#include <cstdint>
#include <vector>

namespace engine {

class Component;

class DispatchList {
public:
    explicit DispatchList(int slotIndex) : slotIndex_(slotIndex) {}

    void Add(Component* component);
    void Remove(Component* component);
    // Calls `call` for each member in order; members added meanwhile wait for the next pass.
    template <class Call>
    void ForEach(Call&& call) {
        Merge();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (Component* c = entries_[i].component) call(c);
        }
    }
    std::size_t size() const;

private:
    struct Entry {
        int order;
        std::uint64_t sequence;
        Component* component;
    };
    void Merge();

    int slotIndex_;
    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    std::size_t holes_ = 0;
};

}  // namespace engine
