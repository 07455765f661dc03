#pragma once
// Tweens: a value that moves from wherever it is when the tween starts to an end value over a
// duration, shaped by an ease. Tweens run in the frame after their updates, in scaled game time
// unless told to use real time.
//
//   Tweens::DOMove(transform(), target, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Land(); });
//
// A tween is bound to its target: once the target is destroyed the tween ends silently. Callbacks
// that throw are logged and never reach the frame loop.

#include <functional>
#include <memory>

#include "platform/math.h"

namespace engine {

class CanvasGroup;
class Object;
class Transform;

namespace detail {
struct TweenState;
}

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// A handle to a running tween; copies name the same tween. An empty handle is inactive and every
// call on it does nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    // Seconds to wait before starting; only a tween that has not started yet takes it.
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);  // OutQuad unless set
    // True: advance in real seconds, so the tween runs while the time scale is 0.
    Tween& SetUpdate(bool ignoreTimeScale);
    // Runs once, after the end value is applied; not when the tween is killed or its target dies.
    Tween& OnComplete(std::function<void()> callback);

    // Ends the tween where it is, or with `complete`, at its end value with OnComplete run.
    void Kill(bool complete = false);
    // Not yet finished, killed or orphaned by its target.
    bool IsActive() const;
    // Nothing pauses a tween, so an active one is playing, its delay included.
    bool IsPlaying() const;

private:
    std::shared_ptr<detail::TweenState> state_;
};

namespace Tweens {
// World placement.
Tween DOMove(Transform* target, Vector3 endWorld, float duration);
Tween DORotateQuaternion(Transform* target, Quaternion endWorld, float duration);
Tween DORotate(Transform* target, Vector3 eulerWorld, float duration);
// Local placement.
Tween DOLocalMove(Transform* target, Vector3 endLocal, float duration);
Tween DOLocalRotateQuaternion(Transform* target, Quaternion endLocal, float duration);
Tween DOLocalRotate(Transform* target, Vector3 eulerLocal, float duration);
Tween DOScale(Transform* target, Vector3 endLocal, float duration);
// Shakes the local scale around where it starts and settles back on it exactly: `vibrato`
// swings, their size falling linearly to nothing; `elasticity` (0..1) is how far the swings go
// past the start, away from `punch`. The ease shapes the time.
Tween DOPunchScale(Transform* target, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOFade(CanvasGroup* target, float endAlpha, float duration);
// Any float. `target` binds the tween's life to that object and is what Kill(target) matches;
// null leaves the tween unbound.
Tween To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float endValue,
         float duration);
// Calls `callback` once, `delay` seconds from now (real seconds with `ignoreTimeScale`).
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);

// Kills every tween whose target is exactly `target` (the transform for transform tweens), with
// `complete` as in Tween::Kill; returns how many were active.
int Kill(const Object* target, bool complete = false);
int KillAll();

// The ease curve at time `t` in [0, 1]: 0 at 0 and exactly 1 at 1; Back and Elastic leave [0, 1]
// on the way.
float Evaluate(Ease ease, float t);
}  // namespace Tweens

}  // namespace engine
