// Quaternion of platform/math.h.
//
// Rotations use the standard Hamilton product and v' = q v q^-1 with
// AngleAxis(angle, axis) = (axis * sin(angle / 2), cos(angle / 2)). Read in the content's
// left-handed, Y-up space this makes a positive angle turn clockwise as seen from the tip of the
// axis looking back at the origin (the left-hand rule):
// AngleAxis(90, up) * forward == right, AngleAxis(90, right) * up == forward,
// AngleAxis(90, forward) * right == up. Intermediate maths is done in double and rounded once.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/engine/float_chars.h"
#include "platform/math.h"

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

// Below this norm a quaternion carries no usable rotation and normalises to identity.
constexpr double kZeroNorm = 1e-6;
// Rotations whose quaternions have a dot product above this are "the same" (operator==, Angle).
constexpr float kSameRotationDot = 1.0f - 1e-6f;
// SlerpUnclamped falls back to a normalised lerp above this dot product (angle below ~0.16°),
// where sin(theta) is too small to divide by.
constexpr double kSlerpLinearDot = 1.0 - 1e-6;
// eulerAngles() treats |cos(pitch)| below this as the gimbal singularity (pitch within ~0.0006° of
// ±90°): float rounding alone puts an exact ±90° pitch about 1e-7 away from it.
constexpr double kGimbalCosine = 1e-5;

struct Vec3d {
    double x, y, z;
};

Vec3d ToD(const Vector3& v) { return {v.x, v.y, v.z}; }
double DotD(const Vec3d& a, const Vec3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3d CrossD(const Vec3d& a, const Vec3d& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec3d Scaled(const Vec3d& v, double s) { return {v.x * s, v.y * s, v.z * s}; }
Vec3d Minus(const Vec3d& a, const Vec3d& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double LengthD(const Vec3d& v) { return std::sqrt(DotD(v, v)); }

struct QuatD {
    double x, y, z, w;
};

QuatD ToD(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
double DotD(const QuatD& a, const QuatD& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

QuatD MulD(const QuatD& a, const QuatD& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Unit quaternion in the direction of q, or identity when q is (nearly) zero or not finite.
QuatD NormalizedD(const QuatD& q) {
    const double norm = std::sqrt(DotD(q, q));
    if (!(norm >= kZeroNorm) || !std::isfinite(norm)) return {0, 0, 0, 1};
    return {q.x / norm, q.y / norm, q.z / norm, q.w / norm};
}

Quaternion ToFloat(const QuatD& q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
            static_cast<float>(q.w)};
}

QuatD AngleAxisD(double radians, const Vec3d& unitAxis) {
    const double s = std::sin(radians / 2.0);
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(radians / 2.0)};
}

// Shortest-arc rotation between two unit vectors. For opposite vectors the half turn is about the
// part of world up perpendicular to `from` (so horizontal vectors turn about Y), or about the part
// of world right when `from` is vertical.
QuatD FromToUnitD(const Vec3d& from, const Vec3d& to) {
    const double dot = DotD(from, to);
    if (dot < -1.0 + 1e-12) {
        Vec3d axis = Minus(Vec3d{0, 1, 0}, Scaled(from, from.y));
        if (LengthD(axis) < 1e-6) axis = Minus(Vec3d{1, 0, 0}, Scaled(from, from.x));
        axis = Scaled(axis, 1.0 / LengthD(axis));
        return {axis.x, axis.y, axis.z, 0.0};
    }
    const Vec3d c = CrossD(from, to);
    return NormalizedD({c.x, c.y, c.z, 1.0 + dot});
}

// Rotation whose matrix has the given orthonormal columns (images of X, Y and Z).
QuatD FromBasisD(const Vec3d& right, const Vec3d& up, const Vec3d& forward) {
    const double m00 = right.x, m10 = right.y, m20 = right.z;
    const double m01 = up.x, m11 = up.y, m21 = up.z;
    const double m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const double trace = m00 + m11 + m22;
    QuatD q;
    if (trace > 0.0) {
        const double s = 2.0 * std::sqrt(trace + 1.0);  // 4w
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    } else if (m00 > m11 && m00 > m22) {
        const double s = 2.0 * std::sqrt(1.0 + m00 - m11 - m22);  // 4x
        q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const double s = 2.0 * std::sqrt(1.0 + m11 - m00 - m22);  // 4y
        q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const double s = 2.0 * std::sqrt(1.0 + m22 - m00 - m11);  // 4z
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
    }
    return NormalizedD(q);
}

// Degrees wrapped into [0, 360), without a negative zero.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    if (result >= 360.0f) result = 0.0f;  // a tiny negative angle rounds up to 360
    return result + 0.0f;
}

void AppendFixed5(std::string& out, float value) {
    char buffer[64];
    const auto result = FloatToFixedChars(buffer, buffer + sizeof buffer, value, 5);
    out.append(buffer, result.ptr);
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    const double hx = x * kDegToRad / 2.0, hy = y * kDegToRad / 2.0, hz = z * kDegToRad / 2.0;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // qY * qX * qZ, expanded.
    return ToFloat({cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
                    cy * cx * cz + sy * sx * sz});
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const Vec3d a = ToD(axis);
    const double length = LengthD(a);
    if (!(length > 0.0) || !std::isfinite(length)) return identity();
    return ToFloat(AngleAxisD(angle * kDegToRad, Scaled(a, 1.0 / length)));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vec3d f0 = ToD(forward);
    const double fLength = LengthD(f0);
    if (!(fLength > 0.0) || !std::isfinite(fLength)) return identity();
    const Vec3d f = Scaled(f0, 1.0 / fLength);

    const Vec3d u0 = ToD(up);
    const double uLength = LengthD(u0);
    if (uLength > 0.0 && std::isfinite(uLength)) {
        const Vec3d r0 = CrossD(Scaled(u0, 1.0 / uLength), f);
        const double rLength = LengthD(r0);  // sine of the angle between up and forward
        if (rLength >= 1e-6) {
            const Vec3d r = Scaled(r0, 1.0 / rLength);
            return ToFloat(FromBasisD(r, CrossD(f, r), f));
        }
    }
    // No usable up (zero, or parallel to forward): the shortest turn from world forward.
    return ToFloat(FromToUnitD({0, 0, 1}, f));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vec3d a = ToD(from), b = ToD(to);
    const double la = LengthD(a), lb = LengthD(b);
    if (!(la > 0.0) || !(lb > 0.0) || !std::isfinite(la) || !std::isfinite(lb)) return identity();
    return ToFloat(FromToUnitD(Scaled(a, 1.0 / la), Scaled(b, 1.0 / lb)));
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const QuatD qa = ToD(a);
    QuatD qb = ToD(b);
    double dot = DotD(qa, qb);
    if (dot < 0.0) {  // shortest path
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        dot = -dot;
    }
    double wa, wb;
    if (dot > kSlerpLinearDot) {
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(std::min(dot, 1.0));
        const double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return ToFloat(NormalizedD(
        {wa * qa.x + wb * qb.x, wa * qa.y + wb * qb.y, wa * qa.z + wb * qb.z, wa * qa.w + wb * qb.w}));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    const double s = Mathf::Clamp01(t);
    const QuatD qa = ToD(a);
    QuatD qb = ToD(b);
    if (DotD(qa, qb) < 0.0) qb = {-qb.x, -qb.y, -qb.z, -qb.w};
    return ToFloat(NormalizedD({qa.x + (qb.x - qa.x) * s, qa.y + (qb.y - qa.y) * s, qa.z + (qb.z - qa.z) * s,
                                qa.w + (qb.w - qa.w) * s}));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const QuatD d = ToD(q);
    const double norm2 = DotD(d, d);
    if (!(norm2 >= kZeroNorm * kZeroNorm) || !std::isfinite(norm2)) return identity();
    return ToFloat({-d.x / norm2, -d.y / norm2, -d.z / norm2, d.w / norm2});
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float dot = std::fabs(Dot(a, b));
    if (dot > kSameRotationDot) return 0.0f;
    return static_cast<float>(std::acos(std::min(static_cast<double>(dot), 1.0)) * 2.0 * kRadToDeg);
}

// With R = Ry(y) Rx(x) Rz(z):
//   R12 = -sin x,  R02 = sin y cos x,  R22 = cos y cos x,  R10 = cos x sin z,  R11 = cos x cos z.
// At x = +90 the first row is (cos(y - z), sin(y - z), 0); at x = -90 it is (cos(y + z), -sin(y + z), 0);
// there only y ∓ z is defined, so all of it goes into y and z is 0.
Vector3 Quaternion::eulerAngles() const {
    const QuatD q = NormalizedD(ToD(*this));
    const double r00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
    const double r01 = 2.0 * (q.x * q.y - q.w * q.z);
    const double r02 = 2.0 * (q.x * q.z + q.w * q.y);
    const double r10 = 2.0 * (q.x * q.y + q.w * q.z);
    const double r11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
    const double r12 = 2.0 * (q.y * q.z - q.w * q.x);
    const double r22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);

    const double sinPitch = std::clamp(-r12, -1.0, 1.0);
    const double cosPitch = std::hypot(r02, r22);
    double pitch, yaw, roll;
    if (cosPitch < kGimbalCosine) {
        pitch = sinPitch > 0.0 ? kPi / 2.0 : -kPi / 2.0;
        yaw = sinPitch > 0.0 ? std::atan2(r01, r00) : std::atan2(-r01, r00);
        roll = 0.0;
    } else {
        pitch = std::atan2(sinPitch, cosPitch);
        yaw = std::atan2(r02, r22);
        roll = std::atan2(r10, r11);
    }
    return {WrapDegrees(pitch * kRadToDeg), WrapDegrees(yaw * kRadToDeg), WrapDegrees(roll * kRadToDeg)};
}

Quaternion Quaternion::normalized() const { return ToFloat(NormalizedD(ToD(*this))); }

std::string Quaternion::ToString() const {
    std::string text = "(";
    AppendFixed5(text, x);
    text += ", ";
    AppendFixed5(text, y);
    text += ", ";
    AppendFixed5(text, z);
    text += ", ";
    AppendFixed5(text, w);
    text += ')';
    return text;
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) { return ToFloat(MulD(ToD(a), ToD(b))); }

// q v q^-1, so a non-unit q still only rotates; a (nearly) zero q leaves v unchanged.
Vector3 operator*(const Quaternion& q, const Vector3& v) {
    const QuatD d = ToD(q);
    const double norm2 = DotD(d, d);
    if (!(norm2 >= kZeroNorm * kZeroNorm) || !std::isfinite(norm2)) return v;
    const Vec3d u{d.x, d.y, d.z};
    const Vec3d p = ToD(v);
    const Vec3d uv = CrossD(u, p);
    const Vec3d uuv = CrossD(u, uv);
    const double k = 2.0 / norm2;
    return {static_cast<float>(p.x + k * (d.w * uv.x + uuv.x)),
            static_cast<float>(p.y + k * (d.w * uv.y + uuv.y)),
            static_cast<float>(p.z + k * (d.w * uv.z + uuv.z))};
}

bool operator==(const Quaternion& a, const Quaternion& b) { return Quaternion::Dot(a, b) > kSameRotationDot; }

}  // namespace engine
