#pragma once
// A texture in the form the rasteriser samples: premultiplied alpha, so bilinear filtering does
// not bleed the colour of transparent texels into their neighbours, with each channel in its own
// 16-bit lane so a filter weighs all four with one multiply; rows bottom-up as in
// engine::Texture, so v = 0 is row 0.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace render {

struct TextureImage {
    int width = 0;
    int height = 0;
    // Premultiplied, lanes R, B, G, A from the low end: 0x00AA00GG00BB00RR. Empty for a texture
    // of one colour whose alpha alone varies (masks, outlines): it keeps a byte per texel, the
    // alpha, and the texel for each alpha.
    std::vector<std::uint64_t> texels;
    std::vector<std::uint8_t> alphas;
    std::array<std::uint64_t, 256> palette{};
    // Which conversion these texels are: new on every Assign, in any image, and 0 before the first.
    // A rasteriser keeps samples of them under it, so they change only through Assign.
    std::uint64_t stamp = 0;
    bool oneColor() const { return texels.empty() && !alphas.empty(); }

    // Pixels as engine::Texture keeps them: straight alpha, R in the low byte, rows bottom-up.
    void Assign(int sourceWidth, int sourceHeight, std::span<const std::uint32_t> pixels);
};

// Texel i of an image in either form, for the samplers.
struct WideTexels {
    const std::uint64_t* texels;
    std::uint64_t operator[](std::ptrdiff_t i) const { return texels[i]; }
};
struct OneColorTexels {
    const std::uint8_t* alphas;
    const std::uint64_t* palette;
    std::uint64_t operator[](std::ptrdiff_t i) const { return palette[alphas[i]]; }
};

}  // namespace render
