#pragma once
// The second ad network's interstitial, shown by the gate when the mediation SDK has none
// ready. Its events may come on another thread; everything they do runs on the main thread.

#include <functional>
#include <memory>
#include <string>

#include "ads/ad_support.h"
#include "ads/ad_wait_shield.h"
#include "ads/main_thread_relay.h"
#include "platform/ad_network.h"
#include "platform/engine.h"

class FallbackInterstitialManager : public engine::Component {
public:
    static inline engine::Ref<FallbackInterstitialManager> instance;
    static inline std::function<void()> actionFullAds;

    // Per-build unit identifier, read from the settings at creation.
    std::string InterstitialAdUnitId;
    std::shared_ptr<platform::NetworkInterstitialAd> interstitialAd;
    int interstitialRetryAttempt = 0;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // Runs actionDone exactly once: at once when nothing is shown, else when the ad has gone.
    void ShowInterstitialAd(std::function<void()> actionDone);
    void RequestAndLoadInterstitialAd();
    void DestroyInterstitialAd();

private:
    // Bound to the interstitial object they belong to (generation_ counts the objects), so
    // events of a replaced object change nothing.
    void OnAdLoaded();
    void OnAdFailedToLoad(platform::AdError error);
    void OnAdClosed();
    void OnAdFailedToShow(platform::AdError error);
    void FinishPending();

    MainThreadRelay<FallbackInterstitialManager> relay_;
    AdWatchdog watchdog_;
    AdWaitShield waitShield_;
    int generation_ = 0;
};
