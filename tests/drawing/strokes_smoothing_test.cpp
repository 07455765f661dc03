// The smoothed curve of a stroke: the two-point line, and the curve grown point by point equal,
// float for float, to the curve smoothed anew over all points.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "drawing/bezier_path.h"
#include "drawing/stroke_smoothing.h"

namespace {

using engine::Vector3;
using Quillon::Pictura::Logic::BezierPath;
using Quillon::Pictura::Logic::StrokeSmoothing;

// The reference for the grown curve: it starts from an empty path each time, so nothing carries
// over from an earlier call.
std::vector<Vector3> FullSmoothing(const std::vector<Vector3>& points) {
    BezierPath path;
    path.Interpolate(points, 0.3f);
    return path.GetDrawingPoints2();
}

bool BitwiseEqual(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    // Comparing bits is stricter than comparing values, as 0 and -0 count as different. The sizes
    // are checked first so that memcmp stays inside both arrays, and empty lists are equal without
    // handing it their possibly null data pointers.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector3)) == 0);
}

TEST(StrokesSmoothing, TwoPointsMakeAStraightCurveOfThreeVertices) {
    BezierPath path;
    path.Interpolate({{0, 0, 0}, {1, 0.5f, 0}}, 0.3f);
    ASSERT_EQ(path.curveCount, 1);
    ASSERT_EQ(path.controlPoints.size(), 4u);
    // Each handle lies 0.3 of the way from its end to the other: 0.3 x (1, 0.5) = (0.3, 0.15) from
    // the start, and (1, 0.5) less the same amount = (0.7, 0.35) from the end.
    EXPECT_EQ(path.controlPoints[1], Vector3(0.3f, 0.15f, 0));
    EXPECT_EQ(path.controlPoints[2], Vector3(0.7f, 0.35f, 0));
    const auto drawing = path.GetDrawingPoints2();
    ASSERT_EQ(drawing.size(), 3u);
    EXPECT_EQ(drawing[0], Vector3(0, 0, 0));
    EXPECT_EQ(drawing[1], Vector3(0.5f, 0.25f, 0));
    EXPECT_EQ(drawing[2], Vector3(1, 0.5f, 0));
}

TEST(StrokesSmoothing, TwoPointsCloserThanATenthKeepOnlyTheirEnds) {
    // The points are about 0.07 apart in the first case and coincide in the second. Both are under
    // 0.1, so no middle vertex is added, and coinciding points must not upset the calculation.
    EXPECT_EQ(FullSmoothing({{0, 0, 0}, {0.05f, 0.05f, 0}}).size(), 2u);
    EXPECT_EQ(FullSmoothing({{1, 1, 0}, {1, 1, 0}}).size(), 2u);
}

TEST(StrokesSmoothing, FewerThanTwoPointsMakeNoCurve) {
    BezierPath path;
    path.Interpolate({{1, 2, 0}}, 0.3f);
    EXPECT_EQ(path.curveCount, 0);
    EXPECT_TRUE(path.controlPoints.empty());
    EXPECT_TRUE(path.GetDrawingPoints2().empty());
}

TEST(StrokesSmoothing, InnerPointsTakeTheTangentOfTheirNeighbours) {
    BezierPath path;
    path.Interpolate({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 0.3f);
    ASSERT_EQ(path.curveCount, 2);
    // Neighbouring curves share their joint, so two curves need 2 x 3 + 1 = 7 control points.
    ASSERT_EQ(path.controlPoints.size(), 7u);
    // The chord of the neighbours runs along (1, 1) / sqrt 2; both halves are one unit long.
    const float s = 0.3f * 0.70710677f;
    // The handles of the inner point lie on one line through it, which makes the joint smooth.
    // With s about 0.212 they are (0.788, -0.212) and (1.212, 0.212).
    EXPECT_EQ(path.controlPoints[2], Vector3(1 - s, -s, 0));
    EXPECT_EQ(path.controlPoints[3], Vector3(1, 0, 0));
    EXPECT_EQ(path.controlPoints[4], Vector3(1 + s, s, 0));
    // An end point has one neighbour, so its handle points straight at it: (1, 1) moved 0.3
    // towards (1, 0) gives (1, 0.7).
    EXPECT_EQ(path.controlPoints[5], Vector3(1, 0.7f, 0));
}

TEST(StrokesSmoothing, ABendIsCutFinerThanAStraightRun) {
    const auto straight = FullSmoothing({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    const auto bent = FullSmoothing({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    // A straight curve is split once, at its middle, and no more.
    EXPECT_EQ(straight.size(), 5u);
    EXPECT_GT(bent.size(), straight.size());
}

// Random strokes of many lengths and shapes: slow and fast drags, sharp turns, repeated
// points, far-off coordinates; the grown curve is compared after every added point.
TEST(StrokesSmoothing, GrownCurveEqualsTheFullSmoothingFloatForFloat) {
    // The fixed seed gives the same strokes on each run, so a failure can be repeated.
    std::mt19937 random(20261230);
    std::uniform_real_distribution<float> step(-0.4f, 0.4f);
    std::uniform_int_distribution<int> chance(0, 9);
    for (int length : {1, 2, 3, 4, 5, 7, 16, 33, 64, 150, 301}) {
        // Floats near 1234.5 are much coarser than those near 0, so a different order of
        // operations in the grown curve would show up in the rounding.
        for (float origin : {0.0f, -3.7f, 1234.5f}) {
            std::vector<Vector3> points;
            // The smoothing keeps state from one Update to the next, so each stroke needs its own
            // object.
            StrokeSmoothing smoothing;
            Vector3 at(origin, origin * 0.5f, 0);
            for (int i = 0; i < length; ++i) {
                // About one step in ten leaves the position as it is and so repeats the last
                // point, which gives a segment of zero length.
                if (chance(random) != 0) at += Vector3(step(random), step(random), 0);
                points.push_back(at);
                const int firstChanged = smoothing.Update(points, 0.3f);
                const auto expected = FullSmoothing(points);
                ASSERT_TRUE(BitwiseEqual(smoothing.drawingPoints(), expected))
                    << "length " << length << " origin " << origin << " at point " << i;
                ASSERT_LE(firstChanged, static_cast<int>(expected.size()));
            }
        }
    }
}

TEST(StrokesSmoothing, GrowingRecomputesOnlyTheLastTwoCurves) {
    std::vector<Vector3> points;
    StrokeSmoothing smoothing;
    for (int i = 0; i < 40; ++i) points.push_back({0.3f * static_cast<float>(i), (i % 2) * 0.4f, 0});
    // This first call passes 40 points at once and smooths them all; the next list is one longer
    // and takes the growing path.
    smoothing.Update(points, 0.3f);
    const std::vector<Vector3> before = smoothing.drawingPoints();
    points.push_back({12.5f, 1, 0});
    const int firstChanged = smoothing.Update(points, 0.3f);
    // Everything before curve n - 3 (n points now) stays as it was.
    BezierPath full;
    full.Interpolate(points, 0.3f);
    int keptPoints = 0;
    // With 41 points there are curves 0 to 39. Point 39 was an end and is now an inner point, so
    // its tangent changes and curve 38 with it, while curve 39 is new. Curves 0 to 37 are kept,
    // hence the bound of 41 - 3 = 38.
    for (int curve = 0; curve < static_cast<int>(points.size()) - 3; ++curve) {
        // A later curve begins with the vertex the one before it ended on, and that vertex is
        // stored once.
        keptPoints += static_cast<int>(full.FindDrawingPoints(curve).size()) - (curve > 0 ? 1 : 0);
    }
    EXPECT_EQ(firstChanged, keptPoints);
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + firstChanged, smoothing.drawingPoints().begin()));
}

TEST(StrokesSmoothing, AListThatIsNotOneLongerIsSmoothedAnew) {
    StrokeSmoothing smoothing;
    std::vector<Vector3> points{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}};
    smoothing.Update(points, 0.3f);
    points = {{5, 5, 0}, {4, 4, 0}, {3, 5, 0}};
    // Returning 0 tells the caller that no vertex of the old curve may be kept.
    EXPECT_EQ(smoothing.Update(points, 0.3f), 0);
    EXPECT_TRUE(BitwiseEqual(smoothing.drawingPoints(), FullSmoothing(points)));
}

}  // namespace
