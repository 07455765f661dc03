/*
 * Runs callbacks later by starting coroutines on a component the caller supplies. The starting
 * methods hand an I_ routine to StartOn, and that routine waits for the end of the frame, a count
 * of updates or fixed steps, or a time in seconds before invoking the callback. The returned
 * handle is what StopCoroutine takes to cancel the wait.
 */
#include "frame/utility/frame_work_utility.h"

using namespace engine;

namespace {
RoutineHandle StartOn(Component* self, Routine routine) {
    // A null component gives an empty handle, the same result StartCoroutine gives for an inactive
    // object.
    if (!self) return {};
    return self->StartCoroutine(std::move(routine));
}
}  // namespace

RoutineHandle FrameWorkUtility::OnEndOfFrame(Component* self, Callback callback) {
    return StartOn(self, I_OnEndOfFrame(std::move(callback)));
}

RoutineHandle FrameWorkUtility::OnUpdate(Component* self, Callback callback) {
    return InUpdates(self, 1, std::move(callback));
}

RoutineHandle FrameWorkUtility::InUpdates(Component* self, int updates, Callback callback) {
    return StartOn(self, I_InUpdates(updates, std::move(callback)));
}

RoutineHandle FrameWorkUtility::OnFixedStep(Component* self, Callback callback) {
    return InFixedSteps(self, 1, std::move(callback));
}

RoutineHandle FrameWorkUtility::InFixedSteps(Component* self, int ticks, Callback callback) {
    return StartOn(self, I_InFixedSteps(ticks, std::move(callback)));
}

RoutineHandle FrameWorkUtility::InSeconds(Component* self, float seconds, Callback callback) {
    return StartOn(self, I_InSeconds(seconds, std::move(callback)));
}

RoutineHandle FrameWorkUtility::InSecondsInterval(Component* self, float seconds, float interval,
                                                  Callback callback) {
    return StartOn(self, I_InSecondsInterval(Ref<Component>(self), seconds, interval, std::move(callback)));
}

Routine FrameWorkUtility::I_OnEndOfFrame(Callback callback) {
    co_await WaitForEndOfFrame{};
    if (callback) callback();
}

Routine FrameWorkUtility::I_InUpdates(int updates, Callback callback) {
    // A count of zero or less skips the loop, so the callback runs without any wait.
    for (int i = 0; i < updates; ++i) co_await WaitForNextFrame{};
    if (callback) callback();
}

Routine FrameWorkUtility::I_InFixedSteps(int ticks, Callback callback) {
    for (int i = 0; i < ticks; ++i) co_await WaitForFixedUpdate{};
    if (callback) callback();
}

Routine FrameWorkUtility::I_InSeconds(float seconds, Callback callback) {
    co_await WaitForSeconds{seconds};
    if (callback) callback();
}

Routine FrameWorkUtility::I_InSecondsInterval(Ref<Component> self, float seconds, float interval,
                                              Callback callback) {
    co_await WaitForSeconds{seconds};
    // The first call comes after both delays: with seconds 2 and interval 0.5 it is at about 2.5,
    // then every 0.5. The loop ends once the component is gone or its object is inactive.
    while (self && self->gameObject()->activeInHierarchy()) {
        co_await WaitForSeconds{interval};
        if (callback) callback();
    }
}
