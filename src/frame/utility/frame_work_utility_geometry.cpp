/*
 * Holds the 2D triangle test, angle conversions, ray fans and the debug plane. The triangle test
 * rests on the sign of a cross product. Both ray fans walk the segment with SampleCount and
 * Sample, then cast at its far end separately, because the steps seldom land exactly on it. Each
 * ray ends at its sample point, so colliders beyond the segment are not reached.
 */
#include "frame/utility/frame_work_utility.h"

#include <cmath>

using namespace engine;

// Twice the signed area of the triangle p1, p2, p3: positive when they run counterclockwise with y
// up, negative when clockwise, zero when they lie on one line.
float FrameWorkUtility::sign(Vector2 p1, Vector2 p2, Vector2 p3) {
    return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
}

bool FrameWorkUtility::PointInTriangle(Vector2 pt, Vector2 a, Vector2 b, Vector2 c) {
    const float d1 = sign(pt, a, b);
    const float d2 = sign(pt, b, c);
    const float d3 = sign(pt, c, a);
    // Inside means that pt lies on the same side of all three edges. For (0,0), (4,0), (0,4), the
    // point (1,1) gives 4, 8, 4 and is inside; (5,5) gives 20 and -24 among its signs and is
    // outside. A zero counts for neither side.
    const bool hasNegative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool hasPositive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(hasNegative && hasPositive);
}

// Brings an angle from 0 up into the range above -180 up to 180: 270 becomes -90, and 540 becomes
// 180.
float FrameWorkUtility::WrapAngle(float angle) {
    const float a = std::fmod(angle, 360.0f);
    return a > 180 ? a - 360 : a;
}

float FrameWorkUtility::UnwrapAngle(float angle) {
    if (angle >= 0) return angle;
    // Both -90 and -450 give 270, as fmod drops the whole turns first.
    return 360 - std::fmod(-angle, 360.0f);
}

Vector3 FrameWorkUtility::WrapRotation(Quaternion rotation) {
    const Vector3 euler = rotation.eulerAngles();
    return {WrapAngle(euler.x), WrapAngle(euler.y), WrapAngle(euler.z)};
}

int FrameWorkUtility::SampleCount(Vector2 point1, Vector2 point2, float distance) {
    // A step that is not positive would sample forever; such a fan is its two end rays.
    if (!(distance > 0)) return 0;
    // Rounding down keeps the last step on the segment: a length of 5 with a step of 2 gives 2, so
    // samples lie at 0, 2 and 4. The cap below bounds the loop and keeps the cast within int.
    const double count = std::floor(static_cast<double>((point2 - point1).magnitude()) / distance);
    return count < 1e7 ? static_cast<int>(count) : 10'000'000;
}

namespace {
Vector2 Direction(Vector2 origin, Vector2 sample) { return (sample - origin).normalized(); }
// Sample 0 is the segment's start whatever the step, so a step that is not a number still casts it.
Vector2 Sample(Vector2 point1, Vector2 d, int i, float distance) {
    return i == 0 ? point1 : point1 + d * (static_cast<float>(i) * distance);
}
}  // namespace

void FrameWorkUtility::CollectAll(std::vector<RaycastHit2D>& result, Vector2 origin, Vector2 sample,
                                  int layer) {
    for (const RaycastHit2D& hit :
         Physics2D::RaycastAll(origin, Direction(origin, sample), Vector2::Distance(origin, sample), layer)) {
        if (!hit.collider) continue;
        // Neighbouring rays often strike the same collider; the hit from the earliest ray is the
        // one kept.
        const bool listed = std::any_of(result.begin(), result.end(), [&](const RaycastHit2D& other) {
            return other.collider == hit.collider;
        });
        if (!listed) result.push_back(hit);
    }
}

void FrameWorkUtility::MutipleRayCastAll(std::vector<RaycastHit2D>* result, Vector2 origin, Vector2 point1,
                                         Vector2 point2, float distance, int layer) {
    if (!result) return;
    result->clear();
    const Vector2 d = (point2 - point1).normalized();
    const int n = SampleCount(point1, point2, distance);
    for (int i = 0; i <= n; ++i) CollectAll(*result, origin, Sample(point1, d, i, distance), layer);
    // If the steps do end exactly on point2, this repeats a ray, and CollectAll drops the
    // duplicates.
    CollectAll(*result, origin, point2, layer);
}

RaycastHit2D FrameWorkUtility::MutipleRayCast(Vector2 origin, Vector2 point1, Vector2 point2, float distance,
                                              int layer) {
    const Vector2 d = (point2 - point1).normalized();
    const int n = SampleCount(point1, point2, distance);
    for (int i = 0; i <= n; ++i) {
        const Vector2 sample = Sample(point1, d, i, distance);
        const RaycastHit2D hit =
            Physics2D::Raycast(origin, Direction(origin, sample), Vector2::Distance(origin, sample), layer);
        if (hit.collider) return hit;
    }
    // Returned whether it hits or not, so the caller must test the result's collider.
    return Physics2D::Raycast(origin, Direction(origin, point2), Vector2::Distance(origin, point2), layer);
}

namespace {
GameObject* DrawDebugLine(Vector3 from, Vector3 to, Color color) {
    auto* object = GameObject::Create("DebugLine");
    auto* line = object->AddComponent<LineRenderer>();
    line->SetPositions({from, to});
    line->startWidth = line->endWidth = 0.02f;
    line->SetColors(color, color);
    return object;
}
}  // namespace

void FrameWorkUtility::DrawPlane(Vector3 normal, Vector3 position) {
    const float a = normal.magnitude();
    // A near-zero normal is not divided by its length, which would blow up the result.
    const Vector3 unit = a > 1e-5f ? normal / a : Vector3::zero();
    // The cross product with forward vanishes for a normal pointing forward, so up takes its place
    // there.
    const Vector3 v = unit == Vector3::forward() ? Vector3::Cross(normal, Vector3::up())
                                                 : Vector3::Cross(normal, Vector3::forward());
    // The corners lie as far from position as the normal is long: a normal of length 2 draws a
    // square with diagonals of 4.
    const Vector3 s = v.normalized() * a;
    const Vector3 u = Quaternion::AngleAxis(90, normal) * s;
    const Vector3 c0 = position + s, c2 = position - s, c1 = position + u, c3 = position - u;
    const Color green{0, 1, 0, 1};
    // The two diagonals come first, then the four sides.
    for (const auto& [from, to] : {std::pair{c0, c2}, {c1, c3}, {c0, c1}, {c1, c2}, {c2, c3}, {c3, c0}}) {
        Destroy(DrawDebugLine(from, to, green), 100);
    }
    // A ray without a duration shows for the frame it is drawn in, whatever the time scale.
    Tweens::DelayedCall(
        1e-4f,
        [ray = Ref<GameObject>(DrawDebugLine(position, position + normal, Color{1, 0, 0, 1}))] {
            if (ray) Destroy(ray.get());
        },
        true);
}
