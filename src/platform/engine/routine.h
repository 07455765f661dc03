#pragma once
// Resumable routines: C++20 coroutines started on a component. Write them as member or free
// functions taking their arguments by value (a capturing lambda coroutine loses its captures).
//
//   Routine Component::I_Wait() { co_await WaitForSeconds(1); DoIt(); }
//   StartCoroutine(I_Wait());
//
// Starting runs the routine at once up to its first wait. The engine resumes it after the wait,
// never after its component is destroyed, and stops it when the component's object is
// deactivated. An exception escaping the routine is logged at the exception level and ends it.

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include "platform/engine/coroutine.h"

namespace engine {

// Waits a routine can co_await.
struct WaitForSeconds {  // game seconds (scaled), at least one frame
    float seconds;
};
struct WaitForSecondsRealtime {  // real seconds, unaffected by the time scale, at least one frame
    float seconds;
};
struct WaitForNextFrame {};    // resumes after the next frame's updates
struct WaitForEndOfFrame {};   // resumes at the end of this frame, after rendering
struct WaitForFixedUpdate {};  // resumes after the next fixed step
// Resumes once the condition holds, checked once per frame after the updates; a condition that
// already holds lets the routine go on at once.
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

enum class WaitKind : std::uint8_t {
    None,
    GameSeconds,
    RealSeconds,
    NextFrame,
    EndOfFrame,
    FixedStep,
    Condition
};

class RoutineHandle;

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0;
        std::function<bool()> condition;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Suspend {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Suspend await_transform(WaitForSeconds w) { return Set(WaitKind::GameSeconds, w.seconds); }
        Suspend await_transform(WaitForSecondsRealtime w) { return Set(WaitKind::RealSeconds, w.seconds); }
        Suspend await_transform(WaitForNextFrame) { return Set(WaitKind::NextFrame, 0); }
        Suspend await_transform(WaitForEndOfFrame) { return Set(WaitKind::EndOfFrame, 0); }
        Suspend await_transform(WaitForFixedUpdate) { return Set(WaitKind::FixedStep, 0); }
        Suspend await_transform(WaitUntil w) { return SetCondition(std::move(w.condition)); }
        Suspend await_transform(WaitWhile w);
        // Waits until another routine has finished.
        Suspend await_transform(RoutineHandle other);

    private:
        Suspend Set(WaitKind kind, double s) {
            wait = kind;
            seconds = s;
            return {false};
        }
        Suspend SetCondition(std::function<bool()> c) {
            if (!c || c()) return {true};
            wait = WaitKind::Condition;
            condition = std::move(c);
            return {false};
        }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine frame to the engine's scheduler.
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

// Names a started routine; empty when the routine could not start. Stop() is harmless on a
// routine that already ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}

    bool IsRunning() const;
    void Stop() const;
    explicit operator bool() const { return generation_ != 0; }
    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;  // 0: no routine
};

inline Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitWhile w) {
    auto holds = std::move(w.condition);
    return SetCondition([holds] { return !holds || !holds(); });
}

inline Routine::promise_type::Suspend Routine::promise_type::await_transform(RoutineHandle other) {
    return SetCondition([other] { return !other.IsRunning(); });
}

}  // namespace engine
