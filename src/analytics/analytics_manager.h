#pragma once
// The app's analytics vocabulary: the events the story side and the ad service send to the
// analytics service, the ad-revenue events and the attribution events.

#include <string>

#include "platform/engine.h"

struct AnalyticsEvent {
    static constexpr const char* MODE_ALPHABET = "mode_alphabet";
    static constexpr const char* MODE_DRAW = "mode_draw";
};

// The in-app events of the attribution service (sent with no values).
struct AttributionEvent {
    static constexpr const char* INTERS_LOGICGAME = "af_inters_logicgame";
    static constexpr const char* INTERS_SUCCESSFULLYLOADED = "af_inters_successfullyloaded";
    static constexpr const char* INTERS_DISPLAYED = "af_inters_displayed";
    static constexpr const char* REWARDED_LOGICGAME = "af_rewarded_logicgame";
    static constexpr const char* REWARDED_SUCCESSFULLYLOADED = "af_rewarded_successfullyloaded";
    static constexpr const char* REWARDED_DISPLAYED = "af_rewarded_displayed";
};

class AnalyticsManager : public engine::Component {
public:
    // The live instance; the first one created claims it, later ones remove themselves.
    static inline engine::Ref<AnalyticsManager> instance;

    void Awake() override;
    void OnDestroy() override;

    // "inter_ad", "reward_ad" or "banner_ad" with "placement" then "error".
    void LogAdsEvent(const std::string& eventName, const std::string& placement, const std::string& error);
    // "select_mode" with "mode_name".
    void LogModeSelectedEvent(const std::string& modeName);
    // "replay" with "char".
    void LogReplayChar(const std::string& charName);

    // A revenue report of the mediation SDK: "ad_impression" then "ad_impression_abi", both with
    // "ad_platform" = "AppLovin", "ad_source", "ad_unit_name", "ad_format", "value" (a number,
    // US dollars), "currency" = "USD". Needs no live instance.
    static void LogAdRevenue(const std::string& networkName, const std::string& adUnitIdentifier,
                             const std::string& adFormat, double revenue);
    // An attribution event (one of AttributionEvent) with no values. Needs no live instance.
    // Nothing is sent while the setting attribution.enabled is false.
    static void SendAttributionEvent(const std::string& eventName);
};
