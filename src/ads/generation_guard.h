#pragma once
// Binds an ad object's event handlers to the generation current when they were subscribed. A
// component counts its ad objects (each load, each show); a bound handler runs on the main
// thread, and not at all once the count has moved on, so late events of an ad that was replaced
// or given up on change nothing.

#include <functional>

#include "ads/main_thread_relay.h"

template <class T>
class GenerationGuard {
public:
    // `counter` is the component's count; `generation` the value it holds now.
    GenerationGuard(const MainThreadRelay<T>& relay, int T::*counter, int generation)
        : relay_(relay), counter_(counter), generation_(generation) {}

    // Runs the handler at once when the event comes on the main thread, else in the next frame.
    template <class... Args>
    std::function<void(Args...)> Bind(void (T::*handler)(Args...)) const {
        return Make<false>(handler);
    }
    // Always in a later frame.
    template <class... Args>
    std::function<void(Args...)> BindLater(void (T::*handler)(Args...)) const {
        return Make<true>(handler);
    }

private:
    template <bool Later, class... Args>
    std::function<void(Args...)> Make(void (T::*handler)(Args...)) const {
        return [guard = *this, handler](Args... args) {
            auto work = [guard, handler, args...](T& target) {
                if (target.*guard.counter_ == guard.generation_) (target.*handler)(args...);
            };
            if constexpr (Later)
                guard.relay_.PostLater(std::move(work));
            else
                guard.relay_.Post(std::move(work));
        };
    }

    MainThreadRelay<T> relay_;
    int T::*counter_;
    int generation_;
};
