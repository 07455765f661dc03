#pragma once
// Text as glyph coverage, from a TrueType file through stb_truetype: lines broken at spaces to fit
// a width and aligned left, centred or right, laid out as the desktop's SDL_ttf lays them out
// (size in pixels per em, lines one line-skip apart).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace web {

struct TextMask {
    std::vector<std::uint8_t> coverage;  // rows top-down
    int width = 0, height = 0;
};

class GlyphFont {
public:
    // Null, with `error` set, when the file cannot be read or is not a font.
    static std::unique_ptr<GlyphFont> Open(const std::string& path, std::string& error);
    ~GlyphFont();
    GlyphFont(const GlyphFont&) = delete;
    GlyphFont& operator=(const GlyphFont&) = delete;

    // Width and height of one line of text at `size` pixels per em.
    std::pair<int, int> Measure(int size, std::string_view text) const;
    // `wrap` 0 breaks lines only at newlines; `column` 0, 1, 2 aligns left, centre, right.
    TextMask Render(int size, std::string_view text, int wrap, int column) const;

private:
    GlyphFont() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Unicode code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace web
