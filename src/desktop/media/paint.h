#pragma once
// What the generated pictures are painted with, for the pack's media here and the lesson clips'
// tools: RGBA pictures, colours picked by hue, and text rendered through SDL_ttf as a glyph
// picture.

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

// RGBA pixels, rows top-down.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0..255
};

// The colour of `hue` (degrees, any value) at that saturation and value (0..1).
Rgb FromHue(double hue, double saturation, double value);

// `text` at `size` points, white with its coverage in alpha; throws std::runtime_error when the
// font cannot be opened or drawn with. Safe to call from several threads.
Picture RenderText(const std::string& fontPath, const std::string& text, int size);

}  // namespace desktop
