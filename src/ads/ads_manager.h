#pragma once
// The app's ad service: starts the ad-mediation SDK, keeps an interstitial, a rewarded ad, a
// banner and a medium rectangle loaded, and offers the interstitial gate ShowAdUnit through
// which the app's navigation steps pass. Interstitials wait for the engaged-user marker
// "done_ads" and for the pause of ads_interval_android seconds after each full-screen ad.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_support.h"
#include "ads/ad_wait_shield.h"
#include "ads/main_thread_relay.h"
#include "frame/ad_gate.h"
#include "platform/engine.h"
#include "platform/mediation.h"

// Two counters kept for the screens that cap their offers; no ad rule reads them.
struct Capping {
    int selectItem = 0;
    int lightItem = 0;
};

class AdsManager : public engine::Component, public AdService {
public:
    static inline engine::Ref<AdsManager> instance;
    // The continuation of the gate call whose mediation interstitial is on screen.
    static inline std::function<void()> actionFullAds;
    // The reward callback of the rewarded ad last asked for.
    static inline std::function<void()> actionRewarded;
    static inline std::string forceAdsPosition;
    static inline std::string rewardAdsPosition;

    // Per-build unit identifiers, read from the settings at creation.
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId;
    std::string MrecAdUnitId;

    bool doneAdsInterval = true;
    engine::WaitForSecondsRealtime waitRewarded{0.2f};
    Capping capping;
    bool isDebug = false;
    bool isBannerShowing = false;
    bool isAdsShowing = false;
    int interstitialRetryAttempt = 0;
    int bannerRetryAttempt = 0;
    int mrecsRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int tracking_timeLoadAds = 0;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // The gate: runs actionDone exactly once, at once when no interstitial is shown, else when
    // the shown one has gone. hasAd runs just before a mediation interstitial is shown.
    void ShowAdUnit(std::function<void()> actionDone, std::string position, std::function<void()> hasAd = {},
                    bool ignore_ads_interval = false);
    void PassGate(std::function<void()> actionDone, const std::string& position) override {
        ShowAdUnit(std::move(actionDone), position);
    }
    void SetDone() override;
    bool IsDone() const;
    void SetAdsInterval();
    void CheckResetAdsInterval();
    void LoadInterstitial();
    void LoadFullAds() { LoadInterstitial(); }
    void TryInitAndRequestAd();
    void ReinitAdSdk();
    bool CheckInternet() const;
    void ShowMessage(const std::string& msg);
    void LogAdEvent(const std::string& evName, const std::string& placement, const std::string& error);
    void SetCanShowAOA();
    void SetOnHideMRECCanShowAOA();

    // Rewarded ads: actionDone runs at most once, about 0.2 s after the reward is granted.
    void ShowRewardVideo(std::function<void()> actionDone, std::string position = "");
    void LoadRewardedAd();

    // Banner and medium rectangle, at the bottom centre; never both at once.
    void ShowBanner();
    void HideBanner();
    void CheckBanner();
    void ShowMRECs() override;
    void HideMRECs() override;
    void InitializeMRecAds();
    void CheckMRECS();
    void ToggleBannerVisibility();
    void DelayInitBanner();
    void DelayInitMrecs();

    // Waits ads_interval_android real seconds; `pause` numbers the pause it belongs to.
    engine::Routine WaitEndAdsInterval(int pause);
    engine::Routine WaitRewarded();

    // Mediation SDK events, on the main thread.
    void OnSdkInitialized();
    void OnInterstitialLoadedEvent(std::string adUnitId, platform::AdInfo adInfo);
    void OnInterstitialLoadFailedEvent(std::string adUnitId, platform::ErrorInfo errorInfo);
    void OnInterstitialDisplayedEvent(std::string adUnitId, platform::AdInfo adInfo);
    void OnInterstitialDisplayFailedEvent(std::string adUnitId, platform::ErrorInfo errorInfo,
                                          platform::AdInfo adInfo);
    void OnInterstitialClickedEvent(std::string adUnitId, platform::AdInfo adInfo);
    void OnInterstitialHiddenEvent(std::string adUnitId, platform::AdInfo adInfo);
    void OnInterstitialRevenuePaidEvent(std::string adUnitId, platform::AdInfo adInfo);

    void OnRewardedAdLoadedEvent(std::string adUnitId, platform::AdInfo adInfo);
    void OnRewardedAdLoadFailedEvent(std::string adUnitId, platform::ErrorInfo errorInfo);
    void OnRewardedAdDisplayedEvent(std::string adUnitId, platform::AdInfo adInfo);
    void OnRewardedAdDisplayFailedEvent(std::string adUnitId, platform::ErrorInfo errorInfo,
                                        platform::AdInfo adInfo);
    void OnRewardedAdClickedEvent(std::string adUnitId, platform::AdInfo adInfo);
    void OnRewardedAdHiddenEvent(std::string adUnitId, platform::AdInfo adInfo);
    void OnRewardedAdRevenuePaidEvent(std::string adUnitId, platform::AdInfo adInfo);
    void OnRewardedAdReceivedRewardEvent(std::string adUnitId, platform::Reward reward,
                                         platform::AdInfo adInfo);

    void OnBannerAdLoadedEvent(std::string adUnitId, platform::AdInfo adInfo);
    void OnBannerAdLoadFailedEvent(std::string adUnitId, platform::ErrorInfo errorInfo);
    void OnBannerAdRevenuePaidEvent(std::string adUnitId, platform::AdInfo adInfo);

    void OnMRecAdLoadedEvent(std::string adUnitId, platform::AdInfo adInfo);
    void OnMRecAdLoadFailedEvent(std::string adUnitId, platform::ErrorInfo errorInfo);
    void OnMRecAdClickedEvent(std::string adUnitId, platform::AdInfo adInfo);
    void OnMRecAdRevenuePaidEvent(std::string adUnitId, platform::AdInfo adInfo);

private:
    platform::MediationSdk* Sdk() const;
    void StartPause();
    // Runs the pending gate continuation, if any, and starts the pause after it.
    void FinishPendingInterstitial();
    void RunPendingReward();
    // True when an interstitial close event belongs to the ad the watchdog gave up on.
    bool SwallowLateClose();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    using Unsubscriber = std::function<void(platform::MediationSdk&)>;
    // Subscribes `handler` to the event list `select` picks, returning how to undo it.
    template <class Select, class Handler>
    Unsubscriber Subscribe(platform::MediationSdk& sdk, Select select, Handler handler) {
        subscribedSdk_ = &sdk;
        const int token = select(sdk).Add(std::move(handler));
        return [select, token](platform::MediationSdk& from) { select(from).Remove(token); };
    }
    void Unsubscribe(std::vector<Unsubscriber>& subscriptions);
    // One event of an ad kind's event block and the member that answers it on the main thread.
    template <class Events, class... Args>
    struct AdHandler {
        AdHandler(platform::SdkEvent<Args...> Events::*e, void (AdsManager::*h)(Args...))
            : event(e), handler(h) {}
        platform::SdkEvent<Args...> Events::*event;
        void (AdsManager::*handler)(Args...);
    };
    // Replaces the subscriptions in `into` with the handlers of the ad kind `kind`. False, and
    // nothing changed, when no SDK is installed.
    template <class Kind, class... Handlers>
    bool SubscribeAdKind(std::vector<Unsubscriber>& into, Kind platform::MediationSdk::*kind,
                         Handlers... handlers) {
        auto* sdk = Sdk();
        if (!sdk) return false;
        Unsubscribe(into);
        (into.push_back(Subscribe(
             *sdk, [ kind, event = handlers.event ](platform::MediationSdk & s) -> auto& {
                 return (s.*kind).*event;
             },
             relay_.Bind(handlers.handler))),
         ...);
        return true;
    }

    MainThreadRelay<AdsManager> relay_;
    AdWatchdog watchdog_;
    AdWaitShield waitShield_;
    bool configured_ = false;
    // The banner stays hidden while the medium rectangle is up; the two never show together.
    bool mrecShowing_ = false;
    int pauseGeneration_ = 0;
    // When the last interstitial was put up (real seconds), for the pacing a build may ask for.
    std::optional<double> lastInterstitialAt_;
    // How to undo each subscription, so set-ups that run again replace their handlers.
    platform::MediationSdk* subscribedSdk_ = nullptr;
    std::vector<Unsubscriber> initSubscriptions_, interstitialSubscriptions_, rewardedSubscriptions_,
        bannerSubscriptions_, mrecSubscriptions_;
};
