#include "engine/tween/tween_state.h"

#include <exception>
#include <utility>

#include "platform/console.h"

namespace engine::detail {

namespace {

// Runs app code (getters, setters, callbacks); false when it threw, which is logged.
template <class Call>
bool Guarded(Call&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
    return false;
}

bool Begin(TweenState& state) {
    state.started = true;
    if (!Guarded([&] { state.driver->Begin(); })) state.done = true;
    return !state.done;
}

void Finish(TweenState& state) {
    // Done first, so a Kill from inside the last Apply or OnComplete finds nothing left to do.
    state.done = true;
    if (!Guarded([&] { state.driver->Apply(1); })) return;
    auto callback = std::exchange(state.onComplete, nullptr);
    if (callback) Guarded(callback);
}

}  // namespace

void Step(TweenState& state, double seconds) {
    if (!state.active()) {
        state.done = true;
        return;
    }
    if (!state.started) {
        state.waited += seconds;
        if (state.waited < state.delay) return;
        // The part of this frame past the delay already counts towards the tween.
        seconds = state.waited - state.delay;
        if (!Begin(state)) return;
    }
    state.elapsed += seconds;
    if (state.duration <= 0 || state.elapsed >= state.duration) {
        Finish(state);
        return;
    }
    const float eased = Tweens::Evaluate(state.ease, static_cast<float>(state.elapsed / state.duration));
    if (!Guarded([&] { state.driver->Apply(eased); })) state.done = true;
}

void Complete(TweenState& state) {
    if (!state.active()) {
        state.done = true;
        return;
    }
    if (!state.started && !Begin(state)) return;
    Finish(state);
}

}  // namespace engine::detail
