#include "desktop/render/span_blend.h"

#include <cstring>

#include "desktop/render/pixel_math.h"

// The vector helpers below are always inlined into the functions built for each processor, so
// how a vector is passed between functions built for different ones never matters.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace desktop {

namespace {
typedef std::uint8_t Bytes __attribute__((vector_size(16)));
typedef std::uint16_t Words __attribute__((vector_size(32)));
typedef std::uint64_t Quads __attribute__((vector_size(32)));
typedef std::uint32_t Pixels __attribute__((vector_size(16)));

// x / 255 rounded, per lane, for x up to 255 * 255: the same as Div255.
[[gnu::always_inline]] inline Words Div255Words(Words x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}
}  // namespace

__attribute__((target_clones("avx2", "default"))) void BlendSolidSpan(std::uint32_t* pixels,
                                                                      const std::uint8_t* coverage, int count,
                                                                      std::uint32_t color) {
    Bytes colorBytes;
    std::memcpy(&colorBytes, &color, 4);
    Words source{};
    for (int i = 0; i < 16; ++i) source[i] = static_cast<std::uint16_t>((color >> (8 * (i % 4))) & 0xFF);
    const bool opaque = (color >> 24) == 255;
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        std::uint32_t four;
        std::memcpy(&four, coverage + x, 4);
        if (four == 0) continue;
        if (four == 0xFFFFFFFFu && opaque) {
            for (int i = 0; i < 4; ++i) pixels[x + i] = color;
            continue;
        }
        Bytes d;
        std::memcpy(&d, pixels + x, 16);
        Words weight;
        for (int i = 0; i < 16; ++i) weight[i] = coverage[x + i / 4];
        const Words covered = Div255Words(source * weight);
        const Words alpha =
            __builtin_shufflevector(covered, covered, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
        const Words blended = covered + Div255Words(__builtin_convertvector(d, Words) * (255 - alpha));
        const Bytes out = __builtin_convertvector(blended, Bytes);
        std::memcpy(pixels + x, &out, 16);
    }
    const std::uint64_t expanded = Expand(color);
    for (; x < count; ++x) {
        if (coverage[x]) Blend(pixels[x], Cover(expanded, coverage[x]));
    }
}

namespace {
[[gnu::always_inline]] inline int Wrap(std::int64_t i, int size, bool repeat) {
    if (repeat) {
        const std::int64_t m = i % size;
        return static_cast<int>(m < 0 ? m + size : m);
    }
    return static_cast<int>(i < 0 ? 0 : i >= size ? size - 1 : i);
}

// Each of four pixels' weight (0..256) in its four lanes.
[[gnu::always_inline]] inline Words Spread(const std::uint16_t (&w)[4]) {
    return Words{w[0], w[0], w[0], w[0], w[1], w[1], w[1], w[1],
                 w[2], w[2], w[2], w[2], w[3], w[3], w[3], w[3]};
}

// As Lerp, per lane: the weights of a and b sum to 256, so nothing passes 16 bits.
[[gnu::always_inline]] inline Words LerpWords(Words a, Words b, Words weight) {
    return (a * (256 - weight) + b * weight + 128) >> 8;
}
}  // namespace

__attribute__((target_clones("avx2", "default"))) void BlendBilinearSpan(std::uint32_t* pixels,
                                                                         const std::uint8_t* coverage,
                                                                         int count,
                                                                         const BilinearSpan& span) {
    std::int64_t u = span.u - 0x8000, v = span.v - 0x8000;
    // Four pixels at a time, the last four padded with pixels of no coverage. The vectors are
    // built from registers: going through memory would stall on every load.
    for (int x = 0; x < count; x += 4) {
        std::uint64_t corner[4][4];  // low left, low right, high left, high right; per pixel
        std::uint16_t wx[4], wy[4], cover[4];
        const int n = count - x < 4 ? count - x : 4;
        for (int k = 0; k < 4; ++k) {
            const int x0 = Wrap(u >> 16, span.width, span.repeat),
                      x1 = Wrap((u >> 16) + 1, span.width, span.repeat);
            const int y0 = Wrap(v >> 16, span.height, span.repeat),
                      y1 = Wrap((v >> 16) + 1, span.height, span.repeat);
            const std::uint64_t* low = span.texels + static_cast<std::ptrdiff_t>(y0) * span.width;
            const std::uint64_t* high = span.texels + static_cast<std::ptrdiff_t>(y1) * span.width;
            corner[0][k] = low[x0];
            corner[1][k] = low[x1];
            corner[2][k] = high[x0];
            corner[3][k] = high[x1];
            wx[k] = static_cast<std::uint16_t>((u >> 8) & 0xFF);
            wy[k] = static_cast<std::uint16_t>((v >> 8) & 0xFF);
            cover[k] = k < n ? coverage[x + k] : 0;
            u += span.du;
            v += span.dv;
        }
        Words texel[4];
        for (int c = 0; c < 4; ++c) {
            texel[c] = reinterpret_cast<Words>(Quads{corner[c][0], corner[c][1], corner[c][2], corner[c][3]});
        }
        const Words across = Spread(wx), up = Spread(wy);
        // Down the columns first, then across, as Sample does.
        const Words sampled =
            LerpWords(LerpWords(texel[0], texel[2], up), LerpWords(texel[1], texel[3], up), across);
        const Words covered = Div255Words(sampled * Spread(cover));
        const Words alpha =
            __builtin_shufflevector(covered, covered, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
        std::uint32_t dst[4] = {0, 0, 0, 0};
        for (int k = 0; k < n; ++k) dst[k] = pixels[x + k];
        const Bytes d = reinterpret_cast<Bytes>(Pixels{dst[0], dst[1], dst[2], dst[3]});
        // Lanes run R, B, G, A in a texel and R, G, B, A in a pixel: the texel's middle two swap.
        const Words source =
            __builtin_shufflevector(covered, covered, 0, 2, 1, 3, 4, 6, 5, 7, 8, 10, 9, 11, 12, 14, 13, 15);
        const Words blended = source + Div255Words(__builtin_convertvector(d, Words) * (255 - alpha));
        const Pixels out = reinterpret_cast<Pixels>(__builtin_convertvector(blended, Bytes));
        if (n == 4) {
            std::memcpy(pixels + x, &out, 16);
            continue;
        }
        for (int k = 0; k < n; ++k) pixels[x + k] = out[k];
    }
}

}  // namespace desktop
