// Tests of the software rasteriser. Contents: helpers (channel tolerance, named cases, rectangles,
// packed textures); coverage along shared edges; clipping; sampling, wrapping, the blit and
// strips; blending, vertex colours and masks; harmless input, slivers, an index outside the
// vertices and very large triangles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "rasterizer/exact_coverage.h"
#include "render/software_rasterizer.h"

namespace {

using engine::Color;
using engine::FilterMode;
using engine::Vector2;
using engine::Vertex2D;
using engine::WrapMode;
using render::PixelBuffer;
using render::Sampling;
using render::SoftwareRasterizer;
using render::TextureImage;

// Side in pixels of the square target. The tiling shapes stay inside it (the 24-sided circle about
// 16, 16 with radius 13 reaches x = 29), so the expected coverage never depends on what the
// buffer's own border cuts off.
constexpr int kSize = 32;
// Opaque black, the colour the fixture clears to, so a pixel that still holds exactly this value
// counts as untouched.
constexpr std::uint32_t kBlack = 0xFF000000u;

// The arguments are shifted without being masked, so each must be 0..255; a larger one spills into
// the next channel. Rgba(64, 0, 191) gives 0xFFBF0040.
std::uint32_t Rgba(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a = 255) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

// Digits read alpha, blue, green, red from left to right, so opaque red prints as FF0000FF. Exact
// comparisons below go through this text to make a failure show hex instead of a decimal number.
std::string Hex(std::uint32_t p) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", p);
    return text;
}

// Channels within `tolerance` steps of each other.
::testing::AssertionResult Close(std::uint32_t actual, std::uint32_t expected, int tolerance = 1) {
    // Each byte is compared by itself, alpha included. Comparing whole words would mislead:
    // 0x00000100 and 0x000000FF differ by 1 as numbers, but by 1 in green and 255 in red.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF),
                  e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            return ::testing::AssertionFailure()
                   << "got 0x" << Hex(actual) << ", expected 0x" << Hex(expected);
        }
    }
    return ::testing::AssertionSuccess();
}

// Cases print as their names in failure messages.
template <class Case>
requires requires(const Case& c) { c.name; }
// GoogleTest finds this through the argument's namespace. The constraint keeps it to types with a
// `name` member, so other values still print in the usual way.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// What DrawTriangles takes apart from texture and sampling: three indices make one triangle, and
// triangles that name the same index share that vertex.
struct Mesh {
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;
};

// Corners run counter-clockwise from (x0, y0) with y pointing up, and texture coordinate (0, 0)
// sits at (x0, y0). The two triangles share vertices 0 and 2, the ends of the diagonal.
Mesh Quad(float x0, float y0, float x1, float y1, Color color = Color::white()) {
    return {{{{x0, y0}, color, {0, 0}},
             {{x1, y0}, color, {1, 0}},
             {{x1, y1}, color, {1, 1}},
             {{x0, y1}, color, {0, 1}}},
            {0, 1, 2, 0, 2, 3}};
}

// The same rectangle as six separate vertices, which takes the triangle path instead of the blit.
Mesh QuadAsTriangles(float x0, float y0, float x1, float y1, Color color = Color::white()) {
    const Mesh quad = Quad(x0, y0, x1, y1, color);
    Mesh mesh;
    // Indices 0, 1, 2, 0, 2, 3 become 0 to 5, each with a vertex copy of its own. The diagonal's
    // ends are then stored twice with equal values, so the geometry is unchanged and only the
    // sharing is gone.
    for (int i : quad.indices) {
        mesh.indices.push_back(static_cast<int>(mesh.vertices.size()));
        mesh.vertices.push_back(quad.vertices[static_cast<std::size_t>(i)]);
    }
    return mesh;
}

// Packed as engine::Texture keeps its pixels: straight alpha, R in the low byte.
std::uint32_t Packed(const Color& c) {
    // Clamping comes first because converting a negative float to an unsigned integer is
    // undefined. Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, the grey level that
    // the half-transparent tests expect.
    const auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return channel(c.r) | channel(c.g) << 8 | channel(c.b) << 16 | channel(c.a) << 24;
}

// Takes width * height colours, the bottom row first and each row from left to right, so the first
// colour is the texel at texture coordinate (0, 0).
TextureImage Image(int width, int height, const std::vector<Color>& rowsBottomUp) {
    std::vector<std::uint32_t> pixels;
    for (const Color& c : rowsBottomUp) pixels.push_back(Packed(c));
    TextureImage image;
    image.Assign(width, height, pixels);
    return image;
}

class RasterizerTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts from opaque black. On that
    // background the level left by opaque white is the coverage itself, out of 255.
    void SetUp() override { raster_.Clear(Color::black()); }
    // Passes on the result of DrawTriangles, which the index test below expects to be false for a
    // rejected call. Without a texture the vertex colours alone are drawn.
    bool Draw(const Mesh& mesh, const TextureImage* texture = nullptr, Sampling sampling = {}) {
        return raster_.DrawTriangles(texture, sampling, mesh.vertices, mesh.indices);
    }
    // Compares exactly, so even a difference of one step in one channel counts as a changed pixel.
    int CountNot(std::uint32_t value) const {
        int count = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) count += buffer_.At(x, y) != value;
        }
        return count;
    }

    // The order of these two members matters: members are constructed in the order they are
    // declared, and raster_ is built from buffer_.
    PixelBuffer buffer_{kSize, kSize};
    SoftwareRasterizer raster_{buffer_};
};

// ---- Coverage: shared edges ---------------------------------------------------------------------

// A convex region and triangles that tile it exactly.
struct TilingCase {
    const char* name;
    std::vector<Vector2> outline;  // convex, either winding
    // Drawn in half-transparent white, so overlaps show: one covering over black gives 128, a
    // second would give about 192.
    Mesh mesh;
};

// Vertex 0 is the centre and the outline follows as 1..n. The modulo closes the ring: with four
// corners the last triangle is 0, 4, 1. The triangles tile the outline only if it is convex and
// the centre lies inside it.
Mesh FanOf(const std::vector<Vector2>& outline, Vector2 centre) {
    Mesh mesh;
    const Color half(1, 1, 1, 0.5f);
    mesh.vertices.push_back({centre, half, {}});
    for (const Vector2& p : outline) mesh.vertices.push_back({p, half, {}});
    const int n = static_cast<int>(outline.size());
    for (int i = 0; i < n; ++i) mesh.indices.insert(mesh.indices.end(), {0, 1 + i, 1 + (i + 1) % n});
    return mesh;
}

// The first point is not repeated at the end, because FanOf and the exact coverage both join the
// last corner to the first themselves.
std::vector<Vector2> Circle(Vector2 centre, float radius, int sides) {
    std::vector<Vector2> points;
    for (int i = 0; i < sides; ++i) {
        const float angle = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(sides);
        points.push_back(centre + Vector2(std::cos(angle), std::sin(angle)) * radius);
    }
    return points;
}

// A straight thick stroke cut into quads of uneven length, two triangles each, as lines are built.
TilingCase Stroke() {
    const Vector2 from(3, 5), to(29, 27);
    const Vector2 d = to - from;
    // Scaling to unit length makes `side` exactly 3 long and perpendicular to the stroke, which is
    // therefore 6 wide at whatever angle it runs.
    const Vector2 along = d * (1 / std::hypot(d.x, d.y));
    const Vector2 side = Vector2(-along.y, along.x) * 3.0f;
    Mesh mesh;
    const Color half(1, 1, 1, 0.5f);
    // The stroke is about 34 pixels long, so the piece from 0.2 to 0.21 is only a third of a
    // pixel. Pixels there are divided among more than two quads, the hardest place to keep the
    // coverage sum right.
    const float cuts[] = {0, 0.07f, 0.2f, 0.21f, 0.5f, 0.63f, 0.9f, 1};
    for (float t : cuts) {
        const Vector2 p = from + (to - from) * t;
        mesh.vertices.push_back({p + side, half, {}});
        mesh.vertices.push_back({p - side, half, {}});
    }
    // Each cut adds two vertices, so piece i uses 2i and 2i + 1 and the pair after them; the first
    // piece is 0, 1, 3 and 0, 3, 2. Neighbouring pieces share a vertex pair, and eight cuts make
    // seven pieces.
    for (int i = 0; i + 1 < static_cast<int>(std::size(cuts)); ++i) {
        const int l = 2 * i, r = 2 * i + 1, nl = 2 * i + 2, nr = 2 * i + 3;
        mesh.indices.insert(mesh.indices.end(), {l, r, nr, l, nr, nl});
    }
    // The corners go round the stroke in order. Listing both ends as + side, - side would cross
    // the outline over itself, and the exact coverage needs a convex polygon.
    return {"Stroke", {from + side, from - side, to - side, to + side}, mesh};
}

TilingCase Rotated() {
    std::vector<Vector2> corners;
    for (const Vector2& c : {Vector2(-9, -5), Vector2(9, -5), Vector2(9, 5), Vector2(-9, 5)}) {
        // The corners lie about 10.3 from the centre (the root of 81 + 25), so the turned
        // rectangle stays inside the buffer at any angle.
        const float a = 0.5236f;  // 30°
        corners.push_back(Vector2(16, 16) + Vector2(c.x * std::cos(a) - c.y * std::sin(a),
                                                    c.x * std::sin(a) + c.y * std::cos(a)));
    }
    const Color half(1, 1, 1, 0.5f);
    Mesh mesh{
        {{corners[0], half, {}}, {corners[1], half, {}}, {corners[2], half, {}}, {corners[3], half, {}}},
        {0, 1, 2, 0, 2, 3}};
    return {"RotatedQuad", corners, mesh};
}

// Halves are exact in binary, so the edges pass through the pixel centres with no rounding to tip
// them to one side. Border pixels are half covered and the corner ones a quarter.
const std::vector<Vector2> kHalfPixelSquare{{2.5f, 2.5f}, {20.5f, 2.5f}, {20.5f, 20.5f}, {2.5f, 20.5f}};

std::vector<TilingCase> TilingCases() {
    const Color half(1, 1, 1, 0.5f);
    return {
        {"AxisAlignedQuad",
         {{3.3f, 4.7f}, {27.6f, 4.7f}, {27.6f, 21.2f}, {3.3f, 21.2f}},
         Quad(3.3f, 4.7f, 27.6f, 21.2f, half)},
        // Edges through pixel centres, the diagonal too: each centre on it belongs to one side.
        {"HalfPixelSquare", kHalfPixelSquare, QuadAsTriangles(2.5f, 2.5f, 20.5f, 20.5f, half)},
        Rotated(),
        {"Fan", Circle({16, 16}, 13, 24), FanOf(Circle({16, 16}, 13, 24), {16, 16})},
        {"FanOnPixelCentres", kHalfPixelSquare, FanOf(kHalfPixelSquare, {11.5f, 11.5f})},
        Stroke(),
    };
}

class SharedEdges : public RasterizerTest, public ::testing::WithParamInterface<TilingCase> {};

// Widening float to double is exact, so the expected coverage is worked out from the very corners
// that are drawn.
render_testing::Polygon ToPolygon(const std::vector<Vector2>& outline) {
    render_testing::Polygon polygon;
    for (const Vector2& p : outline) polygon.push_back({p.x, p.y});
    return polygon;
}

// A mesh fills as one shape: inside, every pixel is covered once (no seam where triangles meet);
// along the outline, by the share of it the outline covers.
TEST_P(SharedEdges, HalfTransparentTrianglesCoverEachPixelOnce) {
    ASSERT_TRUE(Draw(GetParam().mesh));
    const render_testing::Polygon outline = ToPolygon(GetParam().outline);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // A fully covered pixel expects 128 and one covered by a quarter expects 32. The
            // reference comes from the outline alone and knows nothing of the inner edges.
            const auto grey =
                static_cast<std::uint32_t>(std::lround(128 * render_testing::ExactCoverage(outline, x, y)));
            // A pixel split evenly between two triangles must still reach 128. Blending the two
            // halves one after the other would leave 255 * (1 - 0.75 * 0.75), about 112, well
            // outside the tolerance of 2.
            EXPECT_TRUE(Close(buffer_.At(x, y), Rgba(grey, grey, grey), 2)) << x << ", " << y;
        }
    }
}

// The case name becomes part of the test's name, which GoogleTest requires to be unique and to
// hold only letters, digits and underscores. A new case needs a name that fits.
INSTANTIATE_TEST_SUITE_P(Shapes, SharedEdges, ::testing::ValuesIn(TilingCases()),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct PathCase {
    const char* name;
    // Called with x0, y0, x1, y1, the order of Quad's own parameters.
    std::function<Mesh(float, float, float, float)> build;
};

class EdgesThroughCentres : public RasterizerTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(EdgesThroughCentres, CoverHalfThePixelsTheyCross) {
    ASSERT_TRUE(Draw(GetParam().build(0.5f, 0.5f, 4.5f, 4.5f)));
    const render_testing::Polygon square{{0.5, 0.5}, {4.5, 0.5}, {4.5, 4.5}, {0.5, 4.5}};
    // Six pixels each way take in column and row 5, just past the square, which must stay black.
    // Within it the corner pixels expect 64, the other border pixels 128 and the inner ones 255.
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const auto level =
                static_cast<std::uint32_t>(std::lround(255 * render_testing::ExactCoverage(square, x, y)));
            EXPECT_TRUE(Close(buffer_.At(x, y), Rgba(level, level, level))) << x << ", " << y;
        }
    }
}

// The lambdas are needed because a std::function of four floats cannot fill in the defaulted
// colour of Quad and QuadAsTriangles.
INSTANTIATE_TEST_SUITE_P(
    Paths, EdgesThroughCentres,
    ::testing::Values(PathCase{"Blit", [](float a, float b, float c, float d) { return Quad(a, b, c, d); }},
                      PathCase{"Triangles", [](float a, float b, float c,
                                               float d) { return QuadAsTriangles(a, b, c, d); }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// ---- Clipping --------------------------------------------------------------------------------

struct ClipCase {
    const char* name;
    // Each operation must paint more than the whole clip and leave no pixel in it black, since the
    // test counts all 200 pixels inside as changed.
    std::function<void(SoftwareRasterizer&)> draw;
};

class Clipping : public RasterizerTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(Clipping, NothingLandsOutsideTheClip) {
    raster_.SetClip(engine::Rect(8, 4, 10, 20));  // columns 8..17, rows 4..23 from the bottom
    GetParam().draw(raster_);
    raster_.SetClip(std::nullopt);
    int inside = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool within = x >= 8 && x < 18 && y >= 4 && y < 24;
            // Inside, being different from black is enough, as the operations draw different
            // colours. Outside, the pixel must be exactly what it was.
            if (within)
                inside += buffer_.At(x, y) != kBlack;
            else
                EXPECT_EQ(Hex(buffer_.At(x, y)), Hex(kBlack)) << x << ", " << y;
        }
    }
    EXPECT_EQ(inside, 10 * 20) << "the whole clip is drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Operations, Clipping,
    ::testing::Values(ClipCase{"Clear", [](SoftwareRasterizer& r) { r.Clear(Color::red()); }},
                      ClipCase{"Blit",
                               [](SoftwareRasterizer& r) {
                                   const Mesh m = Quad(-5, -5, 40, 40, Color::red());
                                   r.DrawTriangles(nullptr, {}, m.vertices, m.indices);
                               }},
                      ClipCase{"GradientTriangle",
                               [](SoftwareRasterizer& r) {
                                   // The long side runs along x + y = 50, and the clip's far
                                   // corner (18, 24) adds up to 42, so the clip lies wholly inside
                                   // the triangle.
                                   const std::vector<Vertex2D> v{{{-40, -40}, Color::red(), {}},
                                                                 {{90, -40}, Color::green(), {}},
                                                                 {{-40, 90}, Color::blue(), {}}};
                                   r.DrawTriangles(nullptr, {}, v, std::vector<int>{0, 1, 2});
                               }},
                      ClipCase{"Mask",
                               [](SoftwareRasterizer& r) {
                                   // Placed at -4, -4, the 40 x 40 mask spans -4 to 36 and so
                                   // overlaps the buffer on all four sides.
                                   const std::vector<std::uint8_t> mask(40 * 40, 255);
                                   r.DrawMask(mask.data(), 40, 40, 40, -4, -4, Color::white());
                               }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// ---- Sampling --------------------------------------------------------------------------------

// Red, green along the bottom; blue, white along the top.
TextureImage TwoByTwo() { return Image(2, 2, {Color::red(), Color::green(), Color::blue(), Color::white()}); }

TEST_F(RasterizerTest, PointSamplingRepeatsTexelsAsBlocks) {
    const TextureImage image = TwoByTwo();
    // Each texel spans two pixels: centres 0.5 and 1.5 map to u = 0.125 and 0.375, both in the
    // left texel, and 2.5 maps to 0.625, in the right one.
    ASSERT_TRUE(Draw(Quad(0, 0, 4, 4), &image, {FilterMode::Point, WrapMode::Clamp}));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const std::uint32_t expected = y < 2 ? (x < 2 ? Rgba(255, 0, 0) : Rgba(0, 255, 0))
                                                 : (x < 2 ? Rgba(0, 0, 255) : Rgba(255, 255, 255));
            EXPECT_EQ(Hex(buffer_.At(x, y)), Hex(expected)) << x << ", " << y;
        }
    }
}

TEST_F(RasterizerTest, BilinearSamplingBlendsNeighbouringTexels) {
    const TextureImage image = TwoByTwo();
    ASSERT_TRUE(Draw(Quad(0, 0, 4, 4), &image, {FilterMode::Bilinear, WrapMode::Clamp}));
    // Corners sit on texel centres or beyond (clamped); pixel 1 is a quarter of the way over.
    EXPECT_TRUE(Close(buffer_.At(0, 0), Rgba(255, 0, 0)));
    // Pixel 1 has its centre at 1.5, which is 1.5 / 4 * 2 - 0.5 = 0.25 in steps between texel
    // centres. That leaves three quarters of red, 191, and a quarter of green, 64.
    EXPECT_TRUE(Close(buffer_.At(1, 0), Rgba(191, 64, 0)));
    EXPECT_TRUE(Close(buffer_.At(2, 0), Rgba(64, 191, 0)));
    EXPECT_TRUE(Close(buffer_.At(3, 3), Rgba(255, 255, 255)));
    // White adds to every channel: red is 9/16 + 1/16 of 255, or 159, while green and blue are
    // each 3/16 + 1/16, or 64.
    EXPECT_TRUE(Close(buffer_.At(1, 1), Rgba(159, 64, 64)));  // 9/16 red, 3/16 green, 3/16 blue, 1/16 white
}

TEST_F(RasterizerTest, BilinearSamplingDoesNotBleedTheColourOfTransparentTexels) {
    // A transparent texel whose stored colour is green next to an opaque red one.
    const TextureImage image = Image(2, 1, {Color::red(), Color(0, 1, 0, 0)});
    ASSERT_TRUE(Draw(Quad(0, 0, 4, 1), &image, {FilterMode::Bilinear, WrapMode::Clamp}));
    // This pixel weighs the red texel by 1/4 and the transparent one by 3/4. Colours must be
    // weighted by alpha before they are mixed: filtering colour and alpha separately would give
    // green 0.75 * 0.25 * 255, about 48.
    const std::uint32_t between = buffer_.At(2, 0);
    EXPECT_EQ((between >> 8) & 0xFF, 0u) << Hex(between);
    EXPECT_GT(between & 0xFF, 0u) << Hex(between);
}

struct WrapCase {
    const char* name;
    WrapMode wrap;
    float u0, u1;
    const char* expected;  // a letter per pixel: R red, B blue
};

class Wrapping : public RasterizerTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(Wrapping, TextureCoordinatesOutsideZeroToOne) {
    const TextureImage image = Image(2, 1, {Color::red(), Color::blue()});
    Mesh mesh = Quad(0, 0, 12, 1);
    // Quad sets u to exactly 0 or 1, so comparing with 0 tells the left corners from the right
    // ones.
    for (Vertex2D& v : mesh.vertices) v.uv.x = v.uv.x == 0 ? GetParam().u0 : GetParam().u1;
    ASSERT_TRUE(Draw(mesh, &image, {FilterMode::Point, GetParam().wrap}));
    std::string seen;
    for (int x = 0; x < 12; ++x) {
        const std::uint32_t p = buffer_.At(x, 0);
        // Point sampling must give a texel's colour unchanged, so a blended or wrong pixel appears
        // as a question mark in the compared string.
        seen += p == Rgba(255, 0, 0) ? 'R' : p == Rgba(0, 0, 255) ? 'B' : '?';
    }
    EXPECT_EQ(seen, GetParam().expected);
}

// Three texture widths over 12 pixels make two pixels per texel. From u = -1 the first centre is
// at -0.875, which repeats as 0.125, red; clamped, all four pixels below zero take the red edge
// texel before the texture's own RRBB begins.
INSTANTIATE_TEST_SUITE_P(
    Modes, Wrapping,
    ::testing::Values(WrapCase{"RepeatThreeTimes", WrapMode::Repeat, 0, 3, "RRBBRRBBRRBB"},
                      WrapCase{"RepeatBelowZero", WrapMode::Repeat, -1, 2, "RRBBRRBBRRBB"},
                      WrapCase{"ClampThreeTimes", WrapMode::Clamp, 0, 3, "RRBBBBBBBBBB"},
                      WrapCase{"ClampBelowZero", WrapMode::Clamp, -1, 2, "RRRRRRBBBBBB"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RasterizerTest, TheBlitMatchesTheTrianglePath) {
    std::vector<Color> texels;
    // Red rises while green falls, blue steps through 0, 0.5 and 1, and the left column is half
    // transparent. Neighbouring texels all differ, so a shifted or mirrored lookup changes the
    // picture.
    for (int i = 0; i < 16; ++i)
        texels.push_back(Color(i / 15.0f, 1 - i / 15.0f, (i % 3) / 2.0f, i % 4 ? 1 : 0.5f));
    const TextureImage image = Image(4, 4, texels);
    const Color tint(1, 0.8f, 0.6f, 0.9f);
    for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear}) {
        raster_.Clear(Color::black());
        ASSERT_TRUE(Draw(Quad(3.3f, 2.7f, 27.1f, 19.4f, tint), &image, {filter, WrapMode::Clamp}));
        // Taken by value, because the next draw goes into the same buffer; a reference would
        // compare that buffer with itself. The strip test keeps its first picture in the same way.
        const PixelBuffer blit = buffer_;
        raster_.Clear(Color::black());
        ASSERT_TRUE(Draw(QuadAsTriangles(3.3f, 2.7f, 27.1f, 19.4f, tint), &image, {filter, WrapMode::Clamp}));
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x)
                ASSERT_TRUE(Close(buffer_.At(x, y), blit.At(x, y))) << x << ", " << y;
        }
    }
}

// Unshared vertices: every triangle on its own, never merged with its neighbour.
Mesh Separated(const Mesh& mesh) {
    Mesh out;
    for (int i : mesh.indices) {
        out.indices.push_back(static_cast<int>(out.vertices.size()));
        out.vertices.push_back(mesh.vertices[static_cast<std::size_t>(i)]);
    }
    return out;
}

struct StripCase {
    const char* name;
    float endWidth;  // the start is 6 wide; other widths taper, so the quads are not parallelograms
    Color endColor;
};

class Strips : public RasterizerTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(Strips, SharedVerticesDrawTheSameAsSeparateTriangles) {
    Mesh strip;
    const int points = 7;
    for (int i = 0; i < points; ++i) {
        const float t = static_cast<float>(i) / (points - 1);
        // The t * t term bends the path, so the quads point in different directions. The strip
        // runs from x = 2.3 to 29.3.
        const Vector2 centre(2.3f + 27 * t, 4.1f + 22 * t * t);
        // Half the width goes from 3 to endWidth / 2: it stays 3 for an end width of 6 and shrinks
        // to 0.75 for 1.5.
        const float half = (3 + (GetParam().endWidth / 2 - 3) * t);
        const Color from(0.9f, 0.2f, 0.1f, 0.8f);
        const Color& to = GetParam().endColor;
        const Color color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                          from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t);
        // (-0.6, 0.8) has length 1 and is the same at every point, so the cross edges are
        // parallel. With an even width they are also equally long, which makes each quad a
        // parallelogram even where the path bends. u runs to 3, hence the repeat wrap below.
        strip.vertices.push_back({centre + Vector2(-0.6f, 0.8f) * half, color, {t * 3, 1}});
        strip.vertices.push_back({centre - Vector2(-0.6f, 0.8f) * half, color, {t * 3, 0}});
    }
    for (int i = 0; i + 1 < points; ++i) {
        const int l = 2 * i, r = 2 * i + 1, nl = 2 * i + 2, nr = 2 * i + 3;
        strip.indices.insert(strip.indices.end(), {l, r, nr, l, nr, nl});
    }
    const TextureImage image =
        Image(2, 2, {Color::white(), Color(1, 1, 1, 0.5f), Color::green(), Color::white()});
    // The cast gives both elements one type; a braced list of nullptr and &image could not be
    // deduced.
    for (const TextureImage* texture : {static_cast<const TextureImage*>(nullptr), &image}) {
        const Sampling sampling{FilterMode::Bilinear, WrapMode::Repeat};
        raster_.Clear(Color::black());
        ASSERT_TRUE(Draw(Separated(strip), texture, sampling));
        const PixelBuffer apart = buffer_;
        raster_.Clear(Color::black());
        ASSERT_TRUE(Draw(strip, texture, sampling));
        for (int y = 0; y < kSize; ++y) {
            // Cut into other polygons, an edge pixel's coverage sums other rounded parts.
            for (int x = 0; x < kSize; ++x)
                ASSERT_TRUE(Close(buffer_.At(x, y), apart.At(x, y), 2)) << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Strips,
                         ::testing::Values(StripCase{"EvenWidthGradient", 6, Color(0.1f, 0.3f, 1, 1)},
                                           StripCase{"TaperedGradient", 1.5f, Color(0.1f, 0.3f, 1, 1)},
                                           StripCase{"TaperedFlat", 1.5f, Color(0.9f, 0.2f, 0.1f, 0.8f)}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// ---- Blending --------------------------------------------------------------------------------

struct BlendCase {
    const char* name;
    Color under, over;
    std::uint32_t expected;
};

class Blending : public RasterizerTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(Blending, SourceOverWithStraightAlpha) {
    raster_.Clear(GetParam().under);
    // The rectangle of separate vertices takes the triangle path, and the shared one below it
    // takes the blit with a white texel, so both blends are held to one expected value. Pixel (1,
    // 1) is fully covered in each.
    ASSERT_TRUE(Draw(QuadAsTriangles(0, 0, 4, 4, GetParam().over)));
    EXPECT_TRUE(Close(buffer_.At(1, 1), GetParam().expected));
    const TextureImage white = Image(1, 1, {Color::white()});
    raster_.Clear(GetParam().under);
    ASSERT_TRUE(Draw(Quad(0, 0, 4, 4, GetParam().over), &white)) << "a white texture tinted blends alike";
    EXPECT_TRUE(Close(buffer_.At(1, 1), GetParam().expected));
}

// Each colour channel ends as over * a + under * (1 - a), with the cleared colour not scaled by
// its own alpha. HalfOverHalf leaves blue 255 * 0.5 = 128, and alpha 0.5 + 0.5 * 0.5 = 0.75, or
// 191.
INSTANTIATE_TEST_SUITE_P(
    Colours, Blending,
    ::testing::Values(
        BlendCase{"HalfWhiteOverBlack", Color::black(), Color(1, 1, 1, 0.5f), Rgba(128, 128, 128)},
        BlendCase{"QuarterRedOverBlue", Color::blue(), Color(1, 0, 0, 0.25f), Rgba(64, 0, 191)},
        BlendCase{"OpaqueReplaces", Color::blue(), Color(0.2f, 0.4f, 0.6f), Rgba(51, 102, 153)},
        BlendCase{"InvisibleLeavesAlone", Color::blue(), Color(1, 0, 0, 0), Rgba(0, 0, 255)},
        BlendCase{"HalfRedOverNothing", Color::clear(), Color(1, 0, 0, 0.5f), Rgba(128, 0, 0, 128)},
        BlendCase{"HalfOverHalf", Color(0, 0, 1, 0.5f), Color(1, 0, 0, 0.5f), Rgba(128, 0, 128, 191)}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RasterizerTest, VertexColoursInterpolateAcrossATriangle) {
    const std::vector<Vertex2D> v{
        {{0, 0}, Color::red(), {}}, {{30, 0}, Color::green(), {}}, {{0, 30}, Color::blue(), {}}};
    ASSERT_TRUE(raster_.DrawTriangles(nullptr, {}, v, std::vector<int>{0, 1, 2}));
    // Colours are taken at the pixel's centre, not its corner: at (0.5, 0.5) green and blue weigh
    // 1/60 each, 4 of 255, and red the other 58/60, 247.
    EXPECT_TRUE(Close(buffer_.At(0, 0), Rgba(247, 4, 4), 1));
    EXPECT_TRUE(Close(buffer_.At(14, 0), Rgba(128, 123, 4), 1));  // centre (14.5, 0.5): 29/60 green
    // Centre (9.5, 9.5) gives green and blue 19/60 each, 81, and leaves red 22/60, 94.
    EXPECT_TRUE(Close(buffer_.At(9, 9), Rgba(94, 81, 81), 1));
}

TEST_F(RasterizerTest, MasksBlendTheColourByCoverage) {
    // Rows are four bytes apart but only three wide; the fourth byte is padding. Stepping by three
    // instead would put the lower row's 255 at x = 7 rather than 6.
    const std::uint8_t mask[] = {255, 0,   128, 0,  // top row
                                 0,   255, 0,   0};
    // The arguments after the mask are width, height, bytes per row, and the left and bottom
    // pixel. The mask's first row is its top one, so it lands on y = 11 and the second on y = 10.
    raster_.DrawMask(mask, 3, 2, 4, 5, 10, Color(1, 0, 0, 1));
    EXPECT_EQ(Hex(buffer_.At(5, 11)), Hex(Rgba(255, 0, 0)));
    EXPECT_EQ(Hex(buffer_.At(6, 11)), Hex(kBlack));
    EXPECT_TRUE(Close(buffer_.At(7, 11), Rgba(128, 0, 0)));
    EXPECT_EQ(Hex(buffer_.At(6, 10)), Hex(Rgba(255, 0, 0)));
    EXPECT_EQ(CountNot(kBlack), 3);
}

// ---- Harmless input --------------------------------------------------------------------------

struct HarmlessCase {
    const char* name;
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;
};

// White and opaque, so even a faint stray pixel shows against black. The texture coordinates all
// stay at zero.
Vertex2D At(float x, float y) { return {{x, y}, Color::white(), {}}; }

class HarmlessInput : public RasterizerTest, public ::testing::WithParamInterface<HarmlessCase> {};

TEST_P(HarmlessInput, DrawsNothing) {
    const TextureImage image = TwoByTwo();
    for (const TextureImage* texture : {static_cast<const TextureImage*>(nullptr), &image}) {
        // The result is not checked, as these cases only promise that no pixel changes. The
        // texture's texels are all opaque and coloured, so a stray pixel shows in the textured
        // pass too.
        raster_.DrawTriangles(texture, {}, GetParam().vertices, GetParam().indices);
        EXPECT_EQ(CountNot(kBlack), 0);
    }
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The cases are triangles without area, triangles wholly outside the buffer, corners that are not
// finite, and too few indices for a triangle. One bad corner must drop the whole triangle:
// NotANumber has two ordinary corners inside the buffer.
INSTANTIATE_TEST_SUITE_P(
    Triangles, HarmlessInput,
    ::testing::Values(HarmlessCase{"Collinear", {At(1, 1), At(10, 10), At(20, 20)}, {0, 1, 2}},
                      HarmlessCase{"OnePoint", {At(5, 5), At(5, 5), At(5, 5)}, {0, 1, 2}},
                      HarmlessCase{"LeftOfTheBuffer", {At(-20, 0), At(-2, 0), At(-10, 30)}, {0, 1, 2}},
                      HarmlessCase{"FarAbove", {At(0, 1e9f), At(30, 1e9f), At(15, 2e9f)}, {0, 1, 2}},
                      HarmlessCase{
                          "FarOffOnBothSides", {At(-1e9f, -1e9f), At(-1e9f, 1e9f), At(-2e9f, 0)}, {0, 1, 2}},
                      HarmlessCase{"NotANumber", {At(kNaN, 0), At(30, 0), At(0, 30)}, {0, 1, 2}},
                      HarmlessCase{"Infinite", {At(-kInfinity, 0), At(30, kInfinity), At(0, 30)}, {0, 1, 2}},
                      HarmlessCase{"IncompleteTriangle", {At(0, 0), At(30, 0)}, {0, 1}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The triangle lies between centres 5.5 and 6.5 in both directions, so testing centres alone would
// draw nothing. It touches the four pixels that meet at (6, 6).
TEST_F(RasterizerTest, ASliverBetweenPixelCentresShowsAsMuchAsItCovers) {
    ASSERT_TRUE(Draw({{At(5.6f, 5.6f), At(6.4f, 5.6f), At(6, 6.4f)}, {0, 1, 2}}));
    int total = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) total += static_cast<int>(buffer_.At(x, y) & 0xFF);
    }
    // Opaque white on black makes the summed levels, divided by 255, an area in pixels: base 0.8
    // times height 0.8, halved, is 0.32. The tolerance of two steps allows for rounding in the
    // four pixels.
    EXPECT_NEAR(total / 255.0, 0.8 * 0.8 / 2, 2.0 / 255);
}

TEST_F(RasterizerTest, AnIndexOutsideTheVerticesRejectsTheWholeCall) {
    const Mesh quad = Quad(0, 0, 30, 30);
    std::vector<int> indices = quad.indices;
    // The vertices are 0..3, so 4 is just past the end. The bad triangle comes after two good
    // ones, so the indices have to be checked before anything is drawn.
    indices.push_back(4);
    indices.push_back(0);
    indices.push_back(1);
    EXPECT_FALSE(raster_.DrawTriangles(nullptr, {}, quad.vertices, indices));
    EXPECT_EQ(CountNot(kBlack), 0);
}

struct LargeCase {
    const char* name;
    float extent;  // how far past the buffer the corners lie
};

class VeryLargeTriangles : public RasterizerTest, public ::testing::WithParamInterface<LargeCase> {};

TEST_P(VeryLargeTriangles, AreClippedAndStillShareTheirEdge) {
    const float e = GetParam().extent;
    const Color half(1, 1, 1, 0.5f);
    // Two halves of a huge square, split along a diagonal that crosses the buffer.
    const std::vector<Vertex2D> v{
        {{-e, -e * 0.7f}, half, {}}, {{e, -e}, half, {}}, {{e * 0.9f, e}, half, {}}, {{-e, e}, half, {}}};
    ASSERT_TRUE(raster_.DrawTriangles(nullptr, {}, v, std::vector<int>{0, 1, 2, 0, 2, 3}));
    // The edges of the square are far outside the buffer, so every pixel is fully covered and must
    // be exactly 128: a lost triangle would leave 0, a double covering about 192.
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x)
            ASSERT_EQ(Hex(buffer_.At(x, y)), Hex(Rgba(128, 128, 128))) << x << ", " << y;
    }
}

// Floats near 1e5 are 1/128 apart, but near 1e8 they are 8 apart, so the larger case has corners
// whose spacing is coarser than a pixel.
INSTANTIATE_TEST_SUITE_P(Extents, VeryLargeTriangles,
                         ::testing::Values(LargeCase{"InsideTheGuardBand", 1e5f},
                                           LargeCase{"BeyondTheGuardBand", 1e8f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
