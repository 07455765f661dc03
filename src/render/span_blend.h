#pragma once
// The rasteriser's innermost loops, several pixels at a time: SSE2 on every x86-64, AVX2 where
// the processor has it (chosen when the program starts).

#include <cstdint>

namespace render {

// One premultiplied 0xAABBGGRR colour over `count` pixels, weighed by a coverage (0..255) each.
void BlendSolidSpan(std::uint32_t* pixels, const std::uint8_t* coverage, int count, std::uint32_t color);
// A premultiplied 0xAABBGGRR colour per pixel over `count` pixels, each weighed by its coverage.
void BlendSpan(std::uint32_t* pixels, const std::uint32_t* colors, const std::uint8_t* coverage, int count);

}  // namespace render
