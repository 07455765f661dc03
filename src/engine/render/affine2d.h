#pragma once
// A transform's placement flattened to a 2D affine map (z dropped), so many points can be moved
// without walking the hierarchy for each.

#include "platform/engine/transform.h"
#include "platform/math.h"

namespace engine {

struct Affine2D {
    Vector2 origin{0, 0}, xAxis{1, 0}, yAxis{0, 1};

    static Affine2D Of(const Transform& transform) {
        const Vector3 o = transform.TransformPoint(Vector3::zero());
        return {Vector2(o), Vector2(transform.TransformPoint(Vector3::right()) - o),
                Vector2(transform.TransformPoint(Vector3::up()) - o)};
    }
    Vector2 Apply(Vector2 p) const { return origin + xAxis * p.x + yAxis * p.y; }
    Vector2 ApplyVector(Vector2 v) const { return xAxis * v.x + yAxis * v.y; }
    float determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }
    // Back to local; false for a collapsed (zero-scale) map.
    bool Invert(Vector2 p, Vector2& local) const {
        const float det = determinant();
        if (std::fabs(det) < 1e-12f) return false;
        const Vector2 d = p - origin;
        local = {(d.x * yAxis.y - d.y * yAxis.x) / det, (xAxis.x * d.y - xAxis.y * d.x) / det};
        return true;
    }
    bool InvertVector(Vector2 v, Vector2& local) const {
        const float det = determinant();
        if (std::fabs(det) < 1e-12f) return false;
        local = {(v.x * yAxis.y - v.y * yAxis.x) / det, (xAxis.x * v.y - xAxis.y * v.x) / det};
        return true;
    }
};

}  // namespace engine
