// A blit drawn from the samples a rasteriser kept of an earlier one is byte for byte the blit a
// fresh rasteriser draws: after the same quad, one moved by part of a pixel or by whole pixels,
// other clips, edited texture pixels, other tints and sampling, a box too large to keep, and frames
// drawn in bands on several threads. What is kept stays bounded.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "render/blit_samples.h"
#include "render/software_rasterizer.h"

namespace {

using engine::Color;
using engine::FilterMode;
using engine::Rect;
using engine::Vertex2D;
using engine::WrapMode;
using render::BlitSamples;
using render::PixelBuffer;
using render::Sampling;
using render::SoftwareRasterizer;
using render::TextureImage;

constexpr int kSize = 64;

// Straight alpha, R in the low byte, as engine textures keep their pixels: colours and alphas that
// change from texel to texel, with see-through and opaque ones among them.
std::vector<std::uint32_t> IconPixels(int width, int height, std::uint32_t seed) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = (static_cast<std::uint32_t>(x * 37 + y * 101) ^ seed) * 2654435761u;
            const std::uint32_t alpha = (x + y) % 5 == 0 ? 0 : (x * y) % 3 == 0 ? 255 : (v >> 24);
            pixels.push_back((v & 0x00FFFFFFu) | (alpha << 24));
        }
    }
    return pixels;
}

TextureImage Icon(int width = 13, int height = 11, std::uint32_t seed = 0) {
    TextureImage image;
    image.Assign(width, height, IconPixels(width, height, seed));
    return image;
}

// An axis-aligned quad with its texture coordinates, one colour: what draws as a blit.
struct Quad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    Color tint = Color::white();
    Sampling sampling{};
    std::optional<Rect> clip = std::nullopt;

    Quad Moved(float dx, float dy) const {
        Quad q = *this;
        q.x0 += dx, q.x1 += dx, q.y0 += dy, q.y1 += dy;
        return q;
    }
};

Quad At(float x0, float y0, float x1, float y1) {
    Quad q;
    q.x0 = x0, q.y0 = y0, q.x1 = x1, q.y1 = y1;
    return q;
}

// A background every pixel of which differs, so a wrong blend shows.
void Paint(PixelBuffer& buffer) {
    for (int y = 0; y < buffer.height(); ++y) {
        for (int x = 0; x < buffer.width(); ++x)
            buffer.Row(y)[x] =
                0xFF000000u | static_cast<std::uint32_t>(x * 4) | (static_cast<std::uint32_t>(y * 4) << 8);
    }
}

void Draw(SoftwareRasterizer& raster, const TextureImage& image, const Quad& q) {
    const std::vector<Vertex2D> corners{{{q.x0, q.y0}, q.tint, {q.u0, q.v0}},
                                        {{q.x1, q.y0}, q.tint, {q.u1, q.v0}},
                                        {{q.x1, q.y1}, q.tint, {q.u1, q.v1}},
                                        {{q.x0, q.y1}, q.tint, {q.u0, q.v1}}};
    const std::vector<int> indices{0, 1, 2, 0, 2, 3};
    raster.SetClip(q.clip);
    ASSERT_TRUE(raster.DrawTriangles(&image, q.sampling, corners, indices));
}

std::string Hex(std::uint32_t p) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", p);
    return text;
}

// The first pixel where two buffers differ.
::testing::AssertionResult SamePixels(const PixelBuffer& actual, const PixelBuffer& expected) {
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (actual.Row(y)[x] != expected.Row(y)[x]) {
                return ::testing::AssertionFailure()
                       << "pixel " << x << ", " << y << " (from the top) is " << Hex(actual.Row(y)[x])
                       << ", fresh " << Hex(expected.Row(y)[x]);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

const Quad kIcon = At(5.25f, 7.5f, 37.75f, 30.25f);

// A quad drawn twice, then the texture changed or not, then a quad drawn by the same rasteriser,
// on a fresh background.
struct Case {
    const char* name;
    Quad first, second;
    // Done to the texture between the two draws.
    std::function<void(TextureImage&)> between = [](TextureImage&) {};
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

Quad With(Quad q, const std::function<void(Quad&)>& change) {
    change(q);
    return q;
}

std::vector<Case> Cases() {
    const Quad tinted = With(kIcon, [](Quad& q) { q.tint = Color(0.9f, 0.5f, 0.2f, 0.8f); });
    const Quad repeated = With(kIcon, [](Quad& q) { q.u0 = q.v0 = -0.6f, q.u1 = q.v1 = 1.7f; });
    return {
        {"TheSameQuad", kIcon, kIcon},
        {"TheSameTintedQuad", tinted, tinted},
        {"MovedByPartOfAPixel", kIcon, kIcon.Moved(0.375f, -0.125f)},
        {"MovedByPartOfAPixelInTheSameBox", kIcon, kIcon.Moved(0.125f, -0.125f)},
        {"MovedByWholePixels", tinted, tinted.Moved(3, -2)},
        {"MovedByWholePixelsPartlyOutside", kIcon, kIcon.Moved(-9, 40)},
        {"AClipAfterTheWhole", kIcon, With(kIcon, [](Quad& q) { q.clip = Rect(10, 12, 9, 6); })},
        {"TheWholeAfterAClip", With(kIcon, [](Quad& q) { q.clip = Rect(0, 20, 64, 44); }), kIcon},
        {"AnotherClipAfterAClip", With(kIcon, [](Quad& q) { q.clip = Rect(0, 20, 64, 44); }),
         With(kIcon, [](Quad& q) { q.clip = Rect(0, 0, 64, 21); })},
        {"TexturePixelsEdited", kIcon, kIcon,
         [](TextureImage& image) { image.Assign(13, 11, IconPixels(13, 11, 99)); }},
        {"TextureResized", kIcon, kIcon,
         [](TextureImage& image) { image.Assign(7, 5, IconPixels(7, 5, 0)); }},
        {"AnotherTint", kIcon, tinted},
        {"AnotherAlphaOfTheTint", tinted, With(tinted, [](Quad& q) { q.tint.a = 0.5f; })},
        {"PointSampling", kIcon, With(kIcon, [](Quad& q) { q.sampling.filter = FilterMode::Point; })},
        {"RepeatWrap", repeated, With(repeated, [](Quad& q) { q.sampling.wrap = WrapMode::Repeat; })},
        {"OtherTextureCoordinates", kIcon, With(kIcon, [](Quad& q) { q.u1 = 0.75f; })},
        {"MirroredTexture", kIcon, With(kIcon, [](Quad& q) { std::swap(q.u0, q.u1); })},
        {"OneColourTexture", kIcon, kIcon,
         [](TextureImage& image) {
             std::vector<std::uint32_t> pixels = IconPixels(13, 11, 5);
             for (std::uint32_t& p : pixels) p = (p & 0xFF000000u) | 0x3366CCu;
             image.Assign(13, 11, pixels);
         }},
        {"TooLargeToKeep", At(-20, -20, 600, 590), At(-20, -20, 600, 590)},
    };
}

class KeptBlits : public ::testing::TestWithParam<Case> {};

TEST_P(KeptBlits, DrawAsAFreshRasterizerDoes) {
    const Case& c = GetParam();
    TextureImage image = Icon();
    PixelBuffer kept(kSize, kSize);
    SoftwareRasterizer keeping(kept);
    // Samples are kept from the second draw of a quad.
    for (int i = 0; i < 2; ++i) {
        Paint(kept);
        Draw(keeping, image, c.first);
    }
    c.between(image);
    Paint(kept);
    Draw(keeping, image, c.second);

    PixelBuffer fresh(kSize, kSize);
    SoftwareRasterizer once(fresh);
    Paint(fresh);
    Draw(once, image, c.second);
    EXPECT_TRUE(SamePixels(kept, fresh));
}

INSTANTIATE_TEST_SUITE_P(Changes, KeptBlits, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

// Frames of icons, some still and some moving, drawn in bands of rows each on a thread of its own
// with a rasteriser sharing the target, as the desktop target draws them.
TEST(KeptBlitsInBands, FramesAreTheFramesDrawnOnOneThread) {
    const TextureImage a = Icon(), b = Icon(9, 17, 7);
    const Quad tinted = With(kIcon, [](Quad& q) { q.tint = Color(0.2f, 0.7f, 0.9f, 0.9f); }).Moved(20, 25);
    const Quad pointSampled = With(At(40, 2, 60, 60), [](Quad& q) { q.sampling.filter = FilterMode::Point; });
    const auto frame = [&](SoftwareRasterizer& raster, int n, std::optional<Rect> clip) {
        const auto draw = [&](const TextureImage& image, Quad q) {
            q.clip = clip;
            Draw(raster, image, q);
        };
        draw(a, kIcon);
        draw(b, tinted);
        draw(a, kIcon.Moved(0.25f * static_cast<float>(n), static_cast<float>(n)));
        draw(b, pointSampled);
    };
    PixelBuffer single(kSize, kSize), banded(kSize, kSize);
    SoftwareRasterizer one(single), main(banded);
    main.PrepareLayers();
    constexpr int kBands = 3, kRows = 24;  // the last band shorter
    std::vector<std::unique_ptr<SoftwareRasterizer>> bands;
    for (int i = 0; i < kBands; ++i) bands.push_back(std::make_unique<SoftwareRasterizer>(main));
    for (int n = 0; n < 6; ++n) {
        Paint(single);
        frame(one, n, std::nullopt);
        Paint(banded);
        std::vector<std::thread> threads;
        for (int i = 0; i < kBands; ++i) {
            threads.emplace_back([&, i] {
                const int top = i * kRows, end = std::min(kSize, top + kRows);
                frame(*bands[static_cast<std::size_t>(i)], n,
                      Rect(0, static_cast<float>(kSize - end), kSize, static_cast<float>(end - top)));
            });
        }
        for (std::thread& t : threads) t.join();
        ASSERT_TRUE(SamePixels(banded, single)) << "frame " << n;
    }
}

// Drawing many different icons keeps no more than the limit; a box larger than may be kept keeps
// nothing; samples no draw used for a while go; what is drawn once keeps nothing.
TEST(KeptBlitsBounds, StayWithinTheLimits) {
    PixelBuffer buffer(700, 700);
    SoftwareRasterizer raster(buffer);
    const TextureImage image = Icon();
    for (int i = 0; i < 40; ++i) {
        const Quad icon = With(At(10, 10, 460, 460), [i](Quad& q) { q.tint.b = static_cast<float>(i) / 40; });
        Draw(raster, image, icon);
        Draw(raster, image, icon);
        EXPECT_LE(raster.keptBlitBytes(), BlitSamples::kMaxBytes) << "after " << i + 1 << " icons";
    }
    const std::size_t before = raster.keptBlitBytes();
    for (int i = 0; i < 2; ++i) Draw(raster, image, At(0, 0, 600, 600));
    EXPECT_EQ(raster.keptBlitBytes(), before) << "a box of 600 x 600";

    // One small icon drawn again and again: the large ones go.
    for (std::uint64_t i = 0; i < 2 * BlitSamples::kIdleDraws; ++i) Draw(raster, image, At(0, 0, 8, 8));
    EXPECT_EQ(raster.keptBlitBytes(), std::size_t{8 * 8 * 4});
    // An icon growing frame by frame keeps nothing of its frames.
    for (int i = 0; i < 50; ++i) Draw(raster, image, At(100, 100, 160 + static_cast<float>(i), 200));
    EXPECT_EQ(raster.keptBlitBytes(), std::size_t{8 * 8 * 4});
}

}  // namespace
