#pragma once
// The shared state behind a Tween handle, and how one tween advances.

#include <functional>
#include <memory>

#include "platform/engine/ref.h"
#include "platform/tween.h"

namespace engine::detail {

// What a tween changes. Begin reads the start value once the delay is over; Apply sets the value
// for an eased progress and lands exactly on the end value at 1.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    virtual void Begin() {}
    virtual void Apply(float eased) = 0;
};

struct TweenState {
    std::unique_ptr<TweenDriver> driver;
    Ref<Object> target;
    bool bound = false;  // the tween dies with `target`
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    bool ignoreTimeScale = false;
    std::function<void()> onComplete;
    int createdFrame = 0;
    double waited = 0;   // seconds of the delay gone by
    double elapsed = 0;  // seconds since the start
    bool started = false;
    bool done = false;

    bool targetLost() const { return bound && !target; }
    bool active() const { return !done && !targetLost(); }
};

// Moves the tween on by `seconds`, starting it once its delay has passed.
void Step(TweenState& state, double seconds);
// Applies the end value and runs OnComplete, starting the tween first if it has not started.
void Complete(TweenState& state);

}  // namespace engine::detail
