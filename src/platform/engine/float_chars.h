#pragma once
// Locale-free float parsing and printing. std::from_chars / std::to_chars where the standard
// library has them for floating point; emscripten's libc++ (3.1.6) has them deleted, and there
// strtod and snprintf stand in (a WebAssembly build runs in the C locale only), checked to accept
// exactly what from_chars accepts: no leading blanks, no '+', no hexadecimal.

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <version>

namespace engine {

// The stand-ins, built everywhere so that their tests run on every machine.
namespace portable {

template <class Float>
std::from_chars_result FromChars(const char* first, const char* last, Float& value) {
    // No hexadecimal: "0x10" reads as the 0 before the x, as from_chars reads it.
    std::string text(first, last);
    text = text.substr(0, text.find_first_of("xX"));
    const bool refused = text.empty() || text.front() == '+' || text.front() == ' ' || text.front() == '\t' ||
                         text.front() == '\n' || text.front() == '\r' || text.front() == '\f' ||
                         text.front() == '\v';
    if (refused) return {first, std::errc::invalid_argument};
    char* stop = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &stop);
    if (stop == text.c_str()) return {first, std::errc::invalid_argument};
    const char* end = first + (stop - text.c_str());
    if (errno == ERANGE) return {end, std::errc::result_out_of_range};
    value = static_cast<Float>(parsed);
    return {end, std::errc()};
}

inline std::to_chars_result Written(char* first, char* last, int length) {
    if (length < 0 || length >= last - first) return {last, std::errc::value_too_large};
    return {first + length, std::errc()};
}

// The fewest significant digits that read back as the same float.
inline std::to_chars_result ShortestChars(char* first, char* last, float value) {
    int length = -1;
    for (int digits = 1; digits <= 9; ++digits) {
        length = std::snprintf(first, static_cast<std::size_t>(last - first), "%.*g", digits,
                               static_cast<double>(value));
        if (length < 0 || length >= last - first) break;
        if (std::strtof(first, nullptr) == value) break;
    }
    return Written(first, last, length);
}

// A text too long for the buffer is cut by snprintf and reported as value_too_large; GCC warns of
// the cut where it can see the buffer's size.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-truncation"
#endif
inline std::to_chars_result FixedChars(char* first, char* last, double value, int decimals) {
    return Written(first, last,
                   std::snprintf(first, static_cast<std::size_t>(last - first), "%.*f", decimals, value));
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace portable

#ifdef __cpp_lib_to_chars

template <class Float>
std::from_chars_result FloatFromChars(const char* first, const char* last, Float& value) {
    return std::from_chars(first, last, value);
}
// The shortest text that reads back as `value`.
inline std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
// `value` with `decimals` digits after the point.
inline std::to_chars_result FloatToFixedChars(char* first, char* last, double value, int decimals) {
    return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
}

#else

template <class Float>
std::from_chars_result FloatFromChars(const char* first, const char* last, Float& value) {
    return portable::FromChars(first, last, value);
}
inline std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return portable::ShortestChars(first, last, value);
}
inline std::to_chars_result FloatToFixedChars(char* first, char* last, double value, int decimals) {
    return portable::FixedChars(first, last, value, decimals);
}

#endif

}  // namespace engine
