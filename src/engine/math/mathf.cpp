// Scalar helpers of platform/math.h (namespace engine::Mathf).

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/math.h"

namespace engine::Mathf {

namespace {

// Converts an already integral double to int, saturating at the int range; NaN becomes 0.
int SaturateToInt(double integral) {
    if (std::isnan(integral)) return 0;
    if (integral <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (integral >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(integral);
}

}  // namespace

float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

// std::lerp is exact at both ends (t == 1 gives b exactly), unlike a + (b - a) * t.
float LerpUnclamped(float a, float b, float t) { return std::lerp(a, b, t); }

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

bool Approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    return std::fabs(b - a) < tolerance;
}

float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

int FloorToInt(float f) { return SaturateToInt(std::floor(static_cast<double>(f))); }

int CeilToInt(float f) { return SaturateToInt(std::ceil(static_cast<double>(f))); }

// Independent of the floating-point rounding mode: the fractional part of a float is exact.
int RoundToInt(float f) {
    const double value = static_cast<double>(f);
    double result = std::floor(value);
    const double fraction = value - result;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(result, 2.0) != 0.0)) result += 1.0;
    return SaturateToInt(result);
}

}  // namespace engine::Mathf
