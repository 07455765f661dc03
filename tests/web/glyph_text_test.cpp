// Text in the browser: UTF-8 read as the desktop reads it, lines broken at spaces to fit, and
// each line aligned where the anchor says, with the DejaVu font the pack ships.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web/glyph_text.h"

namespace web {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(GlyphText, Utf8IsReadAsCodePointsAndBrokenBytesAsReplacements) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<char32_t> codes;
    };
    const Case cases[] = {
        {"ASCII", "Ab", {U'A', U'b'}},
        {"two, three and four bytes",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         {U'\u00E9', U'\u20AC', U'\U0001F600'}},
        {"a lone continuation byte",
         "a\x80"
         "b",
         {U'a', U'\uFFFD', U'b'}},
        {"a sequence cut short at the end", "a\xE2\x82", {U'a', U'\uFFFD', U'\uFFFD'}},
        {"a lead byte followed by ASCII",
         "\xC3"
         "a",
         {U'\uFFFD', U'a'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeUtf8(c.text), c.codes);
    }
}

class GlyphFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        font_ = GlyphFont::Open(kFont, error);
        ASSERT_TRUE(font_) << error;
    }
    // Leftmost and rightmost inked column of the mask's rows [top, bottom).
    static std::pair<int, int> Ink(const TextMask& mask, int top, int bottom) {
        int left = mask.width, right = -1;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < mask.width; ++x) {
                if (mask.coverage[static_cast<std::size_t>(y * mask.width + x)] > 64) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return {left, right};
    }
    std::unique_ptr<GlyphFont> font_;
};

TEST_F(GlyphFontTest, AMissingOrBrokenFileIsNoFont) {
    std::string error;
    EXPECT_FALSE(GlyphFont::Open("/nonexistent/font.ttf", error));
    EXPECT_EQ(error, "cannot read /nonexistent/font.ttf");
}

TEST_F(GlyphFontTest, OneLineIsAsWideAsItsTextAndAsTallAsTheFont) {
    const auto [narrow, height] = font_->Measure(40, "il");
    const auto [wide, sameHeight] = font_->Measure(40, "WWWW");
    EXPECT_GT(wide, 3 * narrow);
    EXPECT_EQ(height, sameHeight);
    // DejaVu Sans is about 1.16 em from ascender to descender.
    EXPECT_NEAR(height, 47, 2);
    const TextMask mask = font_->Render(40, "WWWW", 0, 0);
    EXPECT_EQ(mask.width, wide);
    EXPECT_EQ(mask.height, height);
}

TEST_F(GlyphFontTest, LinesBreakAtSpacesToFitAndAlignAsAsked) {
    const int wrap = font_->Measure(40, "Letter").first + 10;
    const int oneLine = font_->Measure(40, "A").second;
    for (int column : {0, 1, 2}) {
        SCOPED_TRACE(column);
        const TextMask mask = font_->Render(40, "Letter A", wrap, column);
        EXPECT_EQ(mask.width, wrap);
        EXPECT_GT(mask.height, oneLine + oneLine / 2);  // two lines
        // The second line's "A" sits left, in the middle, or right.
        const auto [left, right] = Ink(mask, mask.height - oneLine, mask.height);
        const int middle = (left + right) / 2;
        const int half = (right - left) / 2;
        const int expected[] = {half, wrap / 2, wrap - 1 - half};
        EXPECT_NEAR(middle, expected[column], 4);
    }
    // A word wider than the line stays whole; newlines break without a width.
    EXPECT_EQ(font_->Render(40, "Letter", 10, 0).height, oneLine);
    EXPECT_GT(font_->Render(40, "a\nb", 0, 0).height, oneLine + oneLine / 2);
}

}  // namespace
}  // namespace web
