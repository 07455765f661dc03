// A stroke of one colour and one width looks up, for each tile, only the round pieces that can
// reach it. Checked on awkward strokes against the same stroke with its colour changing along it,
// whose tiles look at every piece whose box touches them, byte for byte; and against the exact
// distance of each pixel's centre from the stroke's axis.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "render/stroke_coverage.h"

namespace {

using engine::Color;
using engine::Vector2;

struct Case {
    std::string name;
    std::vector<Vector2> points;  // raster pixels, y down from the top row
    float radius;
    int width = 64, height = 64;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::vector<Vector2> Walk(int count, float step, unsigned seed, Vector2 from) {
    std::vector<Vector2> points;
    unsigned state = seed;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2 - 1;
    };
    for (int i = 0; i < count; ++i) {
        points.push_back(from);
        from = {from.x + next() * step, from.y + next() * step};
    }
    return points;
}

std::vector<Case> Cases() {
    return {
        {"AlongATileBorder", {{8, 2}, {8, 60}}, 3},
        {"AcrossManyTileBorders", {{1, 1}, {63, 62}}, 4.5f},
        {"OnTileCorners", {{8, 8}, {16, 16}, {24, 8}, {32, 16}}, 6},
        {"TinySegment", {{20.3f, 20.6f}, {20.301f, 20.6f}}, 0.3f},
        {"ThinnerThanAPixel", {{3.2f, 40.1f}, {60.7f, 33.9f}}, 0.2f},
        {"OnePoint", {{16, 16}}, 5},
        {"OnePointOffPixelCentres", {{33.37f, 29.81f}}, 2.6f},
        {"VeryThick", {{10, 20}, {50, 44}, {30, 58}}, 40},
        {"StartsOffTheFrame", {{-30, 10}, {40, 70}, {90, 20}}, 7},
        {"JustOffTheFrame", {{-7.6f, 5}, {-7.6f, 50}}, 7},
        {"OverItselfAgain", {{10, 10}, {50, 30}, {10, 10}, {50, 30}, {10, 10}}, 5},
        {"ManyOverlapping", Walk(300, 2, 7, {32, 32}), 6},
        {"WideSteps", Walk(100, 8, 11, {40, 90}), 6, 96, 160},
        // A pixel (10, 10) exactly as far from both ends' pieces, so which comes first decides.
        {"TwoPiecesEquallyNear", {{13.5f, 14.5f}, {10.5f, 35.5f}, {10.5f, 15.5f}}, 5.3f},
    };
}

engine::StrokeGeometry Stroke(const Case& c, bool colourAlong) {
    engine::StrokeGeometry stroke;
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        const float shade = colourAlong ? static_cast<float>(i % 2) : 0.5f;
        stroke.points.push_back({{c.points[i].x, static_cast<float>(c.height) - c.points[i].y},
                                 c.radius,
                                 Color(shade, 0.25f, 1 - shade, 1)});
    }
    return stroke;
}

// Every pixel's coverage, rows from the top, and which tiles hold any.
struct Drawn {
    std::vector<std::uint8_t> pixels;
    std::vector<bool> tiles;
};

Drawn Draw(const engine::StrokeGeometry& stroke, int width, int height) {
    render::StrokeCoverage coverage(stroke, width, height);
    coverage.EvaluateAll();
    constexpr int kTile = render::StrokeCoverage::kTileSize;
    Drawn drawn{std::vector<std::uint8_t>(static_cast<std::size_t>(width * height)), {}};
    for (int ty = coverage.firstTileY(); ty < coverage.endTileY(); ++ty) {
        for (int tx = coverage.firstTileX(); tx < coverage.endTileX(); ++tx) {
            const render::StrokeCoverage::Tile tile = coverage.EvaluatedTileAt(tx, ty);
            drawn.tiles.push_back(tile.coverage != nullptr);
            for (int i = 0; tile.coverage && i < kTile * kTile; ++i) {
                const int x = tx * kTile + i % kTile, y = ty * kTile + i / kTile;
                if (x >= 0 && y >= 0 && x < width && y < height)
                    drawn.pixels[static_cast<std::size_t>(y * width + x)] = tile.coverage[i];
            }
        }
    }
    return drawn;
}

// How far (x, y) is from the stroke's axis, exactly.
double Distance(const std::vector<Vector2>& points, double x, double y) {
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector2 a = points[i], b = points[i + 1 < points.size() ? i + 1 : i];
        const double abx = b.x - a.x, aby = b.y - a.y, length2 = abx * abx + aby * aby;
        const double t =
            length2 > 0 ? std::clamp(((x - a.x) * abx + (y - a.y) * aby) / length2, 0.0, 1.0) : 0.0;
        nearest = std::min(nearest, std::hypot(x - a.x - t * abx, y - a.y - t * aby));
    }
    return nearest;
}

class StrokeLookup : public ::testing::TestWithParam<Case> {};

TEST_P(StrokeLookup, OnlyThePiecesInReachGiveTheSameCoverage) {
    const Case& c = GetParam();
    const Drawn grid = Draw(Stroke(c, false), c.width, c.height);
    const Drawn boxes = Draw(Stroke(c, true), c.width, c.height);
    EXPECT_EQ(grid.tiles, boxes.tiles) << "which tiles hold coverage";
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const auto at = static_cast<std::size_t>(y * c.width + x);
            ASSERT_EQ(grid.pixels[at], boxes.pixels[at]) << "at " << x << ", " << y;
        }
    }
}

// A pixel whose centre is 0.75 or more inside the stroke is covered whole, one as far outside not at
// all, and one within 0.4 of its edge partly, however its edge is turned.
TEST_P(StrokeLookup, EachPixelIsAsFarInAsItsCentre) {
    const Case& c = GetParam();
    const Drawn grid = Draw(Stroke(c, false), c.width, c.height);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const double inside = c.radius - Distance(c.points, x + 0.5, y + 0.5);
            const int drawn = grid.pixels[static_cast<std::size_t>(y * c.width + x)];
            if (inside >= 0.75) {
                EXPECT_EQ(drawn, 255) << "at " << x << ", " << y;
            } else if (inside <= -0.75) {
                EXPECT_EQ(drawn, 0) << "at " << x << ", " << y;
            } else if (std::fabs(inside) < 0.4) {
                EXPECT_TRUE(drawn > 0 && drawn < 255) << drawn << " at " << x << ", " << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AwkwardStrokes, StrokeLookup, ::testing::ValuesIn(Cases()),
                         [](const auto& param) { return param.param.name; });

}  // namespace
