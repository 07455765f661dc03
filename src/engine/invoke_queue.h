#pragma once
// Delayed calls of a component's named operations, due in scaled game time.

#include <string>
#include <vector>

#include "platform/engine/ref.h"

namespace engine {

class Component;

class InvokeQueue {
public:
    void Add(Component* owner, std::string name, double due, double repeatRate, int issuedFrame);
    void Cancel(const Component* owner);
    void Cancel(const Component* owner, const std::string& name);
    bool IsPending(const Component* owner, const std::string& name) const;
    // Runs every call that is due (at least one frame after it was issued).
    void RunDue(double gameTime, int frame);
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        Ref<Component> owner;
        const Component* key;
        std::string name;
        double due;
        double repeatRate;  // 0: once
        int issuedFrame;
        bool cancelled = false;
        std::uint64_t order;
    };
    std::vector<Entry> entries_;
    std::uint64_t order_ = 0;
};

}  // namespace engine
