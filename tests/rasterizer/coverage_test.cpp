// Anti-aliased fills: each pixel weighed by the area of it a shape covers, checked against the
// exact area (the shape cut to the pixel) and against a 16x16-supersampled picture of the same
// geometry, for edges at many angles and sub-pixel offsets.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "rasterizer/exact_coverage.h"
#include "render/software_rasterizer.h"
#include "render/stroke_coverage.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vertex2D;
using render::PixelBuffer;
using render::SoftwareRasterizer;
using render_testing::Corner;
using render_testing::ExactCoverage;
using render_testing::Polygon;

constexpr int kSize = 32;

bool Inside(const Polygon& shape, double x, double y) {
    bool positive = false, negative = false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const Corner a = shape[i], b = shape[(i + 1) % shape.size()];
        const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        positive = positive || cross > 0;
        negative = negative || cross < 0;
    }
    return !(positive && negative);
}

// The share of the 16x16 sample points of pixel (x, y) inside the polygon.
double SupersampledCoverage(const Polygon& shape, int x, int y) {
    int inside = 0;
    for (int i = 0; i < 16; ++i) {
        for (int j = 0; j < 16; ++j) inside += Inside(shape, x + (i + 0.5) / 16, y + (j + 0.5) / 16);
    }
    return inside / 256.0;
}

// A square of `side` pixels turned by `degrees` about (cx, cy), in target pixels (y up).
Polygon TurnedSquare(double cx, double cy, double side, double degrees) {
    const double a = degrees * 3.14159265358979323846 / 180, c = std::cos(a) * side / 2,
                 s = std::sin(a) * side / 2;
    return {{cx - c + s, cy - s - c},
            {cx + c + s, cy + s - c},
            {cx + c - s, cy + s + c},
            {cx - c - s, cy - s + c}};
}

struct EdgeCase {
    double degrees, offset;
};
std::vector<EdgeCase> EdgeCases() {
    std::vector<EdgeCase> cases;
    for (double degrees : {0.0, 0.5, 3.0, 11.25, 22.5, 30.0, 45.0, 60.0, 73.0, 89.5, 90.0, 117.0, 161.0})
        for (double offset : {0.0, 0.13, 0.5, 0.77}) cases.push_back({degrees, offset});
    return cases;
}

class EdgeCoverage : public ::testing::TestWithParam<EdgeCase> {
protected:
    // The square drawn opaque white over black; the red channel is its coverage.
    void Draw(const Polygon& square) {
        std::vector<Vertex2D> vertices;
        for (const Corner& c : square)
            vertices.push_back({{static_cast<float>(c.x), static_cast<float>(c.y)}, Color::white(), {}});
        raster_.Clear(Color::black());
        ASSERT_TRUE(raster_.DrawTriangles(nullptr, {}, vertices, std::vector<int>{0, 1, 2, 0, 2, 3}));
    }
    double Drawn(int x, int y) const { return (buffer_.At(x, y) & 0xFF) / 255.0; }

    PixelBuffer buffer_{kSize, kSize};
    SoftwareRasterizer raster_{buffer_};
};

// Corners snap to 1/256 pixel, which moves an edge by up to 1/512: half a step of 1/255 on top of
// the rounding. A 16x16 grid of samples is itself up to 1/32 off the area where an edge runs along
// its rows or columns: against it each pixel is held to that.
TEST_P(EdgeCoverage, EachPixelIsTheAreaItCovers) {
    const Polygon square =
        TurnedSquare(16 + GetParam().offset, 16 + GetParam().offset * 0.6, 17.3, GetParam().degrees);
    Draw(square);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            EXPECT_NEAR(Drawn(x, y), ExactCoverage(square, x, y), 1.5 / 255) << x << ", " << y;
            EXPECT_NEAR(Drawn(x, y), SupersampledCoverage(square, x, y), 1.0 / 32 + 1.0 / 255)
                << "against the supersampled picture, at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AnglesAndOffsets, EdgeCoverage, ::testing::ValuesIn(EdgeCases()),
                         [](const auto& param) {
                             return "Turned" + std::to_string(static_cast<int>(param.param.degrees * 100)) +
                                    "By" + std::to_string(static_cast<int>(param.param.offset * 100));
                         });

// ---- Strokes ------------------------------------------------------------------------------------

class StrokeEdges : public EdgeCoverage {};

// A long square-ended stroke across the whole target: its sides are straight edges at the angle.
TEST_P(StrokeEdges, TheSidesOfAStrokeCoverTheExactArea) {
    const double a = GetParam().degrees * 3.14159265358979323846 / 180;
    const double cx = 16 + GetParam().offset, cy = 16 + GetParam().offset * 0.6, half = 5.3, reach = 60;
    engine::StrokeGeometry stroke;
    stroke.roundCaps = false;
    stroke.points = {
        {{static_cast<float>(cx - std::cos(a) * reach), static_cast<float>(cy - std::sin(a) * reach)},
         static_cast<float>(half),
         Color::white()},
        {{static_cast<float>(cx + std::cos(a) * reach), static_cast<float>(cy + std::sin(a) * reach)},
         static_cast<float>(half),
         Color::white()}};
    raster_.Clear(Color::black());
    render::StrokeCoverage coverage(stroke, kSize, kSize);
    raster_.DrawStroke(coverage);
    const double nx = -std::sin(a) * half, ny = std::cos(a) * half, dx = std::cos(a) * reach,
                 dy = std::sin(a) * reach;
    const Polygon band{{cx - dx + nx, cy - dy + ny},
                       {cx - dx - nx, cy - dy - ny},
                       {cx + dx - nx, cy + dy - ny},
                       {cx + dx + nx, cy + dy + ny}};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            EXPECT_NEAR(Drawn(x, y), ExactCoverage(band, x, y), 1.0 / 255 + 1e-4) << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AnglesAndOffsets, StrokeEdges, ::testing::ValuesIn(EdgeCases()),
                         [](const auto& param) {
                             return "Turned" + std::to_string(static_cast<int>(param.param.degrees * 100)) +
                                    "By" + std::to_string(static_cast<int>(param.param.offset * 100));
                         });

// A round dot's edge bends within a pixel, which the coverage of its tangent leaves out: it stays
// within 4/255 of a fine supersampling.
TEST(StrokeDot, ARoundDotCoversTheAreaOfItsDisc) {
    PixelBuffer buffer(kSize, kSize);
    SoftwareRasterizer raster(buffer);
    raster.Clear(Color::black());
    const float cx = 15.3f, cy = 16.7f, radius = 6.4f;
    engine::StrokeGeometry dot;
    dot.points = {{{cx, cy}, radius, Color::white()}};
    render::StrokeCoverage coverage(dot, kSize, kSize);
    raster.DrawStroke(coverage);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            int inside = 0;
            for (int i = 0; i < 64; ++i) {
                for (int j = 0; j < 64; ++j)
                    inside += std::hypot(x + (i + 0.5) / 64 - cx, y + (j + 0.5) / 64 - cy) < radius;
            }
            EXPECT_NEAR((buffer.At(x, y) & 0xFF) / 255.0, inside / 4096.0, 4.0 / 255) << x << ", " << y;
        }
    }
}

}  // namespace
