#pragma once
// The rasteriser's innermost loops, several pixels at a time: SSE2 on every x86-64, AVX2 where
// the processor has it (chosen when the program starts).

#include <cstdint>

namespace desktop {

// One premultiplied 0xAABBGGRR colour over `count` pixels, weighed by a coverage (0..255) each.
void BlendSolidSpan(std::uint32_t* pixels, const std::uint8_t* coverage, int count, std::uint32_t color);

}  // namespace desktop

namespace desktop {

// A bilinearly filtered texture over `count` pixels, weighed by a coverage each. The texels are
// premultiplied 16-bit lanes (TextureImage); u and v are 16.16 texel coordinates at the first
// pixel's centre and step by du, dv per pixel; repeat wraps them, otherwise they clamp to the edge.
struct BilinearSpan {
    const std::uint64_t* texels;
    int width, height;
    bool repeat;
    std::int64_t u, v, du, dv;
};
void BlendBilinearSpan(std::uint32_t* pixels, const std::uint8_t* coverage, int count,
                       const BilinearSpan& span);

}  // namespace desktop
