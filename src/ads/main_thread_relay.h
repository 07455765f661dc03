#pragma once
// Carries an SDK event to the main thread, where the ad code's handlers run. The ad SDKs may
// raise events on their own threads; the handlers use the preference store, delayed calls and
// routines, which only the main thread may touch.

#include <functional>
#include <memory>
#include <thread>
#include <utility>

#include "platform/dispatcher.h"
#include "platform/engine.h"

template <class T>
class MainThreadRelay {
public:
    MainThreadRelay() = default;
    // Made on the main thread, by the component that receives the events.
    explicit MainThreadRelay(T* target)
        : target_(target), life_(target->life()), mainThread_(std::this_thread::get_id()) {}

    // Runs `work` at once when already on the main thread, otherwise in the next frame; never
    // once the target is destroyed.
    template <class F>
    void Post(F work) const {
        if (std::this_thread::get_id() == mainThread_) {
            if (life_ && life_->alive) work(*target_);
            return;
        }
        PostLater(std::move(work));
    }

    // Always in a later frame, from whatever thread.
    template <class F>
    void PostLater(F work) const {
        engine::MainThreadDispatcher::Enqueue(
            [target = target_, life = life_, work = std::move(work)]() mutable {
                if (life && life->alive) work(*target);
            });
    }

    // An SDK handler that calls the member handler on the main thread.
    template <class... Args>
    std::function<void(Args...)> Bind(void (T::*handler)(Args...)) const {
        MainThreadRelay relay = *this;
        return [relay, handler](Args... args) {
            relay.Post([handler, args...](T& target) { (target.*handler)(args...); });
        };
    }
    template <class... Args>
    std::function<void(Args...)> BindLater(void (T::*handler)(Args...)) const {
        MainThreadRelay relay = *this;
        return [relay, handler](Args... args) {
            relay.PostLater([handler, args...](T& target) { (target.*handler)(args...); });
        };
    }

private:
    T* target_ = nullptr;
    std::shared_ptr<engine::LifeState> life_;
    std::thread::id mainThread_;
};
