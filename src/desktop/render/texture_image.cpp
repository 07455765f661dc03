/*
 * Converts a source texture to premultiplied texels in one pass, noting on the way whether every
 * alpha was 255; an empty source counts as opaque.
 */
#include "desktop/render/texture_image.h"

namespace desktop {

namespace {
// Rounded channel * alpha / 255 without a division: 255 * 128 makes t 32768, and the result is
// 128.
std::uint32_t Scale(std::uint32_t channel, std::uint32_t alpha) {
    const std::uint32_t t = channel * alpha + 128;
    return (t + (t >> 8)) >> 8;
}
}  // namespace

void TextureImage::Assign(const engine::Texture& source) {
    width = source.width();
    height = source.height();
    const auto& from = source.pixels();
    texels.resize(from.size());
    bool allOpaque = true;
    for (std::size_t i = 0; i < from.size(); ++i) {
        const std::uint32_t p = from[i];
        const std::uint32_t a = p >> 24;
        if (a == 255) {
            texels[i] = p;
            continue;
        }
        allOpaque = false;
        texels[i] = (a << 24) | (Scale((p >> 16) & 0xFF, a) << 16) | (Scale((p >> 8) & 0xFF, a) << 8) | Scale(p & 0xFF, a);
    }
    opaque = allOpaque;
}

}  // namespace desktop
