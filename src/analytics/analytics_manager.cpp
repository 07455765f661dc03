/*
 * Sends the app's events to two separate services: analytics events go through Send, attribution
 * events through SendAttributionEvent, which a setting can switch off. Both look up their SDK at
 * each call and turn a missing SDK or a thrown standard exception into a log line, so gameplay and
 * ad code can report without handling errors. Nothing is queued or retried.
 */
#include "analytics/analytics_manager.h"

#include <exception>
#include <vector>

#include "frame/singleton/service_instance.h"
#include "frame/utility/setting_switch.h"
#include "platform/analytics.h"
#include "platform/attribution.h"
#include "platform/services.h"

namespace {
// Off in a build for children, which tracks nothing across apps.
constexpr const char* kAttributionEnabled = "attribution.enabled";

using Parameters = std::vector<platform::AnalyticsParameter>;

// A failed send is logged and the event is lost; callers never see the failure.
void Send(const std::string& eventName, const Parameters& parameters) {
    // The lookup is inside the try as well, so an exception from either the lookup or the send
    // ends in the log.
    try {
        auto* sdk = platform::Services::Get<platform::AnalyticsSdk>();
        if (!sdk) {
            engine::Debug::LogError("Analytics: no analytics SDK; event " + eventName + " lost");
            return;
        }
        sdk->LogEvent(eventName, parameters);
    } catch (const std::exception& e) {
        engine::Debug::LogError("Analytics: event " + eventName + " failed: " + e.what());
    }
}
}  // namespace

void AnalyticsManager::Awake() {
    // Only the component that claims the instance declares the switch; the sending methods
    // themselves do not use `instance`.
    if (!ClaimServiceInstance(instance, this)) return;
    DeclareSwitch(kAttributionEnabled);
}

void AnalyticsManager::OnDestroy() {
    // A duplicate being destroyed must leave the live instance registered.
    if (instance == this) instance = nullptr;
}

// Both parameters are always sent, so an event without an error carries an empty "error" value.
void AnalyticsManager::LogAdsEvent(const std::string& eventName, const std::string& placement,
                                   const std::string& error) {
    Send(eventName, {{"placement", placement}, {"error", error}});
}

void AnalyticsManager::LogModeSelectedEvent(const std::string& modeName) {
    Send("select_mode", {{"mode_name", modeName}});
}

void AnalyticsManager::LogReplayChar(const std::string& charName) { Send("replay", {{"char", charName}}); }

// The same parameters go out under two event names, so one paid ad gives two events; adding up
// revenue over both names would count 0.02 as 0.04. Platform and currency are fixed, so `revenue`
// has to be in US dollars.
void AnalyticsManager::LogAdRevenue(const std::string& networkName, const std::string& adUnitIdentifier,
                                    const std::string& adFormat, double revenue) {
    const Parameters parameters{
        {"ad_platform", std::string("AppLovin")},
        {"ad_source", networkName},
        {"ad_unit_name", adUnitIdentifier},
        {"ad_format", adFormat},
        {"value", revenue},
        {"currency", std::string("USD")},
    };
    Send("ad_impression", parameters);
    Send("ad_impression_abi", parameters);
}

void AnalyticsManager::SendAttributionEvent(const std::string& eventName) {
    // Checked before the SDK is looked up, so a build with attribution switched off neither
    // touches that SDK nor logs an error for its absence.
    if (!SettingSwitch(kAttributionEnabled)) return;
    try {
        auto* sdk = platform::Services::Get<platform::AttributionSdk>();
        if (!sdk) {
            engine::Debug::LogError("Attribution: no attribution SDK; event " + eventName + " lost");
            return;
        }
        sdk->SendEvent(eventName, {});
    } catch (const std::exception& e) {
        engine::Debug::LogError("Attribution: event " + eventName + " failed: " + e.what());
    }
}

namespace {
const engine::StaticReset analyticsManagerStatics = engine::ResetToInitial(AnalyticsManager::instance);
}  // namespace
