/*
 * Draws lines into an offscreen frame and checks single pixels at chosen world positions. A test
 * adds a line, sets whatever differs from the defaults, and only then renders, since the returned
 * frame shows the line as it was at that moment. At finds the pixel for a world position and Near
 * compares it with a colour, within a tolerance. The expected colours follow from plain geometry:
 * the sample points lie clearly inside or outside the stroke, away from its blended edges, and
 * black means that nothing was drawn there.
 */
#include <string>

#include "render_fixture.h"

namespace {

using engine::Color;
using engine::LineRenderer;
using render_testing::Near;
using render_testing::RenderTest;

class LineTest : public RenderTest {
protected:
    // Gives both ends the same width and colour, so a test overrides only what it is about. The
    // pointer is for further edits before rendering; the caller does not own the line.
    LineRenderer* AddLine(std::vector<engine::Vector3> points, float width, Color color = Color::red()) {
        auto* line = engine::GameObject::Create("Line")->AddComponent<LineRenderer>();
        line->SetPositions(std::move(points));
        line->startWidth = line->endWidth = width;
        line->SetColors(color, color);
        return line;
    }
};

TEST_F(LineTest, ThickLineCoversItsWidthAndNothingFarFromIt) {
    AddLine({{-2, 0}, {2, 0}}, 1);
    const auto frame = Render();
    // Width 1 reaches 0.5 to either side of the centre, so 0.4 is inside and the 0.7 below is
    // outside.
    for (float x : {-1.8f, -1.0f, 0.0f, 1.0f, 1.8f}) {
        for (float y : {-0.4f, 0.0f, 0.4f})
            EXPECT_TRUE(Near(At(*frame, x, y), Color::red())) << x << ", " << y;
    }
    for (auto [x, y] : {std::pair{0.0f, 0.7f}, {0.0f, -0.7f}, {0.0f, 2.0f}, {-3.0f, 0.0f}, {3.0f, 3.0f}}) {
        EXPECT_TRUE(Near(At(*frame, x, y), Color::black())) << x << ", " << y;
    }
}

// The expectation applies to both ends of the line, which the test samples symmetrically.
struct CapCase {
    int capVertices;
    bool coversPastTheEnd;
};

class LineCapTest : public LineTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(LineCapTest, RoundCapsReachPastTheEndPointAndSquareOnesStopThere) {
    auto* line = AddLine({{-2, 0}, {2, 0}}, 1);
    line->numCapVertices = GetParam().capVertices;
    const auto frame = Render();
    // The samples lie 0.3 past each end point, within the cap's radius of 0.5, so only a line with
    // caps covers them.
    const Color past = GetParam().coversPastTheEnd ? Color::red() : Color::black();
    EXPECT_TRUE(Near(At(*frame, 2.3f, 0), past));
    EXPECT_TRUE(Near(At(*frame, -2.3f, 0), past));
    // A cap is round, not a square extension: its corners stay empty.
    EXPECT_TRUE(Near(At(*frame, 2.4f, 0.4f), Color::black()));
}

INSTANTIATE_TEST_SUITE_P(Caps, LineCapTest,
                         ::testing::Values(CapCase{0, false}, CapCase{1, true}, CapCase{8, true}),
                         [](const auto& param) {
                             // The number is part of the name to keep the two round cases apart,
                             // as test names must be unique.
                             return param.param.capVertices == 0
                                        ? std::string("Square")
                                        : "Round" + std::to_string(param.param.capVertices);
                         });

TEST_F(LineTest, GradientColoursShowAtTheTwoEnds) {
    auto* line = AddLine({{-3, 0}, {3, 0}}, 1);
    line->SetColors(Color::red(), Color::blue());
    const auto frame = Render();
    // This point is 0.1 along a line of length 6, so the colour has moved about 0.017 from red
    // towards blue, which the tolerance of 0.06 allows.
    EXPECT_TRUE(Near(At(*frame, -2.9f, 0), Color::red(), 0.06f));
    EXPECT_TRUE(Near(At(*frame, 2.9f, 0), Color::blue(), 0.06f));
    EXPECT_TRUE(Near(At(*frame, 0, 0), Color(0.5f, 0, 0.5f), 0.06f));
}

TEST_F(LineTest, WidthGrowsFromStartWidthToEndWidth) {
    auto* line = AddLine({{-3, 0}, {3, 0}}, 0.25f);
    line->endWidth = 2;
    line->widthMultiplier = 1;
    const auto frame = Render();
    // At x = -2.8 the line is about 0.31 wide and reaches 0.15 from its centre; at x = 2.8 it is
    // about 1.94 wide and reaches 0.97. The same height of 0.6 is therefore outside at one end and
    // inside at the other.
    EXPECT_TRUE(Near(At(*frame, -2.8f, 0.6f), Color::black()));
    EXPECT_TRUE(Near(At(*frame, 2.8f, 0.6f), Color::red()));
}

TEST_F(LineTest, WidthMultiplierScalesBothWidths) {
    auto* line = AddLine({{-3, 0}, {3, 0}}, 0.5f);
    line->widthMultiplier = 3;
    const auto frame = Render();
    // 0.5 times 3 is 1.5, which reaches 0.75. Unscaled, the line would reach only 0.25 and miss
    // this point.
    EXPECT_TRUE(Near(At(*frame, 0, 0.6f), Color::red()));
}

struct JoinCase {
    const char* name;
    int cornerVertices;
    bool fillsTheSquareCorner;
};

class LineJoinTest : public LineTest, public ::testing::WithParamInterface<JoinCase> {};

// The outer corner of the turn is at (0.5, -0.5). The point (0.25, -0.25) is 0.35 from the joint
// and covered by either join, while (0.45, -0.45) is 0.64 away, beyond a round join's radius of
// 0.5 but inside a mitre.
TEST_P(LineJoinTest, JoinsLeaveNoGapOnTheOutsideOfATurn) {
    auto* line = AddLine({{-2, 0}, {0, 0}, {0, 2}}, 1);
    line->numCornerVertices = GetParam().cornerVertices;
    const auto frame = Render();
    // Inside the wedge that two plain segment ends leave open at the corner.
    EXPECT_TRUE(Near(At(*frame, 0.25f, -0.25f), Color::red()));
    EXPECT_TRUE(
        Near(At(*frame, 0.45f, -0.45f), GetParam().fillsTheSquareCorner ? Color::red() : Color::black()));
    EXPECT_TRUE(Near(At(*frame, 1.0f, -1.0f), Color::black()));
}

INSTANTIATE_TEST_SUITE_P(Joins, LineJoinTest,
                         ::testing::Values(JoinCase{"Mitre", 0, true}, JoinCase{"Round", 6, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(LineTest, SharpTurnsAreBevelledInsteadOfSpiking) {
    // A turn of about 160°: a mitre would spike three units past the corner.
    AddLine({{-2, 0.5f}, {1, 0}, {-2, -0.5f}}, 1);
    const auto frame = Render();
    EXPECT_TRUE(Near(At(*frame, 0.7f, 0), Color::red()));
    // Inside the spike a mitre would make, whose tip would be near x = 4; the bevel ends just past
    // x = 1.
    EXPECT_TRUE(Near(At(*frame, 2.0f, 0), Color::black()));
    EXPECT_TRUE(Near(At(*frame, 3.0f, 0), Color::black()));
}

// Covers a lone point and several equal ones, neither of which gives the stroke a direction.
struct DotCase {
    const char* name;
    std::vector<engine::Vector3> points;
    int capVertices;
    bool roundDot;
};

class LineDotTest : public LineTest, public ::testing::WithParamInterface<DotCase> {};

TEST_P(LineDotTest, OnePointOrCoincidentPointsDrawADot) {
    auto* line = AddLine(GetParam().points, 1);
    line->numCapVertices = GetParam().capVertices;
    const auto frame = Render();
    EXPECT_TRUE(Near(At(*frame, 0.3f, 0), Color::red()));
    EXPECT_TRUE(Near(At(*frame, 0, 0.3f), Color::red()));
    // The corner sample is 0.64 from the centre: outside a disc of radius 0.5, but inside a square
    // that reaches 0.5 each way.
    EXPECT_TRUE(Near(At(*frame, 0.45f, 0.45f), GetParam().roundDot ? Color::black() : Color::red()));
    EXPECT_TRUE(Near(At(*frame, 0.8f, 0), Color::black()));
}

INSTANTIATE_TEST_SUITE_P(Dots, LineDotTest,
                         ::testing::Values(DotCase{"OnePointSquare", {{0, 0}}, 0, false},
                                           DotCase{"OnePointRound", {{0, 0}}, 8, true},
                                           DotCase{"CoincidentRound", {{0, 0}, {0, 0}, {0, 0}}, 8, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(LineTest, NoPointsDrawNothing) {
    AddLine({}, 1);
    const auto frame = Render();
    // Samples every fourth pixel each way over the whole frame, since a stray mark could be
    // anywhere, and stops at the first one found.
    for (int y = 0; y < frame->height(); y += 4) {
        for (int x = 0; x < frame->width(); x += 4) ASSERT_TRUE(Near(frame->GetPixel(x, y), Color::black()));
    }
}

TEST_F(LineTest, LocalPositionsFollowTheTransform) {
    auto* line = AddLine({{-1, 0}, {1, 0}}, 0.5f);
    line->useWorldSpace = false;
    line->transform()->SetPosition({0, 2, 0});
    const auto frame = Render();
    EXPECT_TRUE(Near(At(*frame, 0, 2), Color::red()));
    // Black here shows that the points were not also taken as world positions.
    EXPECT_TRUE(Near(At(*frame, 0, 0), Color::black()));
}

TEST_F(LineTest, EditsAfterAFrameShowInTheNext) {
    auto* line = AddLine({{-2, 0}, {2, 0}}, 0.5f);
    // The frame is thrown away; it is drawn so that the edits below meet a line that has been
    // rendered before.
    Render();
    line->SetPosition(0, {-2, 2});
    line->SetPosition(1, {2, 2});
    line->startWidth = line->endWidth = 1.5f;
    const auto frame = Render();
    EXPECT_TRUE(Near(At(*frame, 0, 0), Color::black()));
    // The new line reaches 0.75 from y = 2, up to 2.75. With the old width it would end at 2.25,
    // so this point checks the width as well as the positions.
    EXPECT_TRUE(Near(At(*frame, 0, 2.6f), Color::red()));
}

TEST_F(LineTest, MaterialAndPropertyBlockColoursMultiplyTheGradient) {
    auto* line = AddLine({{-2, 0}, {2, 0}}, 1, Color::white());
    line->material()->color = Color(1, 1, 0);
    engine::MaterialPropertyBlock block;
    block.SetColor("_Color", Color(0, 1, 1));
    line->SetPropertyBlock(block);
    const auto frame = Render();
    // White times (1, 1, 0) times (0, 1, 1) leaves (0, 1, 0). If either factor were ignored, red
    // or blue would remain.
    EXPECT_TRUE(Near(At(*frame, 0, 0), Color::green()));
}

TEST_F(LineTest, SettingAnOutOfRangePositionLogsAndChangesNothing) {
    // Announced before the call that logs it. With one point only index 0 is valid, and setting
    // index 3 must not lengthen the list.
    world_.ExpectLogged("LineRenderer::SetPosition: index 3 is outside");
    auto* line = AddLine({{0, 0}}, 1);
    line->SetPosition(3, {1, 1});
    EXPECT_EQ(line->positionCount(), 1);
    EXPECT_TRUE(world_.console().ContainsText("index 3"));
}

}  // namespace
