/*
 * Keeps a growing stroke's Bezier path and the points cut from it in step. Update either patches
 * the last control points or falls back to Rebuild, and both finish in RecomputeFrom, which looks
 * up in curveStarts_ where the stale points begin. After Clear the next Update rebuilds.
 */
#include "drawing/stroke_smoothing.h"

#include <algorithm>
#include <cstddef>

namespace Quillon::Pictura::Logic {

using engine::Vector3;

void StrokeSmoothing::Clear() {
    path_.controlPoints.clear();
    path_.curveCount = 0;
    pointCount_ = 0;
    drawingPoints_.clear();
    curveStarts_.clear();
}

int StrokeSmoothing::Update(const std::vector<Vector3>& points, float scale) {
    const int count = static_cast<int>(points.size());
    // Only the count and the scale are compared, so a caller that alters earlier points while
    // adding one must call Clear first.
    if (count < 3 || count != pointCount_ + 1 || scale != scale_) return Rebuild(points, scale);

    // The old last point had the two end control points; as an inner point it has three.
    path_.controlPoints.resize(path_.controlPoints.size() - 2);
    BezierPath::AppendControlPoints(points, count - 2, scale, path_.controlPoints);
    BezierPath::AppendControlPoints(points, count - 1, scale, path_.controlPoints);
    // Going from 4 points to 5 takes the control points from 10 to 8 and then to 13, which makes 4
    // curves.
    path_.curveCount = (static_cast<int>(path_.controlPoints.size()) - 1) / 3;
    pointCount_ = count;
    // With 5 points the curves are 0 to 3, and 5 - 3 = 2 is the first of the two that changed.
    return RecomputeFrom(count - 3);
}

int StrokeSmoothing::Rebuild(const std::vector<Vector3>& points, float scale) {
    path_.Interpolate(points, scale);
    pointCount_ = static_cast<int>(points.size());
    scale_ = scale;
    drawingPoints_.clear();
    curveStarts_.clear();
    return RecomputeFrom(0);
}

int StrokeSmoothing::RecomputeFrom(int firstCurve) {
    firstCurve = std::clamp(firstCurve, 0, static_cast<int>(curveStarts_.size()));
    if (firstCurve < static_cast<int>(curveStarts_.size())) {
        // The start has to be read before curveStarts_ is shortened, as that drops this very
        // entry.
        drawingPoints_.resize(static_cast<std::size_t>(curveStarts_[static_cast<std::size_t>(firstCurve)]));
        curveStarts_.resize(static_cast<std::size_t>(firstCurve));
    }
    const int firstChanged = static_cast<int>(drawingPoints_.size());
    for (int curveIndex = firstCurve; curveIndex < path_.curveCount; ++curveIndex) {
        curveStarts_.push_back(static_cast<int>(drawingPoints_.size()));
        const std::vector<Vector3> curvePoints = path_.FindDrawingPoints(curveIndex);
        // A curve starts where the one before it ends.
        const auto first = curvePoints.begin() + (curveIndex > 0 ? 1 : 0);
        drawingPoints_.insert(drawingPoints_.end(), first, curvePoints.end());
    }
    return firstChanged;
}

}  // namespace Quillon::Pictura::Logic
