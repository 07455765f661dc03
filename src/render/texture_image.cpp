/*
 * Turns straight-alpha pixels into premultiplied texels, first scanning for a second visible
 * colour to choose between alpha bytes with a palette and a 64-bit word per texel.
 */
#include "render/texture_image.h"

#include <atomic>

namespace render {

namespace {
// Rounded channel * alpha / 255 without dividing: 200 at alpha 128 gives 25728, then (25728 + 100)
// >> 8 = 100.
std::uint64_t Scale(std::uint32_t channel, std::uint32_t alpha) {
    const std::uint32_t t = channel * alpha + 128;
    return (t + (t >> 8)) >> 8;
}
// The atomic add alone keeps stamps distinct across threads, so relaxed order is enough.
std::uint64_t NextStamp() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}
std::uint64_t Lanes(std::uint64_t r, std::uint64_t g, std::uint64_t b, std::uint64_t a) {
    return r | (b << 16) | (g << 32) | (a << 48);
}
}  // namespace

void TextureImage::Assign(int sourceWidth, int sourceHeight, std::span<const std::uint32_t> from) {
    width = sourceWidth;
    height = sourceHeight;
    stamp = NextStamp();
    // One colour wherever a texel shows: its alpha is all that differs. Invisible texels are 0
    // premultiplied whatever their colour.
    std::uint32_t color = 0;
    // Empty input takes the wide path, leaving oneColor() false; a wholly invisible image counts
    // as one colour.
    bool found = false, one = !from.empty();
    for (const std::uint32_t p : from) {
        if (!(p >> 24)) continue;
        if (!found) color = p & 0xFFFFFFu, found = true;
        if ((p & 0xFFFFFFu) != color) {
            one = false;
            break;
        }
    }
    if (one) {
        // oneColor() needs texels empty, so those of an earlier Assign must go.
        texels.clear();
        texels.shrink_to_fit();
        alphas.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) alphas[i] = static_cast<std::uint8_t>(from[i] >> 24);
        for (std::uint32_t a = 0; a < 256; ++a)
            palette[a] = Lanes(Scale(color & 0xFF, a), Scale((color >> 8) & 0xFF, a),
                               Scale((color >> 16) & 0xFF, a), a);
        return;
    }
    alphas.clear();
    alphas.shrink_to_fit();
    texels.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) {
        const std::uint32_t p = from[i];
        const std::uint32_t a = p >> 24;
        texels[i] = Lanes(Scale(p & 0xFF, a), Scale((p >> 8) & 0xFF, a), Scale((p >> 16) & 0xFF, a), a);
    }
}

}  // namespace render
