#pragma once
// Small line-art pictures drawn pixel by pixel for the colouring tool's tests.

#include <cstdint>
#include <vector>

#include "desktop/media/story_clip_writer.h"

namespace lineart_testing {

class Art {
public:
    // White paper, or clear paper when `clear`.
    Art(int width, int height, bool clear = false)
        : picture_{
              width, height,
              std::vector<std::uint8_t>(
                  static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, clear ? 0 : 255)} {}

    // Black ink over the pixels [x0, x1) × [y0, y1).
    Art& Ink(int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                std::uint8_t* pixel = &picture_.rgba[(static_cast<std::size_t>(y) * picture_.width + x) * 4];
                pixel[0] = pixel[1] = pixel[2] = 0;
                pixel[3] = 255;
            }
        }
        return *this;
    }
    // A frame `thickness` pixels wide whose outer edge is [x0, x1) × [y0, y1).
    Art& Frame(int x0, int y0, int x1, int y1, int thickness = 2) {
        Ink(x0, y0, x1, y0 + thickness);
        Ink(x0, y1 - thickness, x1, y1);
        Ink(x0, y0, x0 + thickness, y1);
        return Ink(x1 - thickness, y0, x1, y1);
    }
    // Paper again over [x0, x1) × [y0, y1): a break in a line.
    Art& Erase(int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                std::uint8_t* pixel = &picture_.rgba[(static_cast<std::size_t>(y) * picture_.width + x) * 4];
                pixel[0] = pixel[1] = pixel[2] = pixel[3] = 255;
            }
        }
        return *this;
    }

    const desktop::Picture& picture() const { return picture_; }

private:
    desktop::Picture picture_;
};

}  // namespace lineart_testing
