#include "render/scaled_copy.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "render/multiversion.h"
#include "render/pixel_math.h"

// The vector helpers below are always inlined into the functions built for each processor, so
// how a vector is passed between functions built for different ones never matters.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace render {

namespace {
struct Tap {
    int first;   // the source column or row sampled first; the next one is the second
    int weight;  // of the second, 0..256
};
// Where a target pixel's centre falls in the source, clamped to its edges.
Tap TapAt(int pixel, float scale, float offset, int size) {
    const float at = (static_cast<float>(pixel) + 0.5f - offset) / scale - 0.5f;
    const float low = std::floor(at);
    int first = static_cast<int>(low);
    int weight = static_cast<int>((at - low) * 256.0f + 0.5f);
    if (first < 0) first = 0, weight = 0;
    if (first >= size - 1) first = size - 1, weight = 0;
    return {first, weight};
}
typedef std::uint8_t Bytes __attribute__((vector_size(16)));
typedef std::uint16_t Words __attribute__((vector_size(32)));
typedef std::uint64_t Quads __attribute__((vector_size(32)));
}  // namespace

LEXIBO_MULTIVERSION void DrawScaledCopy(PixelBuffer& target, const PixelBuffer& source, float scale, float dx,
                                        float dy, const engine::Rect& area) {
    const int h = target.height();
    const int x0 = std::max(0, static_cast<int>(std::ceil(area.xMin())));
    const int x1 = std::min(target.width(), static_cast<int>(std::floor(area.xMax())));
    const int top = std::max(0, h - static_cast<int>(std::floor(area.yMax())));
    const int bottom = std::min(h, h - static_cast<int>(std::ceil(area.yMin())));
    if (x0 >= x1 || top >= bottom || !(scale > 0) || source.width() < 1 || source.height() < 1) return;
    std::vector<Tap> columns(static_cast<std::size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x)
        columns[static_cast<std::size_t>(x - x0)] = TapAt(x, scale, dx, source.width());
    // Each row first blends its two source rows over the columns it reads, once per channel of
    // each column; one column more, left black, for the right of the last (weighed 0).
    const int first = columns.front().first;
    const int last = std::min(source.width() - 1, columns.back().first + 1);
    const std::size_t channels = 4 * static_cast<std::size_t>(last - first + 1);
    std::vector<std::uint16_t> blended(channels + 4, 0);
    for (int y = top; y < bottom; ++y) {
        const Tap row = TapAt(y, scale, dy, source.height());
        const auto* a = reinterpret_cast<const std::uint8_t*>(source.Row(row.first) + first);
        const auto* b = reinterpret_cast<const std::uint8_t*>(
            source.Row(std::min(row.first + 1, source.height() - 1)) + first);
        const auto wa = static_cast<std::uint16_t>(256 - row.weight),
                   wb = static_cast<std::uint16_t>(row.weight);
        for (std::size_t k = 0; k < channels; ++k)
            blended[k] = static_cast<std::uint16_t>((a[k] * wa + b[k] * wb + 128) >> 8);
        std::uint32_t* out = target.Row(y);
        int x = x0;
        for (; x + 4 <= x1; x += 4) {
            Quads left, right, weight;
            for (int p = 0; p < 4; ++p) {
                const Tap& c = columns[static_cast<std::size_t>(x - x0 + p)];
                const std::uint16_t* at = blended.data() + 4 * static_cast<std::size_t>(c.first - first);
                std::uint64_t l, r;
                std::memcpy(&l, at, 8);
                std::memcpy(&r, at + 4, 8);
                left[p] = l, right[p] = r;
                weight[p] = static_cast<std::uint64_t>(c.weight) * 0x0001000100010001ull;
            }
            // The builtin: the browser build's standard library has no std::bit_cast.
            const Words w = __builtin_bit_cast(Words, weight);
            const Words mixed =
                (__builtin_bit_cast(Words, left) * (256 - w) + __builtin_bit_cast(Words, right) * w + 128) >>
                8;
            const Bytes four = __builtin_convertvector(mixed, Bytes);
            std::memcpy(out + x, &four, 16);
        }
        for (; x < x1; ++x) {
            const Tap& c = columns[static_cast<std::size_t>(x - x0)];
            const std::uint16_t* at = blended.data() + 4 * static_cast<std::size_t>(c.first - first);
            std::uint8_t pixel[4];
            for (int i = 0; i < 4; ++i)
                pixel[i] =
                    static_cast<std::uint8_t>((at[i] * (256 - c.weight) + at[4 + i] * c.weight + 128) >> 8);
            std::memcpy(out + x, pixel, 4);
        }
    }
}

}  // namespace render
