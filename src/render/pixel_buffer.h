#pragma once
// The frame the software rasteriser draws into: 0xAABBGGRR pixels (bytes R, G, B, A in memory)
// with row 0 at the top, the order a streaming SDL texture and a PNG file take without a copy.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace render {

class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height) { Resize(width, height); }

    // Transparent black after a resize.
    void Resize(int width, int height) {
        width_ = width > 0 ? width : 0;
        height_ = height > 0 ? height : 0;
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0u);
    }

    int width() const { return width_; }
    int height() const { return height_; }
    int pitch() const { return width_ * 4; }  // bytes per row
    std::uint32_t* data() { return pixels_.data(); }
    const std::uint32_t* data() const { return pixels_.data(); }
    std::uint32_t* Row(int fromTop) { return pixels_.data() + static_cast<std::ptrdiff_t>(fromTop) * width_; }
    const std::uint32_t* Row(int fromTop) const {
        return pixels_.data() + static_cast<std::ptrdiff_t>(fromTop) * width_;
    }

    // The pixel at (x, y) counted from the bottom left, as draw targets place things.
    std::uint32_t At(int x, int y) const { return Row(height_ - 1 - y)[x]; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace render
