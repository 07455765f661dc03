/*
 * Turns a list of recorded points into a smooth polyline. Interpolate has to run first: it fills
 * controlPoints and curveCount, from which GetDrawingPoints2 subdivides one curve after another
 * and joins the results. The recursive FindDrawingPoints samples a curve through
 * CalculateBezierPoint, which finds the four control points from three times the curve's index.
 */
#include "drawing/bezier_path.h"

#include <cmath>
#include <cstddef>

namespace Quillon::Pictura::Logic {

using engine::Vector3;

// Needs at least two points and an index within them: an end point reads its one neighbour without
// a check.
void BezierPath::AppendControlPoints(const std::vector<Vector3>& points, int index, float scale,
                                     std::vector<Vector3>& out) {
    const auto at = [&points](int i) -> const Vector3& { return points[static_cast<std::size_t>(i)]; };
    const int last = static_cast<int>(points.size()) - 1;
    const Vector3& p = at(index);
    if (index == 0) {
        out.push_back(p);
        out.push_back(p + scale * (at(1) - p));
        return;
    }
    if (index == last) {
        out.push_back(p - scale * (p - at(index - 1)));
        out.push_back(p);
        return;
    }
    const Vector3& previous = at(index - 1);
    const Vector3& next = at(index + 1);
    // The handles lie along the chord between the neighbours, each as long as scale times the
    // distance to its own neighbour. For (0,0), (4,0), (4,3) and scale 0.25 the tangent at the
    // middle point is (0.8, 0.6), and the handles end at (3.2, -0.6) and (4.6, 0.45).
    const Vector3 tangent = (next - previous).normalized();
    out.push_back(p - scale * (p - previous).magnitude() * tangent);
    out.push_back(p);
    out.push_back(p + scale * (next - p).magnitude() * tangent);
}

void BezierPath::Interpolate(const std::vector<Vector3>& segmentPoints, float scale) {
    controlPoints.clear();
    curveCount = 0;
    if (segmentPoints.size() < 2) return;
    for (int i = 0; i < static_cast<int>(segmentPoints.size()); ++i) {
        AppendControlPoints(segmentPoints, i, scale, controlPoints);
    }
    // End points add two control points and inner ones three, so 4 points give 10, and (10 - 1) /
    // 3 is 3 curves.
    curveCount = (static_cast<int>(controlPoints.size()) - 1) / 3;
}

std::vector<Vector3> BezierPath::GetDrawingPoints2() const {
    std::vector<Vector3> drawingPoints;
    for (int curveIndex = 0; curveIndex < curveCount; ++curveIndex) {
        const std::vector<Vector3> bezierCurveDrawingPoints = FindDrawingPoints(curveIndex);
        // A curve starts where the one before it ends.
        const auto first = bezierCurveDrawingPoints.begin() + (curveIndex > 0 ? 1 : 0);
        drawingPoints.insert(drawingPoints.end(), first, bezierCurveDrawingPoints.end());
    }
    return drawingPoints;
}

std::vector<Vector3> BezierPath::FindDrawingPoints(int curveIndex) const {
    std::vector<Vector3> pointList;
    pointList.push_back(CalculateBezierPoint(curveIndex, 0));
    pointList.push_back(CalculateBezierPoint(curveIndex, 1));
    FindDrawingPoints(curveIndex, 0, 1, pointList, 1);
    return pointList;
}

// Inserts the points between t0 and t1, both ends excluded, in order from insertionIndex on, and
// returns how many it added so that the caller can shift its next insertion.
int BezierPath::FindDrawingPoints(int curveIndex, float t0, float t1, std::vector<Vector3>& pointList,
                                  int insertionIndex) const {
    const Vector3 left = CalculateBezierPoint(curveIndex, t0);
    const Vector3 right = CalculateBezierPoint(curveIndex, t1);
    // Pieces whose ends are less than 0.1 apart are not split further, which also bounds the
    // recursion.
    if ((left - right).sqrMagnitude() < MINIMUM_SQR_DISTANCE) return 0;

    const float tMid = (t0 + t1) / 2;
    const Vector3 mid = CalculateBezierPoint(curveIndex, tMid);
    const Vector3 leftDirection = (left - mid).normalized();
    const Vector3 rightDirection = (right - mid).normalized();
    // Seen from the middle, the ends of a straight piece lie in opposite directions and the dot
    // product is -1. Above -0.99, a bend of more than about 8 degrees, the piece is split again.
    const bool bent = Vector3::Dot(leftDirection, rightDirection) > DIVISION_THRESHOLD;
    // Every curve is split at least once, at its middle.
    if (!bent && !(std::fabs(tMid - 0.5f) < 0.0001f)) return 0;
    const int pointsAddedCount = FindDrawingPoints(curveIndex, t0, tMid, pointList, insertionIndex);
    // The left half's points are already in, so the middle goes after them: with insertionIndex 1
    // and 2 points added it lands at 3, and the right half begins at 4.
    pointList.insert(pointList.begin() + insertionIndex + pointsAddedCount, mid);
    const int pointsAddedCount2 =
        FindDrawingPoints(curveIndex, tMid, t1, pointList, insertionIndex + pointsAddedCount + 1);
    return pointsAddedCount + 1 + pointsAddedCount2;
}

Vector3 BezierPath::CalculateBezierPoint(int curveIndex, float t) const {
    const std::size_t nodeIndex = static_cast<std::size_t>(curveIndex) * 3;
    return CalculateBezierPoint(t, controlPoints[nodeIndex], controlPoints[nodeIndex + 1],
                                controlPoints[nodeIndex + 2], controlPoints[nodeIndex + 3]);
}

Vector3 BezierPath::CalculateBezierPoint(float t, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                         const Vector3& p3) {
    const float u = 1 - t;
    const float tt = t * t;
    const float uu = u * u;
    const float uuu = uu * u;
    const float ttt = tt * t;
    Vector3 p = uuu * p0;
    p += 3 * uu * t * p1;
    p += 3 * u * tt * p2;
    p += ttt * p3;
    return p;
}

}  // namespace Quillon::Pictura::Logic
