#pragma once
// The ad pacing the rest of the app reads, steered from the remote configuration and cached in
// the preferences so that the next launch starts with the last values received.

#include <functional>
#include <optional>
#include <string>

#include "platform/engine.h"
#include "platform/remote_config.h"

class RemoteConfigControl : public engine::Component {
public:
    // The live holder; a later one replaces an earlier one. Readers use it without a test, so it
    // sits on a surviving object of the start-up scene.
    static inline engine::Ref<RemoteConfigControl> instance;

    // The ad side sits above this library, so its components tell the holder how to reach them
    // when they are created (and empty these when they go). Run after each applied fetch.
    static inline std::function<void()> onCheckBanner;  // AdsManager::CheckBanner
    static inline std::function<void()> onHideBanner;   // AdsManager::HideBanner
    // AppOpenAdManager::UpdateRemoteConfigs(m_AoaTimeBetweenStep, m_AoaPauseTimeNeedToShowAds,
    // m_AoaTimeNeedToChangeFlag)
    static inline std::function<void(double, double, double)> onAppOpenTiming;

    // Run after every fetch completion, whatever its outcome.
    std::function<void()> OnFetchDone;
    bool isDataFetched = false;
    bool isServiceInitialized = false;

    // The remote values' defaults, defined once: the fields start with them, the cache falls back
    // to them and the service is given them.
    struct Defaults {
        static constexpr int appOpenAds = 1;
        static constexpr int time_load_startapp = 6;
        static constexpr int ads_interval_android = 25;
        static constexpr int android_banner_on = 1;
        // The app-open timing (seconds), also the app-open controller's until a fetch says more.
        static constexpr double m_AoaTimeBetweenStep = 15;
        static constexpr double m_AoaPauseTimeNeedToShowAds = 15;
        static constexpr double m_AoaTimeNeedToChangeFlag = 10;
    };

    int appOpenAds = Defaults::appOpenAds;  // 0 switches app-open ads off
    int time_load_startapp =
        Defaults::time_load_startapp;  // seconds the start-up picture stays after the menu loaded
    int ads_interval_android =
        Defaults::ads_interval_android;  // seconds after a full-screen ad before the next interstitial
    int android_banner_on = Defaults::android_banner_on;  // the banner shows unless 0

    // The app-open timing last received; handed to the app-open controller after each fetch.
    double m_AoaTimeBetweenStep = Defaults::m_AoaTimeBetweenStep;
    double m_AoaPauseTimeNeedToShowAds = Defaults::m_AoaPauseTimeNeedToShowAds;
    double m_AoaTimeNeedToChangeFlag = Defaults::m_AoaTimeNeedToChangeFlag;

    void Awake() override;
    void OnDestroy() override;

    // Loads the cache, registers it as the service's defaults and fetches.
    void InitializeConfigService();
    void FetchDataAsync();
    // Copies the service's active values into the fields and the cache, then applies the banner
    // switch.
    void RefrectProperties();

private:
    void OnFetchCompleted(platform::FetchTaskState taskState);
    // The key's active value as a number, or null (with a warning naming the key).
    std::optional<double> ReadNumber(const std::string& key) const;
    void ApplyInt(const std::string& key, int& field) const;
    void ApplyDouble(const std::string& key, double& field) const;
};
