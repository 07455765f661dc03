#pragma once
// A texture in the form the rasteriser samples: premultiplied alpha, so bilinear filtering does
// not bleed the colour of transparent texels into their neighbours; rows bottom-up as in
// engine::Texture, so v = 0 is row 0.

#include <cstdint>
#include <vector>

#include "platform/render/texture.h"

namespace desktop {

struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> texels;  // premultiplied 0xAABBGGRR
    bool opaque = true;                 // every texel has alpha 255

    void Assign(const engine::Texture& source);
};

}  // namespace desktop
