#pragma once
// The smoothed curve of a stroke that grows one point at a time. A new point changes the control
// points of the last two curves only, so only those are cut into drawing points again; the
// earlier curves keep theirs. The result equals a BezierPath made anew over all points.

#include <vector>

#include "drawing/bezier_path.h"
#include "platform/math.h"

namespace Quillon::Pictura::Logic {

class StrokeSmoothing {
public:
    // Brings the curve up to `points`. When `points` is the previous list with one point added,
    // only the changed curves are recomputed; any other list is smoothed from scratch. Returns
    // the index of the first drawing point that may differ from before.
    int Update(const std::vector<engine::Vector3>& points, float scale);
    void Clear();

    const std::vector<engine::Vector3>& drawingPoints() const { return drawingPoints_; }
    const BezierPath& path() const { return path_; }

private:
    int Rebuild(const std::vector<engine::Vector3>& points, float scale);
    // Drops the drawing points of curves from `firstCurve` on and cuts them anew.
    int RecomputeFrom(int firstCurve);

    BezierPath path_;
    int pointCount_ = 0;
    float scale_ = 0;
    std::vector<engine::Vector3> drawingPoints_;
    // Where each curve's drawing points begin in drawingPoints_.
    std::vector<int> curveStarts_;
};

}  // namespace Quillon::Pictura::Logic
