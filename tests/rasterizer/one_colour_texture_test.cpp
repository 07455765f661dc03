// A texture of one colour whose alpha alone varies (a part's mask, an outline) is kept a byte per
// texel, and draws exactly as the same texels kept in full: turned and straight, filtered and
// not, repeated and clamped, tinted and not.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "render/software_rasterizer.h"

namespace {

using engine::Color;
using engine::FilterMode;
using engine::Vertex2D;
using engine::WrapMode;
using render::PixelBuffer;
using render::Sampling;
using render::SoftwareRasterizer;
using render::TextureImage;

constexpr int kSize = 40, kSide = 16;

// A soft-edged disc of dark blue on nothing; `full` adds one faint texel of another colour in a
// corner no drawing below reaches, which keeps the texture in full.
TextureImage Disc(bool full) {
    // Straight alpha, R in the low byte, as textures keep their pixels.
    const auto pack = [](float r, float g, float b, float a) {
        const auto byte = [](float v) {
            return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
        };
        return byte(r) | (byte(g) << 8) | (byte(b) << 16) | (byte(a) << 24);
    };
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float d = std::hypot(static_cast<float>(x) - 6.5f, static_cast<float>(y) - 6.5f);
            const float alpha = std::clamp(6 - d, 0.0f, 1.0f) * 0.9f;
            // Texels nothing covers carry other colours: they show nowhere.
            pixels.push_back(alpha > 0 ? pack(0.1f, 0.2f, 0.6f, alpha) : pack(1, 0, 0, 0));
        }
    }
    if (full) pixels.back() = pack(0, 1, 0, 0.01f);
    TextureImage image;
    image.Assign(kSide, kSide, pixels);
    return image;
}

struct Placement {
    const char* name;
    float turn;  // radians; 0 draws as a straight blit
    Sampling sampling;
    Color tint;
};

class OneColourTextureTest : public ::testing::TestWithParam<Placement> {};

// A quad with texture coordinates 0.05..0.8, clear of the corner texel and of wrapping.
std::vector<std::uint32_t> Draw(const TextureImage& image, const Placement& p) {
    PixelBuffer buffer(kSize, kSize);
    SoftwareRasterizer raster(buffer);
    raster.Clear(Color(1, 1, 0.9f, 1));
    const float c = std::cos(p.turn), s = std::sin(p.turn), half = 14;
    std::vector<Vertex2D> corners;
    const float uv[4][2] = {{0.05f, 0.05f}, {0.8f, 0.05f}, {0.8f, 0.8f}, {0.05f, 0.8f}};
    const float at[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        const float x = at[i][0] * half, y = at[i][1] * half;
        corners.push_back({{20 + x * c - y * s, 20 + x * s + y * c}, p.tint, {uv[i][0], uv[i][1]}});
    }
    const std::vector<int> indices{0, 1, 2, 0, 2, 3};
    EXPECT_TRUE(raster.DrawTriangles(&image, p.sampling, corners, indices));
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < kSize; ++y) pixels.insert(pixels.end(), buffer.Row(y), buffer.Row(y) + kSize);
    return pixels;
}

TEST_P(OneColourTextureTest, DrawsAsTheSameTexelsKeptInFull) {
    const TextureImage compact = Disc(false), full = Disc(true);
    ASSERT_TRUE(compact.oneColor());
    ASSERT_FALSE(full.oneColor());
    EXPECT_EQ(compact.alphas.size(), static_cast<std::size_t>(kSide * kSide));
    const auto a = Draw(compact, GetParam()), b = Draw(full, GetParam());
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(a[i], b[i]) << "pixel " << i % kSize << ", " << i / kSize;
}

INSTANTIATE_TEST_SUITE_P(
    Placements, OneColourTextureTest,
    ::testing::Values(
        Placement{"StraightFiltered", 0, {FilterMode::Bilinear, WrapMode::Clamp}, Color::white()},
        Placement{"StraightPoint", 0, {FilterMode::Point, WrapMode::Repeat}, Color::white()},
        Placement{"StraightTinted", 0, {FilterMode::Bilinear, WrapMode::Repeat}, Color(1, 0.5f, 0.5f, 0.7f)},
        Placement{"TurnedFiltered", 0.4f, {FilterMode::Bilinear, WrapMode::Clamp}, Color::white()},
        Placement{"TurnedPointTinted", 1.1f, {FilterMode::Point, WrapMode::Clamp}, Color(0.5f, 1, 1, 0.8f)}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
