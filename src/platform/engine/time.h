#pragma once
// The engine's clocks. Game time is scaled by timeScale; real time is not. Inside FixedUpdate,
// deltaTime is the fixed step.

namespace engine::Time {
float time();
float unscaledTime();
float realtimeSinceStartup();
float deltaTime();
float unscaledDeltaTime();
float smoothDeltaTime();
int frameCount();
float timeScale();
void SetTimeScale(float scale);  // negative values are taken as 0
float fixedDeltaTime();
void SetFixedDeltaTime(float step);  // must be positive
float fixedTime();
float maximumDeltaTime();  // a longer frame advances game time by this much only
}  // namespace engine::Time
