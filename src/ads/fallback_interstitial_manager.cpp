/*
 * Keeps one interstitial of the second network loaded and shows it when AdsManager's pacing
 * allows, handing control back to the caller afterwards. RequestAndLoadInterstitialAd replaces the
 * ad object and binds its events to a new generation; ShowInterstitialAd stores the continuation,
 * and FinishPending runs it on close, on a failed show or when the watchdog expires. Each of those
 * endings schedules a fresh request. Pacing is shared with AdsManager: a show uses up
 * doneAdsInterval, and finishing calls SetAdsInterval.
 */
#include "ads/fallback_interstitial_manager.h"

#include "ads/ad_build_values.h"
#include "ads/ads_manager.h"
#include "ads/app_open_ad_manager.h"
#include "ads/generation_guard.h"
#include "frame/singleton/service_instance.h"
#include "platform/services.h"

namespace {
double Now() { return engine::Time::realtimeSinceStartup(); }
}  // namespace

void FallbackInterstitialManager::Awake() {
    if (!ClaimServiceInstance(instance, this)) return;
    relay_ = MainThreadRelay<FallbackInterstitialManager>(this);
    AdWatchdog::DeclareSettings();
    DeclareAdSwitches();
    // The reloads below are delayed calls by this name, so it is registered before anything can
    // fail and schedule one.
    RegisterOperation("RequestAndLoadInterstitialAd", [this] { RequestAndLoadInterstitialAd(); });

    const auto unit = AdBuildValues::NetworkUnit(AdBuildValues::kFallbackInterstitialUnit);
    auto* sdk = platform::Services::Get<platform::AdNetworkSdk>();
    if (!unit) {
        engine::Debug::LogError(
            "FallbackInterstitialManager: the fallback interstitial stays off until its setting is fixed");
        return;
    }
    if (!sdk) {
        engine::Debug::LogError("FallbackInterstitialManager: no second ad network is installed");
        return;
    }
    // Assigned only after both checks have passed. While it is empty, RequestAndLoadInterstitialAd
    // does nothing, which keeps the whole component idle.
    InterstitialAdUnitId = *unit;
    sdk->Initialize([] {});
    RequestAndLoadInterstitialAd();
}

void FallbackInterstitialManager::OnDestroy() {
    // A duplicate never claimed the instance and so leaves the shared callback alone.
    if (instance != this) return;
    waitShield_.Destroy();
    DestroyInterstitialAd();
    instance = nullptr;
    actionFullAds = nullptr;
}

// Stands in for a close event that never came: the caller goes on, app-open ads are allowed again
// and a new ad is requested. If the close does arrive before that request, FinishPending finds no
// callback and only the reload is scheduled again.
void FallbackInterstitialManager::Update() {
    if (!watchdog_.Expired(Now())) return;
    engine::Debug::LogWarning("Fallback interstitial: no close event arrived; going on as if it was closed");
    FinishPending();
    AppOpenAdManager::ResumeFromAds = false;
    Invoke("RequestAndLoadInterstitialAd", 0.5f);
}

void FallbackInterstitialManager::OnApplicationPause(bool paused) {
    if (!paused) watchdog_.OnResume(Now());
}

void FallbackInterstitialManager::RequestAndLoadInterstitialAd() {
    auto* sdk = platform::Services::Get<platform::AdNetworkSdk>();
    if (!sdk || InterstitialAdUnitId.empty()) return;
    // The old object is released before its successor is created, so at most one is held. This
    // also drops an ad that was loaded but never shown.
    DestroyInterstitialAd();
    interstitialAd = sdk->CreateInterstitial(InterstitialAdUnitId);
    if (!interstitialAd) return;
    using Self = FallbackInterstitialManager;
    // With generation_ at 4, the new object's handlers carry 5; anything still queued from the
    // previous object carries 4 and is skipped.
    const GenerationGuard guard(relay_, &Self::generation_, ++generation_);
    // Loaded only resets a counter; it is carried to the main thread too, so the counter is
    // never written from two threads.
    interstitialAd->onAdLoaded.Add(guard.Bind(&Self::OnAdLoaded));
    // These three wait for a later frame even on the main thread, so the caller's continuation
    // never runs from inside Show or the SDK's own event call.
    interstitialAd->onAdFailedToLoad.Add(guard.BindLater(&Self::OnAdFailedToLoad));
    interstitialAd->onAdClosed.Add(guard.BindLater(&Self::OnAdClosed));
    interstitialAd->onAdFailedToShow.Add(guard.BindLater(&Self::OnAdFailedToShow));
    interstitialAd->LoadAd(AdRequestOfThisApp());
}

void FallbackInterstitialManager::DestroyInterstitialAd() {
    if (!interstitialAd) return;
    interstitialAd->Destroy();
    interstitialAd = nullptr;
}

void FallbackInterstitialManager::ShowInterstitialAd(std::function<void()> actionDone) {
    auto* ads = AdsManager::instance.get();
    // Without an AdsManager, or before its interval is over, no ad is shown and the callback runs
    // at once.
    const bool paced = ads && ads->doneAdsInterval;
    if (paced && !actionFullAds && interstitialAd && interstitialAd->IsLoaded()) {
        // Set before Show, so that returning from this ad does not bring up an app-open ad as
        // well.
        AppOpenAdManager::ResumeFromAds = true;
        ads->doneAdsInterval = false;
        actionFullAds = std::move(actionDone);
        watchdog_.Arm(Now());
        waitShield_.Raise();
        interstitialAd->Show();
        return;
    }
    RunCallback(actionDone);
}

// Safe to reach twice for one ad: the callback is taken out before it runs, and a second call
// returns before SetAdsInterval, so the interval is started once per shown ad. It is started after
// the callback, not before.
void FallbackInterstitialManager::FinishPending() {
    watchdog_.Disarm();
    waitShield_.Lower();
    if (!actionFullAds) return;
    auto continuation = std::exchange(actionFullAds, nullptr);
    RunCallback(continuation);
    if (auto* ads = AdsManager::instance.get()) ads->SetAdsInterval();
}

void FallbackInterstitialManager::OnAdLoaded() { interstitialRetryAttempt = 0; }

// The first failure in a row passes 1 to BackoffDelay, the second 2; OnAdLoaded sets the count
// back to 0.
void FallbackInterstitialManager::OnAdFailedToLoad(platform::AdError) {
    ++interstitialRetryAttempt;
    Invoke("RequestAndLoadInterstitialAd", BackoffDelay(interstitialRetryAttempt));
}

void FallbackInterstitialManager::OnAdClosed() {
    FinishPending();
    AppOpenAdManager::ResumeFromAds = false;
    Invoke("RequestAndLoadInterstitialAd", 0.5f);
}

void FallbackInterstitialManager::OnAdFailedToShow(platform::AdError) {
    FinishPending();
    Invoke("RequestAndLoadInterstitialAd", 0.5f);
}

namespace {
const engine::StaticReset fallbackStatics =
    engine::ResetToInitial(FallbackInterstitialManager::instance, FallbackInterstitialManager::actionFullAds);
}  // namespace
