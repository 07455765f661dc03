/*
 * Uses the library's own coroutine support where it exists and otherwise declares a small set of
 * the same names in namespace std, where the compiler looks for them. A handle is a bare pointer
 * to a coroutine frame, and the typed handle adds the way from frame to promise and back. Handles
 * own nothing: copying one copies the pointer, and the frame lives until it is destroyed
 * explicitly or runs off its end.
 */
#pragma once
// The standard coroutine support. Emscripten's libc++ (3.1.6) ships only <experimental/coroutine>,
// which its clang accepts with a deprecation warning on every routine; there the few pieces the
// engine's routines use are declared here over the compiler's own builtins, as <coroutine> does.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <cstddef>
#include <memory>

namespace std {

// The compiler reads this to find a routine's promise from its return type, so that type needs a
// nested promise_type.
template <class Result, class... Args>
struct coroutine_traits {
    using promise_type = typename Result::promise_type;
};

template <class Promise = void>
struct coroutine_handle;

template <>
struct coroutine_handle<void> {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(nullptr_t) noexcept {}
    static coroutine_handle from_address(void* address) noexcept {
        coroutine_handle handle;
        handle.frame_ = address;
        return handle;
    }
    constexpr void* address() const noexcept { return frame_; }
    constexpr explicit operator bool() const noexcept { return frame_ != nullptr; }
    // Valid on a suspended frame only; true once it rests at its final suspend point.
    bool done() const { return __builtin_coro_done(frame_); }
    void operator()() const { resume(); }
    void resume() const { __builtin_coro_resume(frame_); }
    void destroy() const { __builtin_coro_destroy(frame_); }

protected:
    void* frame_ = nullptr;
};

template <class Promise>
struct coroutine_handle : coroutine_handle<> {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(nullptr_t) noexcept {}
    static coroutine_handle from_address(void* address) noexcept {
        coroutine_handle handle;
        handle.frame_ = address;
        return handle;
    }
    static coroutine_handle from_promise(Promise& promise) noexcept {
        coroutine_handle handle;
        // With true the builtin steps back from promise to frame, with false forward; the
        // alignment enters that offset, so both calls must pass the same one.
        handle.frame_ = __builtin_coro_promise(addressof(promise), alignof(Promise), true);
        return handle;
    }
    Promise& promise() const {
        return *static_cast<Promise*>(__builtin_coro_promise(frame_, alignof(Promise), false));
    }
};

// Typed handles convert to the base for this, so handles compare by frame address and two empty
// ones are equal.
constexpr bool operator==(coroutine_handle<> a, coroutine_handle<> b) noexcept {
    return a.address() == b.address();
}

struct suspend_always {
    constexpr bool await_ready() const noexcept { return false; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

struct suspend_never {
    constexpr bool await_ready() const noexcept { return true; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

}  // namespace std
#endif
