#pragma once
// The error-level lines the app logs on purpose, in normal use, each with the reason it is no
// fault. The monkey, the script driver's strict mode and the test world let these through and
// fail on any other error line. Add one only with its reason.

#include <algorithm>
#include <array>
#include <string_view>

namespace platform {

inline constexpr std::array<std::string_view, 3> kExpectedErrorLines{
    "Analytics SDK is ready to use",  // the analytics set-up reports success at the error level
    "===date: ",                      // the notification planner traces each day it plans at that level
    // The drawing screen's print button answers that printing needs the web build
    "Print feature works only in the online web application",
};

// Whether an error line is one of those above (a line that contains one).
inline bool IsExpectedErrorLine(std::string_view message) {
    return std::any_of(
        kExpectedErrorLines.begin(), kExpectedErrorLines.end(),
        [&](std::string_view expected) { return message.find(expected) != std::string_view::npos; });
}

}  // namespace platform
