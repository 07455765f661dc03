#pragma once
// Cubic Bézier smoothing of a stroke: one curve between every two recorded points, with tangents
// along the neighbours' chord, cut into drawing points until each piece is nearly straight.

#include <vector>

#include "platform/math.h"

namespace Quillon::Pictura::Logic {

class BezierPath {
public:
    static constexpr float MINIMUM_SQR_DISTANCE = 0.01f;
    static constexpr float DIVISION_THRESHOLD = -0.99f;

    // 3k + 1 control points of k curves; curve c uses control points 3c to 3c + 3.
    std::vector<engine::Vector3> controlPoints;
    int curveCount = 0;

    void Interpolate(const std::vector<engine::Vector3>& segmentPoints, float scale);
    std::vector<engine::Vector3> GetDrawingPoints2() const;
    std::vector<engine::Vector3> FindDrawingPoints(int curveIndex) const;
    int FindDrawingPoints(int curveIndex, float t0, float t1, std::vector<engine::Vector3>& pointList,
                          int insertionIndex) const;
    engine::Vector3 CalculateBezierPoint(int curveIndex, float t) const;
    static engine::Vector3 CalculateBezierPoint(float t, const engine::Vector3& p0, const engine::Vector3& p1,
                                                const engine::Vector3& p2, const engine::Vector3& p3);

    // The control points that point `index` of `points` contributes: two at either end, three in
    // between. Interpolate is this for every point in turn, so a stroke extended point by point
    // can rebuild only the points whose neighbours changed.
    static void AppendControlPoints(const std::vector<engine::Vector3>& points, int index, float scale,
                                    std::vector<engine::Vector3>& out);
};

}  // namespace Quillon::Pictura::Logic
