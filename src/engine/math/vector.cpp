// Vector2 and Vector3 of platform/math.h.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/engine/float_chars.h"
#include "platform/math.h"

namespace engine {

namespace {

constexpr double kNormalizeEpsilon = 1e-5;      // vectors no longer than this normalise to zero
constexpr double kAngleDenominatorMin = 1e-15;  // Angle() is 0 below this |a| * |b|
// Compared with a squared distance, so vectors closer than about 1e-5 are equal.
constexpr float kEqualSqrDistance = 1e-10f;

// Fixed two-decimal text, independent of the C locale.
void AppendFixed2(std::string& out, float value) {
    char buffer[64];
    const auto result = FloatToFixedChars(buffer, buffer + sizeof buffer, value, 2);
    out.append(buffer, result.ptr);
}

// Degrees between two vectors given their dot product and squared lengths (double, so huge or tiny
// vectors neither overflow nor underflow the denominator).
float AngleFromDot(double dot, double sqrA, double sqrB) {
    // Even two squared lengths near 1e77, about the most a float vector can reach, multiply to
    // some 1e154, well inside the range of double.
    const double denominator = std::sqrt(sqrA * sqrB);
    // A zero vector has no direction; this answers 0 degrees instead of dividing by zero.
    if (denominator < kAngleDenominatorMin) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1 or -1, where acos returns NaN.
    const double cosine = std::clamp(dot / denominator, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * (180.0 / 3.14159265358979323846));
}

}  // namespace

// ---- Vector2 ---------------------------------------------------------------------------------

// The length is taken in double so that very long vectors do not overflow to infinity.
Vector2 Vector2::normalized() const {
    const double dx = x, dy = y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Written as a negated > so that a NaN length also gives zero.
    if (!(length > kNormalizeEpsilon)) return zero();
    return {static_cast<float>(dx / length), static_cast<float>(dy / length)};
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {Mathf::LerpUnclamped(a.x, b.x, t), Mathf::LerpUnclamped(a.y, b.y, t)};
}

// With current (0, 0), target (3, 4) and a step of 2, the squared distance 25 exceeds 4, so the
// result moves along (0.6, 0.8) to (1.2, 1.6). A target within reach is returned itself, so
// repeated calls arrive exactly.
Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 delta = target - current;
    const float sqrDistance = delta.sqrMagnitude();
    // The zero test prevents a division by zero below. A negative step moves away from the target,
    // so it must skip the squared test: -5 would square to 25 and count as reaching a target 5
    // away.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    // Each cast widens before the multiplication; the product of two floats is exact in double,
    // while in float it could overflow.
    const double dot = static_cast<double>(from.x) * to.x + static_cast<double>(from.y) * to.y;
    const double sqrFrom = static_cast<double>(from.x) * from.x + static_cast<double>(from.y) * from.y;
    const double sqrTo = static_cast<double>(to.x) * to.x + static_cast<double>(to.y) * to.y;
    return AngleFromDot(dot, sqrFrom, sqrTo);
}

// The sign is that of the 2D cross product: (1, 0) to (0, 1) gives +90 and the reverse gives -90.
// Sign(0) is 1, so an exactly zero cross product, as for (1, 0) and (-1, 0), gives +180.
float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    // sqr is above a square here and so above zero, which makes the division valid. (3, 4) limited
    // to 1 becomes (0.6, 0.8).
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

// Works per component, so the result may equal neither input. fmin and fmax return the other
// operand when one is NaN.
Vector2 Vector2::Min(Vector2 a, Vector2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }

Vector2 Vector2::Max(Vector2 a, Vector2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }

std::string Vector2::ToString() const {
    std::string text = "(";
    AppendFixed2(text, x);
    text += ", ";
    AppendFixed2(text, y);
    text += ')';
    return text;
}

// Being a tolerance, this is not transitive: a == b and b == c do not give a == c.
bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < kEqualSqrDistance; }

// ---- Vector3 ---------------------------------------------------------------------------------

Vector3 Vector3::normalized() const {
    const double dx = x, dy = y, dz = z;
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Same cutoff and NaN handling as in Vector2::normalized().
    if (!(length > kNormalizeEpsilon)) return zero();
    return {static_cast<float>(dx / length), static_cast<float>(dy / length),
            static_cast<float>(dz / length)};
}

// The order matters, since swapping a and b negates the result: (1, 0, 0) with (0, 1, 0) gives (0,
// 0, 1). Parallel inputs give zero.
Vector3 Vector3::Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {Mathf::LerpUnclamped(a.x, b.x, t), Mathf::LerpUnclamped(a.y, b.y, t),
            Mathf::LerpUnclamped(a.z, b.z, t)};
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float sqrDistance = delta.sqrMagnitude();
    // The same two guards as in Vector2::MoveTowards: no division by zero, and a negative step
    // never snaps to the target.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // Applied to a vector and itself, this also gives the squared lengths AngleFromDot expects.
    auto dot = [](const Vector3& a, const Vector3& b) {
        return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
               static_cast<double>(a.z) * b.z;
    };
    return AngleFromDot(dot(from, to), dot(from, from), dot(to, to));
}

// Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2, 0,
// 0) is 6 / 4 = 1.5 times the normal, which is (3, 0, 0).
Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sqr = onNormal.sqrMagnitude();
    // A normal this short has no usable direction and would make the division blow up.
    if (sqr < Mathf::Epsilon) return zero();
    return onNormal * (Dot(v, onNormal) / sqr);
}

// Removes the part of v along the normal. For a (nearly) zero normal Project returns zero, so v
// comes back unchanged.
Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
}

std::string Vector3::ToString() const {
    std::string text = "(";
    AppendFixed2(text, x);
    text += ", ";
    AppendFixed2(text, y);
    text += ", ";
    AppendFixed2(text, z);
    text += ')';
    return text;
}

bool operator==(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < kEqualSqrDistance; }

}  // namespace engine
