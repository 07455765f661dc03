#pragma once
// A subscriber of the event hub. Copies name the same subscriber, which is how one is removed
// again: keep the callback you registered and hand it to RemoveListener.

#include <any>
#include <functional>
#include <memory>

class EventCallback {
public:
    using Function = std::function<void(const std::any&)>;

    EventCallback() = default;
    EventCallback(Function function) : function_(std::make_shared<const Function>(std::move(function))) {}

    explicit operator bool() const { return function_ && *function_; }
    void operator()(const std::any& param) const {
        if (*this) (*function_)(param);
    }
    friend bool operator==(const EventCallback& a, const EventCallback& b) {
        return a.function_ == b.function_;
    }

private:
    std::shared_ptr<const Function> function_;
};
