// A line fills as one shape: wherever it overlaps itself (joins, turns back, crossings) each pixel
// is covered once, so a translucent line keeps one alpha along its whole length.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "render/render_fixture.h"

namespace {

using engine::Color;
using engine::Vector2;
using namespace render_testing;

struct OverlapCase {
    const char* name;
    std::vector<Vector2> points;  // world units
    float width;
    int caps, corners;
};

// Distance in world units from a point to the polyline; with `acrossOnly`, only to points it is
// straight across from, a pixel short of the segment's ends (square ends and mitred joins do not
// reach round past the points).
float DistanceTo(const std::vector<Vector2>& line, Vector2 p, bool acrossOnly) {
    float nearest = 1e9f;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Vector2 a = line[i], ab = line[i + 1] - a;
        const float along = Vector2::Dot(p - a, ab) / ab.sqrMagnitude();
        const float margin = 1 / (kPixelsPerUnit * ab.magnitude());
        if (acrossOnly && (along < margin || along > 1 - margin)) continue;
        const float t = std::clamp(along, 0.0f, 1.0f);
        nearest = std::min(nearest, (p - (a + ab * t)).magnitude());
    }
    return nearest;
}

class StrokeOverlap : public RenderTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(StrokeOverlap, ATranslucentLineHasOneAlphaEverywhere) {
    auto* line = engine::GameObject::Create("Line")->AddComponent<engine::LineRenderer>();
    std::vector<engine::Vector3> points;
    for (const Vector2& p : GetParam().points) points.emplace_back(p.x, p.y, 0);
    line->SetPositions(points);
    line->startWidth = line->endWidth = GetParam().width;
    line->numCapVertices = GetParam().caps;
    line->numCornerVertices = GetParam().corners;
    line->SetColors(Color(1, 1, 1, 0.5f), Color(1, 1, 1, 0.5f));
    const auto frame = Render();
    int inside = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Vector2 world((x + 0.5f - kSize / 2) / kPixelsPerUnit,
                                (y + 0.5f - kSize / 2) / kPixelsPerUnit);
            const float distance = DistanceTo(GetParam().points, world, GetParam().corners == 0);
            const std::uint32_t red = frame->pixels()[static_cast<std::size_t>(y * kSize + x)] & 0xFF;
            // Half white over black, once: 128. Twice would be 191.
            EXPECT_LE(red, 128u) << x << ", " << y;
            if (distance * kPixelsPerUnit > GetParam().width * kPixelsPerUnit / 2 - 1) continue;
            EXPECT_EQ(red, 128u) << "inside, at " << x << ", " << y;
            ++inside;
        }
    }
    EXPECT_GT(inside, 50);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, StrokeOverlap,
    ::testing::Values(
        // A loop that crosses its own first segment.
        OverlapCase{"CrossingLoop", {{-3, -2}, {2.5f, 2}, {2.5f, -1}, {-1, 2.5f}}, 1.2f, 4, 4},
        OverlapCase{"CrossingLoopMitred", {{-3, -2}, {2.5f, 2}, {2.5f, -1}, {-1, 2.5f}}, 1.2f, 0, 0},
        // Straight back over itself, and short steps narrower than the line, as a scribble draws.
        OverlapCase{"TurningBack", {{-3, 0}, {3, 0.3f}, {-2, 0.6f}}, 1.5f, 4, 4},
        OverlapCase{"ShortSteps",
                    {{-2, -2}, {-1.8f, -1.7f}, {-2.1f, -1.5f}, {-1.6f, -1.4f}, {-1.9f, -1.0f}, {2, 1}},
                    1.4f,
                    4,
                    4},
        OverlapCase{"SharpZigzagSquareEnds", {{-3, -2}, {-1, 2}, {0, -2}, {1, 2}, {3, -2}}, 0.9f, 0, 0}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace

namespace {

using namespace render_testing;

TEST_F(RenderTest, ALineReachingFarOutsideTheViewDrawsItsPartInside) {
    auto* line = engine::GameObject::Create("Line")->AddComponent<engine::LineRenderer>();
    line->SetPositions({{-1, 0, 0}, {1e6f, 1e6f * 0.001f, 0}});
    line->startWidth = line->endWidth = 1;
    line->numCapVertices = 4;
    const auto frame = Render();
    EXPECT_TRUE(Near(At(*frame, 0, 0), engine::Color::white()));
    EXPECT_TRUE(Near(At(*frame, 3.5f, 0), engine::Color::white()));
    EXPECT_TRUE(Near(At(*frame, 0, 2), engine::Color::black()));
}

}  // namespace
