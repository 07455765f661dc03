/*
 * Animates transforms, a bar's size, a renderer's colour and a look-at turn. Some methods hand the
 * work to the tween library, others start a routine that advances a fraction t by deltaTime over
 * duration each frame, and SmoothLookAt takes a single step per call. The routines test their Ref
 * before each step, so a destroyed object ends the animation without its completion callback.
 */
#include "frame/utility/frame_work_utility.h"

using namespace engine;

void FrameWorkUtility::DoTransform(Transform* tf, Transform* target, float duration, float delay,
                                   Callback OnCompleted) {
    if (!tf || !target) return;
    // The target's pose is read at the call, so its later movement is not followed.
    Tweens::DOMove(tf, target->position(), duration).SetDelay(delay);
    auto rotation = Tweens::DORotateQuaternion(tf, target->rotation(), duration).SetDelay(delay);
    // Both tweens share duration and delay, so a callback on the rotation alone marks the end of
    // both.
    if (OnCompleted) rotation.OnComplete(std::move(OnCompleted));
}

void FrameWorkUtility::DoLocalTransform(Transform* tf, Transform* target, float duration, float delay,
                                        Callback OnCompleted) {
    if (!tf || !target) return;
    Tweens::DOLocalMove(tf, target->localPosition(), duration).SetDelay(delay);
    auto rotation = Tweens::DOLocalRotateQuaternion(tf, target->localRotation(), duration).SetDelay(delay);
    if (OnCompleted) rotation.OnComplete(std::move(OnCompleted));
}

Tween FrameWorkUtility::DOPunchScaleEff(Transform* target, float punch, Ease ease) {
    if (!target) return {};
    Tweens::Kill(target);
    return Tweens::DOPunchScale(target, {punch, punch, punch}, 0.15f, 2, 1).SetEase(ease);
}

RoutineHandle FrameWorkUtility::DOProgress(RectTransform* rtf, float max, float percent, Component* runner,
                                           float duration) {
    if (!rtf) return {};
    // Only the width changes: max 200 and percent 0.25 give 50, and the current height is kept.
    const Vector2 end{max * percent, rtf->sizeDelta.y};
    if (duration > 0 && runner) {
        return runner->StartCoroutine(I_DOProgress(Ref<RectTransform>(rtf), rtf->sizeDelta, end, duration));
    }
    // Without a positive duration or a runner the size is set at once, so an empty handle does not
    // mean failure here.
    rtf->sizeDelta = end;
    return {};
}

Routine FrameWorkUtility::I_DOProgress(Ref<RectTransform> rtf, Vector2 start, Vector2 end, float duration) {
    float t = 0;
    while (rtf) {
        t += Time::deltaTime() / duration;
        rtf->sizeDelta = start + (end - start) * Mathf::Clamp01(t);
        co_await WaitForNextFrame{};
        if (t >= 1) co_return;
    }
}

RoutineHandle FrameWorkUtility::LerpColor(Component* self, Renderer* renderer, Color color1, Color color2,
                                          float duration, Callback OnCompleted) {
    if (!self || !renderer) return {};
    return self->StartCoroutine(
        I_LerpColor(Ref<Renderer>(renderer), color1, color2, duration, std::move(OnCompleted)));
}

Routine FrameWorkUtility::I_LerpColor(Ref<Renderer> renderer, Color color1, Color color2, float duration,
                                      Callback OnCompleted) {
    MaterialPropertyBlock block;
    // Starting from the renderer's current block keeps its other properties when the block is
    // written back.
    renderer->GetPropertyBlock(block);
    float t = 0;
    while (renderer) {
        // Tested after the wait, so the callback runs a frame after the final colour was set.
        if (t >= 1) {
            if (OnCompleted) OnCompleted();
            co_return;
        }
        // A zero duration finishes in the first step instead of dividing into infinity.
        t = duration > 0 ? t + Time::deltaTime() / duration : 1;
        const float s = Mathf::Clamp01(t);
        // Smoothstep easing: s of 0.25 gives 0.1875 - 0.03125 = 0.15625, so the change starts and
        // ends gently.
        const float eased = 3 * s * s - 2 * s * s * s;
        block.SetColor("_Color", color1 + (color2 - color1) * eased);
        renderer->SetPropertyBlock(block);
        co_await WaitForNextFrame{};
    }
}

RoutineHandle FrameWorkUtility::SmoothLookAtInSeconds(Component* self, Transform* tf, Transform* target,
                                                      float, float duration, Callback OnCompleted) {
    if (!self || !tf || !target) return {};
    return self->StartCoroutine(I_SmoothLookAtInSeconds(Ref<Transform>(tf), Ref<Transform>(target), duration,
                                                        std::move(OnCompleted)));
}

Routine FrameWorkUtility::I_SmoothLookAtInSeconds(Ref<Transform> tf, Ref<Transform> target, float duration,
                                                  Callback OnCompleted) {
    float t = 0;
    while (tf && target) {
        if (t >= 1) {
            if (OnCompleted) OnCompleted();
            co_return;
        }
        t = duration > 0 ? t + Time::deltaTime() / duration : 1;
        const Quaternion look = Quaternion::LookRotation(target->position() - tf->position());
        // Here t applies to the current rotation, not the initial one, so the turn compounds: with
        // steps of 0.25 and a still target, 0.75 of the angle remains, then 0.375, and t of 1
        // lands on it.
        tf->SetRotation(Quaternion::Slerp(tf->rotation(), look, t));
        co_await WaitForNextFrame{};
    }
}

void FrameWorkUtility::SmoothLookAt(Transform* tf, Transform* target, float damping) {
    if (!tf || !target) return;
    const Quaternion look = Quaternion::LookRotation(target->position() - tf->position());
    // With deltaTime 0.02 and damping 5, one call covers a tenth of the remaining turn.
    tf->SetRotation(Quaternion::Slerp(tf->rotation(), look, Time::deltaTime() * damping));
}
