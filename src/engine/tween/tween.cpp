/*
 * Builds tweens and implements the handle that controls them. Each starting function wraps the
 * reading and writing of a value in a driver and passes it to the world's TweenRunner, which
 * returns a handle sharing the tween's state. The runner later calls Begin once and then Apply
 * with eased progress. A handle without state ignores every call, so chaining stays harmless after
 * a failed start.
 */
#include "platform/tween.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/tween/tween_runner.h"
#include "platform/canvas_group.h"
#include "platform/console.h"

namespace engine {

// Has no effect once the tween has started, since the delay has then been used up.
Tween& Tween::SetDelay(float seconds) {
    if (state_ && !state_->started) state_->delay = seconds;
    return *this;
}

// May be changed midway; the next step uses the new curve at the same elapsed time, so the value
// can jump.
Tween& Tween::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (state_) state_->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

// Replaces an earlier callback instead of adding to it. A finished tween refuses one, as nothing
// would run it.
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (state_ && !state_->done) state_->onComplete = std::move(callback);
    return *this;
}

// With `complete` the value jumps to its end and OnComplete runs; otherwise the value stays where
// it is and the callback is skipped. The runner drops the entry on its next pass.
void Tween::Kill(bool complete) {
    if (!state_) return;
    if (complete) {
        detail::Complete(*state_);
    } else {
        state_->done = true;
    }
}

bool Tween::IsActive() const { return state_ && state_->active(); }

// Also true while the delay is still running.
bool Tween::IsPlaying() const { return IsActive(); }

namespace {

template <class V>
V Interpolate(const V& from, const V& to, float t) {
    return from + (to - from) * t;
}

// Unclamped, so Back and Elastic eases overshoot rotations as they do positions.
Quaternion Interpolate(const Quaternion& from, const Quaternion& to, float t) {
    return Quaternion::SlerpUnclamped(from, to, t);
}

// The getter and setter may hold a bare pointer to the target. That works because a bound tween is
// checked for a lost target before its driver is called.
template <class V, class Get, class Set>
class LerpDriver final : public detail::TweenDriver {
public:
    LerpDriver(V to, Get get, Set set) : to_(to), get_(std::move(get)), set_(std::move(set)) {}

    void Begin() override { from_ = get_(); }
    // At 1 the end value itself: from + (to - from) can round off it.
    void Apply(float eased) override { set_(eased == 1 ? to_ : Interpolate(from_, to_, eased)); }

private:
    V from_{};
    V to_;
    Get get_;
    Set set_;
};

template <class V, class Get, class Set>
std::unique_ptr<detail::TweenDriver> Lerp(V to, Get get, Set set) {
    return std::make_unique<LerpDriver<V, Get, Set>>(to, std::move(get), std::move(set));
}

// Swings the scale around its start value `vibrato` times, fading out, with elasticity shrinking
// the backward half. With vibrato 1 and elasticity 0.5, progress 0.25 adds 0.75 of the punch and
// progress 0.75 takes away 0.125 of it.
class PunchScaleDriver final : public detail::TweenDriver {
public:
    PunchScaleDriver(Transform* target, Vector3 punch, int vibrato, float elasticity)
        : target_(target),
          punch_(punch),
          vibrato_(vibrato < 1 ? 1 : vibrato),
          elasticity_(Mathf::Clamp01(elasticity)) {}

    void Begin() override { from_ = target_->localScale(); }
    void Apply(float eased) override {
        // Restores the stored scale exactly, free of rounding in the sine. An ease that overshoots
        // 1 is held at the start scale too.
        if (eased >= 1) {
            target_->SetLocalScale(from_);
            return;
        }
        float swing = std::sin(2 * Mathf::PI * static_cast<float>(vibrato_) * eased);
        if (swing < 0) swing *= elasticity_;
        target_->SetLocalScale(from_ + punch_ * (swing * (1 - eased)));
    }

private:
    Transform* target_;
    Vector3 punch_;
    int vibrato_;
    float elasticity_;
    Vector3 from_;
};

class CallDriver final : public detail::TweenDriver {
public:
    explicit CallDriver(std::function<void()> callback) : callback_(std::move(callback)) {}
    void Apply(float eased) override {
        // Progress below 1 is ignored, so the callback waits for the final Apply.
        if (eased >= 1 && callback_) callback_();
    }

private:
    std::function<void()> callback_;
};

// `what` is the public function's name, so the log tells which call failed.
TweenRunner* Runner(const char* what) {
    World* world = World::CurrentOrNull();
    if (!world) {
        Debug::LogError(std::string(what) + ": no running world");
        return nullptr;
    }
    return &world->Extension<TweenRunner>();
}

// Tweens driving an object need the object: a null one is a caller's mistake worth hearing about.
Tween Start(const char* what, Object* target, std::unique_ptr<detail::TweenDriver> driver, float duration) {
    // The driver was already built around the null pointer, which does no harm because
    // construction only stores it.
    if (!target) {
        Debug::LogError(std::string(what) + ": no target");
        return {};
    }
    TweenRunner* runner = Runner(what);
    return runner ? runner->Add(std::move(driver), target, duration) : Tween{};
}

}  // namespace

namespace Tweens {

Tween DOMove(Transform* target, Vector3 endWorld, float duration) {
    return Start("DOMove", target,
                 Lerp(
                     endWorld, [target] { return target->position(); },
                     [target](const Vector3& v) { target->SetPosition(v); }),
                 duration);
}

Tween DOLocalMove(Transform* target, Vector3 endLocal, float duration) {
    return Start("DOLocalMove", target,
                 Lerp(
                     endLocal, [target] { return target->localPosition(); },
                     [target](const Vector3& v) { target->SetLocalPosition(v); }),
                 duration);
}

Tween DORotateQuaternion(Transform* target, Quaternion endWorld, float duration) {
    return Start("DORotateQuaternion", target,
                 Lerp(
                     endWorld, [target] { return target->rotation(); },
                     [target](const Quaternion& q) { target->SetRotation(q); }),
                 duration);
}

Tween DOLocalRotateQuaternion(Transform* target, Quaternion endLocal, float duration) {
    return Start("DOLocalRotateQuaternion", target,
                 Lerp(
                     endLocal, [target] { return target->localRotation(); },
                     [target](const Quaternion& q) { target->SetLocalRotation(q); }),
                 duration);
}

// Only the end orientation survives the conversion, so 370 degrees and 10 degrees ask for the same
// end.
Tween DORotate(Transform* target, Vector3 eulerWorld, float duration) {
    return DORotateQuaternion(target, Quaternion::Euler(eulerWorld), duration);
}

Tween DOLocalRotate(Transform* target, Vector3 eulerLocal, float duration) {
    return DOLocalRotateQuaternion(target, Quaternion::Euler(eulerLocal), duration);
}

Tween DOScale(Transform* target, Vector3 endLocal, float duration) {
    return Start("DOScale", target,
                 Lerp(
                     endLocal, [target] { return target->localScale(); },
                     [target](const Vector3& v) { target->SetLocalScale(v); }),
                 duration);
}

Tween DOPunchScale(Transform* target, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Start("DOPunchScale", target,
                 std::make_unique<PunchScaleDriver>(target, punch, vibrato, elasticity), duration);
}

Tween DOFade(CanvasGroup* target, float endAlpha, float duration) {
    return Start("DOFade", target,
                 Lerp(
                     endAlpha, [target] { return target->alpha; }, [target](float a) { target->alpha = a; }),
                 duration);
}

// Unlike the functions that go through Start, this accepts a null target. The tween is then
// unbound, and whatever the getter and setter refer to must outlive it.
Tween To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float endValue,
         float duration) {
    if (!getter || !setter) {
        Debug::LogError("To: a getter and a setter are needed");
        return {};
    }
    TweenRunner* runner = Runner("To");
    if (!runner) return {};
    return runner->Add(Lerp(endValue, std::move(getter), std::move(setter)), target, duration);
}

Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    TweenRunner* runner = Runner("DelayedCall");
    if (!runner) return {};
    // With a duration of 0 the first step past the delay finishes the tween and so makes the call.
    // For a delay of 0.5 and frames of 0.2, that is the third step, at 0.6. Killing the handle
    // cancels the call, while killing it with `complete` makes it at once.
    Tween tween = runner->Add(std::make_unique<CallDriver>(std::move(callback)), nullptr, 0);
    tween.SetDelay(delay).SetUpdate(ignoreTimeScale);
    return tween;
}

// A null target matches nothing, so unbound tweens cannot be killed this way. Having no world is
// not logged, as there is nothing to stop.
int Kill(const Object* target, bool complete) {
    World* world = World::CurrentOrNull();
    return world ? world->Extension<TweenRunner>().Kill(target, complete) : 0;
}

// End values are not applied and OnComplete does not run.
int KillAll() {
    World* world = World::CurrentOrNull();
    return world ? world->Extension<TweenRunner>().KillAll() : 0;
}

}  // namespace Tweens

}  // namespace engine
