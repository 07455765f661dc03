/*
 * Converts between local wall-clock text and time points, and supplies the current time for
 * notifications. NotificationClockNow reads its setting at each call and falls back to the machine
 * clock when the setting is empty or ParseLocalTime rejects it.
 */
#include "sdk/notifications/device_clock.h"

#include <cstdio>
#include <ctime>

#include "platform/console.h"
#include "platform/settings.h"

namespace sdk {

std::optional<platform::NotificationTime> ParseLocalTime(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char separator = 0;
    int consumed = 0;
    // %n stores how far the text was read and is not counted as a field. "2026-03-29 09:30" gives
    // 6 fields and 16 characters; with ":05" it gives 7 and 19. Trailing text, as in "09:30x",
    // leaves the count short of the length and is rejected.
    const int fields = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d%n:%2d%n", &year, &month, &day,
                                   &separator, &hour, &minute, &consumed, &second, &consumed);
    if (fields < 6 || static_cast<std::size_t>(consumed) != text.size()) return std::nullopt;
    if (separator != ' ' && separator != 'T') return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    if (hour < 0 || minute < 0 || second < 0) return std::nullopt;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // Lets mktime work out whether daylight saving applies on that date; a fixed 0 would shift
    // summer times by an hour.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    // mktime rolls 31 April over to 1 May; such a date was not a real one.
    if (seconds == -1 || local.tm_mday != day) return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}

std::string FormatLocalTime(platform::NotificationTime time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %Z", &local);
    return text;
}

platform::NotificationTime NotificationClockNow() {
    const std::string set = engine::Settings::GetString("notifications.clock", "");
    if (set.empty()) return std::chrono::system_clock::now();
    if (const auto parsed = ParseLocalTime(set)) return *parsed;
    engine::Debug::LogError("setting notifications.clock: '" + set +
                            "' is not a local time like 2026-03-29 09:30; using the machine clock");
    return std::chrono::system_clock::now();
}

}  // namespace sdk
