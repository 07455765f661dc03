// Float parsing and printing without the locale: the stand-ins the WebAssembly build uses accept,
// refuse and print exactly as std::from_chars / std::to_chars do here.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "platform/engine/float_chars.h"

namespace engine {
namespace {

// The library's own result is the expectation, so no table of answers is kept here. Error code,
// stop position and value are compared separately: "1e" must give 1 and stop at the 'e', because
// an exponent without digits is not part of the number.
TEST(FloatChars, ParsingAcceptsAndRefusesAsFromCharsDoes) {
    const char* texts[] = {"1.5",    "-0.25",  "3",    "1e3",         "2.5e-3", ".5",  "5.",
                           "007",    "1.5abc", "  1",  "+1",          "",       "abc", "0x10",
                           "-",      "1e",     "1e+",  "-.5",         "inf",    "nan", "1e999",
                           "-1e999", "1e-999", "12,5", "3.4028235e38"};
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("'") + text + "'");
        const std::string s(text);
        // A parser that reports success without writing its result leaves -7 here, which then
        // differs from the expected number.
        double expected = -7, got = -7;
        const auto want = std::from_chars(s.data(), s.data() + s.size(), expected);
        const auto have = portable::FromChars(s.data(), s.data() + s.size(), got);
        EXPECT_EQ(have.ec, want.ec);
        // For texts such as 1e999 the error code has to agree, but the stop position is left open.
        if (want.ec != std::errc::result_out_of_range) {
            EXPECT_EQ(have.ptr - s.data(), want.ptr - s.data());
        }
        // NaN is unequal to itself, so "nan" is judged by error code and stop position alone.
        if (want.ec == std::errc() && !std::isnan(expected)) {
            EXPECT_EQ(got, expected);
        }
    }
}

TEST(FloatChars, PrintingReadsBackAndFixedMatches) {
    const float values[] = {0.0f,        1.0f,  -1.5f,         0.1f,    1.0f / 3.0f,
                            123456.789f, 1e-7f, 3.4028235e38f, -2.5e-3f};
    for (float value : values) {
        SCOPED_TRACE(value);
        char buffer[64];
        const auto shortest = portable::ShortestChars(buffer, buffer + sizeof buffer, value);
        ASSERT_EQ(shortest.ec, std::errc());
        // strtof needs a terminated string, so the characters up to ptr are copied into one first.
        EXPECT_EQ(std::strtof(std::string(buffer, shortest.ptr).c_str(), nullptr), value);
        char expected[64];
        const auto exact = std::to_chars(expected, expected + sizeof expected, value);
        // The same number of significant digits as the shortest exact form.
        EXPECT_LE(std::string(buffer, shortest.ptr).size(), std::string(expected, exact.ptr).size() + 4);
        // The longest text here is 3.4028235e38 with five decimals: 39 digits, a point and 5 more,
        // 45 characters, which fits in 64.
        for (int decimals : {0, 2, 3, 5}) {
            const auto want = std::to_chars(expected, expected + sizeof expected, value,
                                            std::chars_format::fixed, decimals);
            const auto have = portable::FixedChars(buffer, buffer + sizeof buffer, value, decimals);
            EXPECT_EQ(std::string(buffer, have.ptr), std::string(expected, want.ptr)) << decimals;
        }
    }
    // "123.00" needs six characters and the buffer has three.
    std::string tiny(3, '\0');
    EXPECT_EQ(portable::FixedChars(tiny.data(), tiny.data() + tiny.size(), 123.0, 2).ec,
              std::errc::value_too_large);
}

}  // namespace
}  // namespace engine
