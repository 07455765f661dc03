/*
 * Judges each pixel by how dark it looks over white paper, and builds both the line test and the
 * outline from that one measure.
 */
#include "tools/lineart/line_mask.h"

namespace lineart {

std::uint8_t Darkness(const std::uint8_t* rgba) {
    // Rec. 601 luma in 1/256 steps, then composited over white by the pixel's opacity.
    const unsigned luma = (77u * rgba[0] + 150u * rgba[1] + 29u * rgba[2]) >> 8;
    // Opaque black gives 255; black at alpha 128 gives 128, which just counts as line in LineMask,
    // and at 127 it does not.
    return static_cast<std::uint8_t>((255u - luma) * rgba[3] / 255u);
}

std::vector<std::uint8_t> LineMask(const desktop::Picture& art) {
    const std::size_t count = static_cast<std::size_t>(art.width) * static_cast<std::size_t>(art.height);
    std::vector<std::uint8_t> mask(count);
    for (std::size_t i = 0; i < count; ++i) mask[i] = Darkness(&art.rgba[i * 4]) >= 128 ? 1 : 0;
    return mask;
}

desktop::Picture OutlineOf(const desktop::Picture& art) {
    desktop::Picture outline{art.width, art.height, std::vector<std::uint8_t>(art.rgba.size(), 0)};
    const std::size_t count = art.rgba.size() / 4;
    for (std::size_t i = 0; i < count; ++i) outline.rgba[i * 4 + 3] = Darkness(&art.rgba[i * 4]);
    return outline;
}

}  // namespace lineart
