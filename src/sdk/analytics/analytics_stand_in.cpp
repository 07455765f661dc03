/*
 * Reports a configured dependency status after a delay and records analytics events in a log. A
 * check fixes its status when it starts and finishes through the deferred calls; an available
 * result sets the flag that lets DefaultInstance return an app. LogEvent does not look at that
 * flag, so events are recorded before any check has finished. The settings are read on each call.
 */
#include "sdk/analytics/analytics_stand_in.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <utility>

#include "platform/console.h"
#include "sdk/common/settings_values.h"

namespace sdk {

namespace {
using platform::DependencyStatus;

// The names must be lower case, because ConfiguredStatus lowers the setting before comparing.
constexpr std::array<std::pair<const char*, DependencyStatus>, 8> kStatuses{{
    {"available", DependencyStatus::Available},
    {"disabled", DependencyStatus::UnavailableDisabled},
    {"invalid", DependencyStatus::UnavailableInvalid},
    {"missing", DependencyStatus::UnavailableMissing},
    {"permission", DependencyStatus::UnavailablePermission},
    {"updating", DependencyStatus::UnavailableUpdating},
    {"updaterequired", DependencyStatus::UnavailableUpdaterequired},
    {"other", DependencyStatus::UnavailableOther},
}};

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII text.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
}  // namespace

AnalyticsStandIn::AnalyticsStandIn() : log_("analytics", "analytics.jsonl") { DeclareSettings(); }

void AnalyticsStandIn::DeclareSettings() {
    DeclareSetting("analytics.dependency");
    DeclareSetting("analytics.dependency_latency");
    DeclareSetting("analytics.dependency_start_error");
    DeclareSetting("analytics.fail");
}

DependencyStatus AnalyticsStandIn::ConfiguredStatus() const {
    const std::string wanted = Lower(TextSetting("analytics.dependency"));
    for (const auto& [name, status] : kStatuses) {
        // Matches the short name or the status's own ToString text, both regardless of case:
        // "UpdateRequired" lowers to "updaterequired" and finds the seventh entry.
        if (wanted == name || wanted == Lower(platform::ToString(status))) return status;
    }
    // An unknown value is logged and counts as other, so a mistyped setting never makes the SDK
    // available.
    engine::Debug::LogError("setting analytics.dependency: '" + wanted +
                            "' is not one of available, disabled, invalid, missing, permission, updating, "
                            "updaterequired, other; reporting other");
    return DependencyStatus::UnavailableOther;
}

void AnalyticsStandIn::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
    if (BoolSetting("analytics.dependency_start_error")) {
        // Thrown before the counter moves, so a check that could not start is not counted and its
        // onDone is not called.
        throw std::runtime_error("analytics: the dependency check could not be started");
    }
    ++checksStarted_;
    // Read now and not at completion: changing the setting during the latency affects only the
    // next check.
    const DependencyStatus status = ConfiguredStatus();
    // The lambda may hold a plain this because this object owns later_ and the frame loop's pump
    // watches it only weakly, so calls still queued go away with this object.
    later_->After(NumberSetting("analytics.dependency_latency"), [this, status, onDone = std::move(onDone)] {
        // Set before onDone, so the handler can already use DefaultInstance. Nothing clears it, so
        // a later check with another status leaves the app available.
        if (status == DependencyStatus::Available) available_ = true;
        if (onDone) onDone(status);
    });
}

const platform::AnalyticsApp* AnalyticsStandIn::DefaultInstance() {
    if (!available_) return nullptr;
    // Created once and then kept, so the returned pointer stays valid as long as this object does.
    if (!app_) app_ = platform::AnalyticsApp{"[DEFAULT]"};
    return &*app_;
}

void AnalyticsStandIn::LogEvent(const std::string& name,
                                const std::vector<platform::AnalyticsParameter>& parameters) {
    // A refused event throws before anything is recorded, so it leaves no trace in the log.
    if (BoolSetting("analytics.fail")) throw std::runtime_error("analytics: the event sink refused " + name);
    std::vector<std::pair<std::string, EventValue>> values;
    values.reserve(parameters.size());
    for (const auto& p : parameters) {
        if (const auto* text = std::get_if<std::string>(&p.value)) {
            values.emplace_back(p.name, *text);
        } else {
            // A value that is not text must be a double; std::get throws for another alternative,
            // so a new value type needs its own branch.
            values.emplace_back(p.name, std::get<double>(p.value));
        }
    }
    log_.Record(name, std::move(values));
}

}  // namespace sdk
