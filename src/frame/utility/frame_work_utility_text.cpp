/*
 * Converts dates, numbers, vectors and exceptions to display or log text, and holds one random
 * check. ToString and ToPercent work on the magnitude and add the minus sign last, so that
 * GroupDigits only sees digits. Both Log overloads end in the engine's error log under the same
 * prefix.
 */
#include "frame/utility/frame_work_utility.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/engine/float_chars.h"

using namespace engine;

// Counts seconds from the start of 1970 on the reading as it stands; no zone offset is applied,
// and a fraction of a second is cut off.
std::int64_t FrameWorkUtility::DateTimeToUnix(DateTime MyDateTime) {
    const DateTime epoch = std::chrono::local_days{std::chrono::year{1970} / 1 / 1};
    return std::chrono::duration_cast<std::chrono::seconds>(MyDateTime - epoch).count();
}

FrameWorkUtility::DateTime FrameWorkUtility::UnixTimeToDateTime(std::int64_t unixtime) {
    const auto seconds = static_cast<std::time_t>(unixtime);
    std::tm local{};
    // Breaks the time down in the device's local zone, so the result is the local clock reading.
    localtime_r(&seconds, &local);
    // tm counts years from 1900 and months from 0, hence the two offsets.
    const std::chrono::local_days day{std::chrono::year{local.tm_year + 1900} /
                                      std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)} /
                                      std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    return DateTime(day) + std::chrono::hours(local.tm_hour) + std::chrono::minutes(local.tm_min) +
           std::chrono::seconds(local.tm_sec);
}

std::chrono::days FrameWorkUtility::GetTimeSpan(DateTime to, DateTime from) {
    return std::chrono::floor<std::chrono::days>(to) - std::chrono::floor<std::chrono::days>(from);
}

namespace {
// Digits with a comma between groups of three, counted from the right.
std::string GroupDigits(const std::string& digits) {
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // With "1234567" a comma goes in where 6 and 3 digits remain, giving "1,234,567". The test
        // on i stops "123456" from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}
}  // namespace

std::string FrameWorkUtility::ToString(std::int64_t num) {
    const bool negative = num < 0;
    // Unsigned, so the most negative number has a magnitude too.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(num) : static_cast<std::uint64_t>(num);
    const std::string minus = negative ? "-" : "";
    // The largest unit is tried first: 2,999,999 gives "2M". Up to 10,000 the number is written in
    // full without a comma; above that it is cut to whole thousands, so 12,345 gives "12,000".
    if (magnitude > 999'999'999) return minus + std::to_string(magnitude / 1'000'000'000) + "B";
    if (magnitude > 999'999) return minus + std::to_string(magnitude / 1'000'000) + "M";
    if (magnitude <= 10'000) return minus + std::to_string(magnitude);
    return minus + GroupDigits(std::to_string(magnitude / 1000 * 1000));
}

std::string FrameWorkUtility::ToPercent(float num, int digit) {
    const int decimals = std::clamp(digit, 0, 15);
    const double value = static_cast<double>(num) * 100;
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
    std::string text = buffer;
    const std::size_t point = text.find('.');
    const std::string whole = GroupDigits(text.substr(0, point));
    const std::string fraction = point == std::string::npos ? "" : text.substr(point);
    // Tested on the rounded text, so -0.00001 with 2 decimals reads "0.00%" and not "-0.00%".
    const bool negative = value < 0 && text.find_first_not_of("0.,") != std::string::npos;
    return (negative ? "-" : "") + whole + fraction + "%";
}

std::string FrameWorkUtility::IntToBinaryString(int input, int stringLength) {
    auto bits = static_cast<std::uint32_t>(input);
    std::string digits;
    // Runs at least once, so 0 gives "0". The unsigned copy lets the shift end for negative input
    // too, which comes out as 32 two's complement digits.
    do {
        digits.insert(digits.begin(), (bits & 1u) ? '1' : '0');
        bits >>= 1;
    } while (bits != 0);
    // Only pads, never cuts: 5 gives "00000101" for length 8 but "101" for length 2. The signed
    // comparison makes a negative length mean no padding.
    if (static_cast<int>(digits.size()) < stringLength) {
        digits.insert(0, static_cast<std::size_t>(stringLength) - digits.size(), '0');
    }
    return digits;
}

namespace {
std::string FloatText(float value) {
    char buffer[64];
    const auto [end, error] = engine::FloatToChars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}
}  // namespace

std::string FrameWorkUtility::LogVector2(Vector2 vector2) {
    return FloatText(vector2.x) + "  " + FloatText(vector2.y);
}

void FrameWorkUtility::Log(const std::exception& excep) {
    Debug::LogError(std::string("[Exception]") + excep.what());
}

void FrameWorkUtility::Log(const std::exception_ptr& excep) {
    try {
        // Rethrowing is the way to reach the stored exception's type; a null pointer logs nothing.
        if (excep) std::rethrow_exception(excep);
    } catch (const std::exception& e) {
        Log(e);
    } catch (...) {
        Debug::LogError("[Exception]unknown exception");
    }
}

// A draw equal to the target still succeeds.
bool FrameWorkUtility::GetRating(float target) { return target >= Random::value(); }
