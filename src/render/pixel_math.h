#pragma once
// Pixel arithmetic shared by the rasteriser's fillers. Pixels in flight are 64-bit words with one
// 16-bit lane per channel, R, B, G, A from the low end: room for a channel times a byte, so one
// multiply weighs all four channels. Stored pixels are 0xAABBGGRR.

#include <algorithm>
#include <cstdint>

#include "platform/math.h"

namespace render {

inline constexpr std::uint64_t kLanes = 0x00FF00FF00FF00FFull;
inline constexpr std::uint64_t kLaneHalf = 0x0080008000800080ull;

inline std::uint64_t Expand(std::uint32_t p) {
    return (p & 0x00FF00FFu) | (static_cast<std::uint64_t>(p & 0xFF00FF00u) << 24);
}
inline std::uint32_t Compress(std::uint64_t e) {
    return static_cast<std::uint32_t>((e & 0x00FF00FFu) | ((e >> 24) & 0xFF00FF00u));
}
inline std::uint32_t AlphaOf(std::uint64_t e) { return static_cast<std::uint32_t>(e >> 48); }

// x / 255 rounded, for x up to 255 * 255; per lane and for one value.
inline std::uint64_t Div255Lanes(std::uint64_t x) {
    x += kLaneHalf;
    return ((x + ((x >> 8) & kLanes)) >> 8) & kLanes;
}
inline std::uint32_t Div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// A premultiplied source over the destination. Every source keeps its channels at or below its
// alpha, so no channel sum passes 255.
inline void Blend(std::uint32_t& dst, std::uint64_t src) {
    dst = Compress(src + Div255Lanes(Expand(dst) * (255 - AlphaOf(src))));
}
// The same, skipping the arithmetic for opaque and invisible pixels: for sources that are mostly
// one or the other (vertex colours, coverage). Where alpha changes from pixel to pixel (texels)
// the branch would keep guessing wrong, and Blend is faster.
inline void Put(std::uint32_t& dst, std::uint64_t src) {
    const std::uint32_t a = AlphaOf(src);
    if (a == 255)
        dst = Compress(src);
    else if (a != 0)
        Blend(dst, src);
}
// A premultiplied source weighed by a coverage of 0..255.
inline std::uint64_t Cover(std::uint64_t src, std::uint32_t coverage) {
    return coverage == 255 ? src : Div255Lanes(src * coverage);
}

inline std::uint32_t Byte(float channel) {
    return static_cast<std::uint32_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}
inline std::uint32_t Pack(const engine::Color& c) {
    return Byte(c.r) | (Byte(c.g) << 8) | (Byte(c.b) << 16) | (Byte(c.a) << 24);
}
inline std::uint32_t Premultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255) return p;
    return (a << 24) | (Div255(((p >> 16) & 0xFF) * a) << 16) | (Div255(((p >> 8) & 0xFF) * a) << 8) |
           Div255((p & 0xFF) * a);
}

// Both premultiplied, channel by channel.
inline std::uint64_t Modulate(std::uint64_t e, std::uint32_t k) {
    const auto lane = [e](int i) { return static_cast<std::uint32_t>((e >> (16 * i)) & 0xFF); };
    return Div255(lane(0) * (k & 0xFF)) |
           (static_cast<std::uint64_t>(Div255(lane(1) * ((k >> 16) & 0xFF))) << 16) |
           (static_cast<std::uint64_t>(Div255(lane(2) * ((k >> 8) & 0xFF))) << 32) |
           (static_cast<std::uint64_t>(Div255(lane(3) * (k >> 24))) << 48);
}

// `weight` (0..255) of b.
inline std::uint64_t Lerp(std::uint64_t a, std::uint64_t b, std::uint32_t weight) {
    return ((a * (256 - weight) + b * weight + kLaneHalf) >> 8) & kLanes;
}

}  // namespace render
