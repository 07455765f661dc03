#pragma once
// A texture in the form the rasteriser samples: premultiplied alpha, so bilinear filtering does
// not bleed the colour of transparent texels into their neighbours, with each channel in its own
// 16-bit lane so a filter weighs all four with one multiply; rows bottom-up as in
// engine::Texture, so v = 0 is row 0.

#include <cstdint>
#include <span>
#include <vector>

namespace render {

struct TextureImage {
    int width = 0;
    int height = 0;
    // Premultiplied, lanes R, B, G, A from the low end: 0x00AA00GG00BB00RR.
    std::vector<std::uint64_t> texels;

    // Pixels as engine::Texture keeps them: straight alpha, R in the low byte, rows bottom-up.
    void Assign(int sourceWidth, int sourceHeight, std::span<const std::uint32_t> pixels);
};

}  // namespace render
