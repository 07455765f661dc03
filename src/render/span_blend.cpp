/*
 * Composites a row of premultiplied colours over existing pixels, each source first scaled by its
 * coverage. Both loops take four pixels at a time in 16-bit lanes, with shortcuts for groups that
 * change nothing or simply replace the target. The pixels left over go one by one through Cover
 * and Blend.
 */
#include "render/span_blend.h"

#include <cstring>

#include "render/multiversion.h"
#include "render/pixel_math.h"

// The vector helpers below are always inlined into the functions built for each processor, so
// how a vector is passed between functions built for different ones never matters.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace render {

namespace {
// Four pixels of four channels; Words holds the same lanes widened, since a product of two bytes
// reaches 65025.
typedef std::uint8_t Bytes __attribute__((vector_size(16)));
typedef std::uint16_t Words __attribute__((vector_size(32)));

// x / 255 rounded, per lane, for x up to 255 * 255: the same as Div255.
[[gnu::always_inline]] inline Words Div255Words(Words x) {
    // The sums still fit 16 bits: 65025 becomes 65153, plus 254 is 65407, and the shift gives 255.
    x += 128;
    return (x + (x >> 8)) >> 8;
}
}  // namespace

LEXIBO_MULTIVERSION void BlendSolidSpan(std::uint32_t* pixels, const std::uint8_t* coverage, int count,
                                        std::uint32_t color) {
    Words source{};
    // Channels repeat every four lanes, which puts the alphas in lanes 3, 7, 11 and 15.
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
        // Repeats each pixel's coverage across its four channels.
        for (int i = 0; i < 16; ++i) weight[i] = coverage[x + i / 4];
        const Words covered = Div255Words(source * weight);
        const Words alpha =
            __builtin_shufflevector(covered, covered, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
        // Premultiplied channels never exceed their alpha, so the sum stays within 255 and
        // narrowing cannot wrap. Channel and alpha 128 at coverage 128 give 64; over 200 that adds
        // 200 * 191 / 255 = 150, making 214.
        const Words blended = covered + Div255Words(__builtin_convertvector(d, Words) * (255 - alpha));
        const Bytes out = __builtin_convertvector(blended, Bytes);
        std::memcpy(pixels + x, &out, 16);
    }
    const std::uint64_t expanded = Expand(color);
    for (; x < count; ++x) {
        if (coverage[x]) Blend(pixels[x], Cover(expanded, coverage[x]));
    }
}

LEXIBO_MULTIVERSION void BlendSpan(std::uint32_t* pixels, const std::uint32_t* colors,
                                   const std::uint8_t* coverage, int count) {
    constexpr std::uint64_t kAlphas = 0xFF000000FF000000ull;
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        std::uint32_t four;
        std::memcpy(&four, coverage + x, 4);
        std::uint64_t pair[2];
        // Two colours per word, so one OR or AND tests all four.
        std::memcpy(pair, colors + x, 16);
        // Icons are mostly nothing, or opaque inside.
        if (four == 0 || (pair[0] | pair[1]) == 0) continue;
        // The AND keeps every alpha bit only when all four alphas are 255.
        if (four == 0xFFFFFFFFu && (pair[0] & pair[1] & kAlphas) == kAlphas) {
            std::memcpy(pixels + x, pair, 16);
            continue;
        }
        Bytes s, d;
        std::memcpy(&s, pair, 16);
        std::memcpy(&d, pixels + x, 16);
        Words weight;
        for (int i = 0; i < 16; ++i) weight[i] = coverage[x + i / 4];
        const Words covered = Div255Words(__builtin_convertvector(s, Words) * weight);
        const Words alpha =
            __builtin_shufflevector(covered, covered, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
        const Words blended = covered + Div255Words(__builtin_convertvector(d, Words) * (255 - alpha));
        const Bytes out = __builtin_convertvector(blended, Bytes);
        std::memcpy(pixels + x, &out, 16);
    }
    for (; x < count; ++x) Blend(pixels[x], Cover(Expand(colors[x]), coverage[x]));
}

}  // namespace render
