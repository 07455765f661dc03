/*
 * Decides whether an interstitial may come at a given place and time, from three settings that are
 * read again on each question. HeldBack checks the place first, then the session's age, then the
 * gap since the last ad, and returns the first reason that applies. It keeps no state: the caller
 * supplies the clock and the time of the last ad.
 */
#include "ads/interstitial_pacing.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "frame/utility/setting_switch.h"
#include "platform/engine.h"
#include "platform/settings.h"

namespace interstitial_pacing {

namespace {
constexpr const char* kOnDrawing = "ads.interstitials_on_drawing";
constexpr const char* kMinMinutes = "ads.interstitial_min_minutes";
constexpr const char* kFirstMinutes = "ads.interstitial_first_minutes";

// The colouring book's gate calls that act on the picture in hand or pick the next one.
constexpr std::array<std::string_view, 7> kChildsWork{"undo_click",   "trash_click", "confirm_remove",
                                                      "back_album",   "draw_click",  "draw_select",
                                                      "drawing_click"};

// Declares the setting on first use, so it can be read even before DeclareSettings has run. A
// missing, negative or non-numeric value is logged and counts as 0, which lifts the limit.
double Minutes(const char* key) {
    if (!engine::Settings::IsDeclared(key)) engine::Settings::DeclareListed(key);
    const auto minutes = engine::Settings::GetNumber(key);
    if (minutes && *minutes >= 0) return *minutes;
    engine::Debug::LogError(std::string("setting ") + key + ": '" + engine::Settings::GetString(key) +
                            "' is not a number of minutes of 0 or more; using 0");
    return 0;
}
}  // namespace

void DeclareSettings() {
    DeclareSwitch(kOnDrawing);
    // The result is ignored; the call declares the setting and reports a bad value at startup.
    Minutes(kMinMinutes);
    Minutes(kFirstMinutes);
}

// Exact, case-sensitive match; a place not in the list counts as outside the child's work.
bool OnChildsOwnWork(const std::string& position) {
    return std::find(kChildsWork.begin(), kChildsWork.end(), position) != kChildsWork.end();
}

std::string HeldBack(const std::string& position, double now, std::optional<double> lastShown) {
    if (OnChildsOwnWork(position) && !SettingSwitch(kOnDrawing))
        return "no interstitial on the child's own drawing";
    if (now < Minutes(kFirstMinutes) * 60) return "no interstitial in the session's first minutes";
    // With a minimum of 2 minutes, a gap of 119 seconds is held back and one of 120 passes. Before
    // the first ad lastShown is empty and this limit does not apply.
    if (lastShown && now - *lastShown < Minutes(kMinMinutes) * 60)
        return "no interstitial so soon after the last one";
    return {};
}

}  // namespace interstitial_pacing
