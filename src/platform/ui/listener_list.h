#pragma once
// A list of callbacks an event calls in the order they were added: a button's onClick, a
// toggle's onValueChanged. A listener that throws is logged; the others still run.

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "platform/console.h"

namespace engine {

template <class... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    // An id for RemoveListener.
    Id AddListener(Listener listener) {
        entries_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    // False when no listener has this id.
    bool RemoveListener(Id id) {
        return std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; }) > 0;
    }
    void RemoveAllListeners() { entries_.clear(); }
    std::size_t listenerCount() const { return entries_.size(); }

    // Listeners added or removed by a listener take effect from the next call.
    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& entry : snapshot) {
            try {
                entry.listener(args...);
            } catch (const std::exception& e) {
                Debug::LogException(e);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }

private:
    struct Entry {
        Id id;
        Listener listener;
    };
    std::vector<Entry> entries_;
    Id lastId_ = 0;
};

}  // namespace engine
