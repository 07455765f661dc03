#include "render/scaled_copy.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/pixel_math.h"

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
std::uint64_t Mix(std::uint64_t a, std::uint64_t b, int weight) {
    const auto w = static_cast<std::uint64_t>(weight);
    return ((a * (256 - w) + b * w + kLaneHalf) >> 8) & kLanes;
}
}  // namespace

void HalveInto(PixelBuffer& to, const PixelBuffer& from) {
    const int w = from.width(), h = from.height();
    const int halfW = (w + 1) / 2, halfH = (h + 1) / 2;
    if (to.width() != halfW || to.height() != halfH) to.Resize(halfW, halfH);
    for (int y = 0; y < halfH; ++y) {
        const std::uint32_t* a = from.Row(2 * y);
        const std::uint32_t* b = from.Row(std::min(2 * y + 1, h - 1));
        std::uint32_t* out = to.Row(y);
        for (int x = 0; x < halfW; ++x) {
            const int x1 = std::min(2 * x + 1, w - 1);
            const std::uint64_t sum = Expand(a[2 * x]) + Expand(a[x1]) + Expand(b[2 * x]) + Expand(b[x1]);
            out[x] = Compress(((sum + 0x0002000200020002ull) >> 2) & kLanes);
        }
    }
}

void DrawScaledCopy(PixelBuffer& target, const PixelBuffer& source, float scale, float dx, float dy,
                    const engine::Rect& area) {
    const int h = target.height();
    const int x0 = std::max(0, static_cast<int>(std::ceil(area.xMin())));
    const int x1 = std::min(target.width(), static_cast<int>(std::floor(area.xMax())));
    const int top = std::max(0, h - static_cast<int>(std::floor(area.yMax())));
    const int bottom = std::min(h, h - static_cast<int>(std::ceil(area.yMin())));
    if (x0 >= x1 || top >= bottom || !(scale > 0) || source.width() < 1 || source.height() < 1) return;
    std::vector<Tap> columns(static_cast<std::size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x)
        columns[static_cast<std::size_t>(x - x0)] = TapAt(x, scale, dx, source.width());
    // Each row first blends its two source rows over the columns it reads, once per column.
    const int first = columns.front().first;
    const int last = std::min(source.width() - 1, columns.back().first + 1);
    std::vector<std::uint64_t> blended(static_cast<std::size_t>(last - first + 1));
    for (int y = top; y < bottom; ++y) {
        const Tap row = TapAt(y, scale, dy, source.height());
        const std::uint32_t* a = source.Row(row.first);
        const std::uint32_t* b = source.Row(std::min(row.first + 1, source.height() - 1));
        for (int k = first; k <= last; ++k)
            blended[static_cast<std::size_t>(k - first)] = Mix(Expand(a[k]), Expand(b[k]), row.weight);
        std::uint32_t* out = target.Row(y);
        const std::uint64_t* column = blended.data() - first;
        for (int x = x0; x < x1; ++x) {
            const Tap& c = columns[static_cast<std::size_t>(x - x0)];
            const std::uint64_t right = c.weight ? column[c.first + 1] : 0;
            out[x] = Compress(Mix(column[c.first], right, c.weight));
        }
    }
}

}  // namespace render
