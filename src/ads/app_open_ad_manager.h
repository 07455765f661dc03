#pragma once
// App-open ads of the second network: at launch when the start-up scene asks, and on every
// return to the app, unless one of the app's own ads (ResumeFromAds) or the start-up (isStart)
// says otherwise. Its events may come on another thread; their work runs on the main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/ad_support.h"
#include "ads/ad_wait_shield.h"
#include "ads/main_thread_relay.h"
#include "analytics/remote_config_control.h"
#include "platform/ad_network.h"
#include "platform/engine.h"

class AppOpenAdManager : public engine::Component {
public:
    static inline engine::Ref<AppOpenAdManager> instance;
    static inline std::function<void()> actionFullAds;
    static inline bool ConfigResumeApp = true;
    static inline bool ResumeFromAds = false;
    static inline bool isStart = true;

    // Per-build unit identifier, read from the settings at creation.
    std::string AppOpenAdUnitId;
    std::shared_ptr<platform::AppOpenAd> ad;
    bool isShowingAd = false;
    int tierIndex = 1;
    double m_AoaTimeBetweenStep = RemoteConfigControl::Defaults::m_AoaTimeBetweenStep;
    double m_AoaPauseTimeNeedToShowAds = RemoteConfigControl::Defaults::m_AoaPauseTimeNeedToShowAds;
    double m_AoaTimeNeedToChangeFlag = RemoteConfigControl::Defaults::m_AoaTimeNeedToChangeFlag;

    bool IsAdAvailable() const { return ad != nullptr; }

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // Runs actionDone exactly once: at once when nothing is shown, else at the first of the
    // shown ad's paid event, dismissal or failure to present (on the main thread).
    void ShowAdIfAvailable(std::function<void()> actionDone);
    void LoadAd();
    void UpdateRemoteConfigs(double aoaTimeBetweenStep, double aoaPauseTimeNeedToShowAds,
                             double aoaTimeNeedToChangeFlag);

private:
    // Bound to the load it answers (loadRequest_ counts the loads).
    void OnAdLoaded(std::shared_ptr<platform::AppOpenAd> loaded, std::optional<platform::AdError> error);
    // Bound to the shown ad they belong to (shownAd_ counts the shows), so late events of an ad
    // already given up on change nothing.
    void OnAdDidDismissFullScreenContent();
    void OnAdFailedToPresentFullScreenContent(platform::AdError error);
    void OnAdDidPresentFullScreenContent();
    void OnAdDidRecordImpression();
    void OnPaidEvent(platform::AdValue value);
    void RunPending();
    // Stops waiting for the shown ad: it is dropped and a new one is loaded.
    void ForgetShownAd();

    MainThreadRelay<AppOpenAdManager> relay_;
    AdWatchdog watchdog_;
    AdWaitShield waitShield_;
    // The watchdog ran the callback, but the shown ad has not been dismissed yet.
    bool givenUp_ = false;
    bool loading_ = false;
    int loadRequest_ = 0;
    int shownAd_ = 0;
};
