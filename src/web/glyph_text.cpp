/*
 * Turns UTF-8 text into an 8-bit coverage mask using a TrueType file held in memory. Render
 * decodes the text, breaks it into lines, sizes the mask from their widths and then adds in the
 * glyphs one by one, while Measure stops at the size of a single line. Breaking, measuring and
 * drawing all take their widths from the same advance function, so a line occupies the space that
 * was reckoned for it.
 */
#include "web/glyph_text.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
// A system header: its own warnings stay its own.
#include <stb/stb_truetype.h>

namespace web {

// info points into bytes instead of copying them, so bytes must stay unchanged for as long as info
// is used. The three metrics are in font units and need Scale to become pixels.
struct GlyphFont::Impl {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;

    // Pixels per font unit: at 2048 units per em, size 16 gives 1/128, and an ascent of 1900
    // becomes 14.84, rounded up to 15.
    float Scale(int size) const { return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(size)); }
    int Ascent(int size) const {
        return static_cast<int>(std::ceil(static_cast<float>(ascent) * Scale(size)));
    }
    // Descent is negative below the baseline, so subtracting it adds: 1900 and -480 give 2380
    // units, or 19 pixels at a scale of 1/128.
    int Height(int size) const {
        return static_cast<int>(std::ceil(static_cast<float>(ascent - descent) * Scale(size)));
    }
    int LineSkip(int size) const {
        return static_cast<int>(std::ceil(static_cast<float>(ascent - descent + lineGap) * Scale(size)));
    }
    // Pen movement from one character to the next, kerning included. A next of 0 marks the end of
    // the line, where there is no pair to kern.
    float Advance(char32_t code, char32_t next, float scale) const {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(code), &advance, &bearing);
        float width = static_cast<float>(advance) * scale;
        if (next)
            width += static_cast<float>(stbtt_GetCodepointKernAdvance(&info, static_cast<int>(code),
                                                                      static_cast<int>(next))) *
                     scale;
        return width;
    }
    float LineWidth(const std::vector<char32_t>& line, float scale) const {
        float width = 0;
        for (std::size_t i = 0; i < line.size(); ++i)
            width += Advance(line[i], i + 1 < line.size() ? line[i + 1] : 0, scale);
        return width;
    }
};

std::unique_ptr<GlyphFont> GlyphFont::Open(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return nullptr;
    }
    // The constructor is private, which rules out make_unique here.
    std::unique_ptr<GlyphFont> font(new GlyphFont());
    font->impl_ = std::make_unique<Impl>();
    Impl& impl = *font->impl_;
    impl.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(impl.bytes.data(), 0);
    if (impl.bytes.size() < 12 || offset < 0 || !stbtt_InitFont(&impl.info, impl.bytes.data(), offset)) {
        error = path + " is not a TrueType font";
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl.info, &impl.ascent, &impl.descent, &impl.lineGap);
    return font;
}

GlyphFont::~GlyphFont() = default;

// Newlines do not break the line here. The height depends on the size alone, so empty text
// measures zero wide but a full line high.
std::pair<int, int> GlyphFont::Measure(int size, std::string_view text) const {
    const float scale = impl_->Scale(size);
    const auto codes = DecodeUtf8(text);
    return {static_cast<int>(std::ceil(impl_->LineWidth(codes, scale))), impl_->Height(size)};
}

namespace {
// Lines of the text: broken at newlines, and at the last space that keeps a line within `wrap`.
template <class Width>
std::vector<std::vector<char32_t>> BreakLines(const std::vector<char32_t>& codes, int wrap, Width width) {
    // Starting with one line means empty text still yields a line, which Render's height
    // calculation relies on.
    std::vector<std::vector<char32_t>> lines(1);
    for (char32_t code : codes) {
        if (code == U'\n') {
            lines.emplace_back();
            continue;
        }
        auto& line = lines.back();
        line.push_back(code);
        if (wrap <= 0 || width(line) <= static_cast<float>(wrap)) continue;
        // Searching backwards finds the last space, and base() points just past it. When "ab cd"
        // overflows at the d, "ab" stays, "cd" moves down and the space is dropped. If the
        // overflowing character is itself the space, the next line starts empty.
        const auto space = std::find(line.rbegin(), line.rend(), U' ');
        if (space == line.rend()) continue;  // one word wider than the line stays whole
        // Copied out before push_back, which may reallocate lines and leave the reference `line`
        // dangling.
        std::vector<char32_t> rest(space.base(), line.end());
        line.erase(space.base() - 1, line.end());
        lines.push_back(std::move(rest));
    }
    return lines;
}
}  // namespace

TextMask GlyphFont::Render(int size, std::string_view text, int wrap, int column) const {
    const Impl& impl = *impl_;
    const float scale = impl.Scale(size);
    const auto lines = BreakLines(DecodeUtf8(text), wrap, [&](const std::vector<char32_t>& line) {
        return impl.LineWidth(line, scale);
    });
    std::vector<float> widths;
    float widest = 0;
    for (const auto& line : lines) {
        widths.push_back(impl.LineWidth(line, scale));
        widest = std::max(widest, widths.back());
    }
    TextMask mask;
    // Several lines under a wrap take its full width, so they align within the whole column; a
    // single line of 63.2 pixels gets a mask 64 wide whatever the wrap.
    mask.width = lines.size() > 1 && wrap > 0 ? wrap : static_cast<int>(std::ceil(widest));
    mask.width = std::max(mask.width, 1);
    // The last line needs its height but no skip after it: three lines with a skip of 20 and a
    // height of 19 make 59.
    mask.height = static_cast<int>(lines.size() - 1) * impl.LineSkip(size) + impl.Height(size);
    mask.coverage.assign(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height), 0);

    std::vector<unsigned char> glyph;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const auto& line = lines[row];
        const float free = static_cast<float>(mask.width) - widths[row];
        // Centring rounds down to a whole pixel, so 7 free pixels start the line at 3. The free
        // space is negative for a word wider than the wrap, and the part outside the mask is then
        // cut off.
        float x = column == 0 ? 0 : column == 1 ? std::floor(free / 2) : free;
        const int baseline = static_cast<int>(row) * impl.LineSkip(size) + impl.Ascent(size);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const int code = static_cast<int>(line[i]);
            // The glyph is rasterised at the pen's fraction of a pixel and placed at its whole
            // part: x = 10.25 gives a shift of 0.25 and a left edge counted from 10.
            const float shift = x - std::floor(x);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetCodepointBitmapBoxSubpixel(&impl.info, code, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
            const int w = x1 - x0, h = y1 - y0;
            // A space has an empty box, so nothing is drawn, yet the pen still advances below.
            if (w > 0 && h > 0) {
                glyph.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
                stbtt_MakeCodepointBitmapSubpixel(&impl.info, glyph.data(), w, h, w, scale, scale, shift, 0,
                                                  code);
                // The box is relative to the pen and the baseline with y pointing down, so y0 is
                // negative for parts above the baseline.
                const int left = static_cast<int>(std::floor(x)) + x0, top = baseline + y0;
                for (int gy = 0; gy < h; ++gy) {
                    const int y = top + gy;
                    if (y < 0 || y >= mask.height) continue;
                    for (int gx = 0; gx < w; ++gx) {
                        const int px = left + gx;
                        if (px < 0 || px >= mask.width) continue;
                        auto& cell =
                            mask.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.width) +
                                          static_cast<std::size_t>(px)];
                        // Neighbouring glyphs may overlap, so coverage adds up and stops at 255;
                        // 200 + 100 would otherwise wrap to 44.
                        cell = static_cast<std::uint8_t>(
                            std::min(255, cell + glyph[static_cast<std::size_t>(gy * w + gx)]));
                    }
                }
            }
            x += impl.Advance(line[i], i + 1 < line.size() ? line[i + 1] : 0, scale);
        }
    }
    return mask;
}

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> codes;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 stands for a byte that cannot
        // start one, such as a stray continuation byte.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            codes.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits: for C3 A9 the mask is 1F, leaving 3, and the loop
        // then appends 29 to make U+00E9.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool broken = false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) broken = true;
            code = (code << 6) | (next & 0x3F);
        }
        codes.push_back(broken ? U'\uFFFD' : code);
        // Moves on by a single byte after a broken sequence, so valid characters behind it
        // survive: E2 41 42 reads as U+FFFD, A, B.
        i += broken ? 1 : static_cast<std::size_t>(length);
    }
    return codes;
}

}  // namespace web
