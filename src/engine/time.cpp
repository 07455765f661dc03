/*
 * Answers time queries from the current world's clock, looked up anew on each call, so nothing is
 * cached here.
 */
#include "platform/engine/time.h"

#include "engine/world.h"

namespace engine::Time {

namespace {
World::Clock& Clock() { return World::Current().clock(); }
}  // namespace

// Inside a fixed step this reads the fixed clock, and deltaTime matches it, so shared code sees
// time that fits its step.
float time() { return static_cast<float>(Clock().inFixedStep ? Clock().fixedTime : Clock().time); }
float unscaledTime() { return static_cast<float>(Clock().unscaledTime); }
float realtimeSinceStartup() { return static_cast<float>(Clock().realtime); }
float deltaTime() { return Clock().inFixedStep ? Clock().fixedDelta : Clock().delta; }
float unscaledDeltaTime() { return Clock().unscaledDelta; }
float smoothDeltaTime() { return Clock().smoothDelta; }
int frameCount() { return Clock().frameCount; }
float timeScale() { return Clock().scale; }
void SetTimeScale(float scale) { Clock().scale = scale < 0 ? 0 : scale; }
float fixedDeltaTime() { return Clock().fixedDelta; }
// A step of zero or less is ignored, leaving the old one.
void SetFixedDeltaTime(float step) {
    if (step > 0) Clock().fixedDelta = step;
}
float fixedTime() { return static_cast<float>(Clock().fixedTime); }
float maximumDeltaTime() { return Clock().maximumDelta; }

}  // namespace engine::Time
