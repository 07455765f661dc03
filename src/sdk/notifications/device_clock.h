#pragma once
// The clock the notification centre measures delivery times against: the machine's, or the
// local time set in "notifications.clock" ("2026-03-29 09:30" or with seconds), which holds
// still so runs and scripts see the same month.

#include <optional>
#include <string>

#include "platform/notifications.h"

namespace sdk {

// A local wall-clock time "YYYY-MM-DD HH:MM[:SS]" (a 'T' may separate the two); nullopt when
// the text is not one.
std::optional<platform::NotificationTime> ParseLocalTime(const std::string& text);
// "YYYY-MM-DD HH:MM:SS ZONE" in local time.
std::string FormatLocalTime(platform::NotificationTime time);

platform::NotificationTime NotificationClockNow();

}  // namespace sdk
