/*
 * Drives interstitials from SDK start-up to the caller's continuation. Awake reads the settings,
 * subscribes and starts the SDK, whose initialised event then sets up the ad kinds. ShowAdUnit
 * either runs the continuation at once, hands it to the fallback service, or parks it in
 * actionFullAds with the watchdog armed and the shield up. The hidden event, a display failure or
 * the watchdog ends that wait through FinishPendingInterstitial, which starts the pause kept in
 * doneAdsInterval. Late closes are filtered out before the two events touch any of this state.
 */
#include "ads/ads_manager.h"

#include "ads/ad_build_values.h"
#include "ads/app_open_ad_manager.h"
#include "ads/fallback_interstitial_manager.h"
#include "ads/interstitial_pacing.h"
#include "analytics/analytics_manager.h"
#include "analytics/remote_config_control.h"
#include "frame/singleton/service_instance.h"
#include "platform/device.h"
#include "platform/services.h"

using engine::Debug::Log;

namespace {
double Now() { return engine::Time::realtimeSinceStartup(); }
}  // namespace

// Looked up afresh on each call and may be null, so callers check the result before using it.
platform::MediationSdk* AdsManager::Sdk() const { return platform::Services::Get<platform::MediationSdk>(); }

void AdsManager::Awake() {
    // A second instance stops here, before it can install itself as the service or start the SDK
    // again.
    if (!ClaimServiceInstance(instance, this)) return;
    AdService::Install(this, this);
    capping = Capping{};
    waitRewarded = engine::WaitForSecondsRealtime{0.2f};
    // Must exist before the first Subscribe below, since every SDK handler is bound through it.
    relay_ = MainThreadRelay<AdsManager>(this);
    AdWatchdog::DeclareSettings();
    DeclareAdSwitches();
    interstitial_pacing::DeclareSettings();

    // Invoke finds its target by these names, so a delayed call needs its operation registered
    // here under the same spelling.
    RegisterOperation("LoadInterstitial", [this] { LoadInterstitial(); });
    RegisterOperation("LoadRewardedAd", [this] { LoadRewardedAd(); });
    RegisterOperation("DelayInitBanner", [this] { DelayInitBanner(); });
    RegisterOperation("DelayInitMrecs", [this] { DelayInitMrecs(); });
    RegisterOperation("SetCanShowAOA", [this] { SetCanShowAOA(); });
    RegisterOperation("SetOnHideMRECCanShowAOA", [this] { SetOnHideMRECCanShowAOA(); });

    // These hooks are static and hold no pointer to this object; they look the instance up when
    // they run.
    RemoteConfigControl::onCheckBanner = [] {
        if (instance) instance->CheckBanner();
    };
    RemoteConfigControl::onHideBanner = [] {
        if (instance) instance->HideBanner();
    };

    // Every value is checked, so one start-up names every bad setting.
    const auto key = AdBuildValues::SdkKey();
    const auto interstitial = AdBuildValues::MediationUnit(AdBuildValues::kInterstitialUnit);
    const auto rewarded = AdBuildValues::MediationUnit(AdBuildValues::kRewardedUnit);
    const auto banner = AdBuildValues::MediationUnit(AdBuildValues::kBannerUnit);
    const auto mrec = AdBuildValues::MediationUnit(AdBuildValues::kMrecUnit);
    // All or nothing: one bad value, even the banner's alone, keeps every mediation ad off.
    configured_ = key && interstitial && rewarded && banner && mrec;
    auto* sdk = Sdk();
    if (!configured_) {
        engine::Debug::LogError("AdsManager: the ad-mediation SDK stays off until its settings are fixed");
    } else if (!sdk) {
        engine::Debug::LogError("AdsManager: no ad-mediation SDK is installed");
    } else {
        InterstitialAdUnitId = *interstitial;
        RewardedAdUnitId = *rewarded;
        BannerAdUnitId = *banner;
        MrecAdUnitId = *mrec;
        // Subscribed before InitializeSdk, so the initialised event cannot come before its handler
        // is in place. The key and the child-directed tag also go in before the start.
        initSubscriptions_.push_back(Subscribe(
            *sdk, [](platform::MediationSdk & s) -> auto& { return s.sdkInitialized; },
            relay_.Bind(&AdsManager::OnSdkInitialized)));
        sdk->SetSdkKey(*key);
        sdk->SetChildDirected(ChildDirectedAds());
        sdk->InitializeSdk();
    }

    // A user who already has the "show_rate" marker counts as engaged, so interstitials are open
    // to them from this start on.
    if (engine::PlayerPrefs::HasKey("show_rate")) SetDone();
}

void AdsManager::OnDestroy() {
    // A duplicate that lost the claim in Awake also ends up here; without this check it would
    // clear the live instance's callbacks and hooks.
    if (instance != this) return;
    waitShield_.Destroy();
    for (auto* list : {&initSubscriptions_, &interstitialSubscriptions_, &rewardedSubscriptions_,
                       &bannerSubscriptions_, &mrecSubscriptions_}) {
        Unsubscribe(*list);
    }
    instance = nullptr;
    AdService::Uninstall(this);
    actionFullAds = nullptr;
    actionRewarded = nullptr;
    forceAdsPosition.clear();
    rewardAdsPosition.clear();
    RemoteConfigControl::onCheckBanner = nullptr;
    RemoteConfigControl::onHideBanner = nullptr;
}

void AdsManager::Update() {
    // Expired answers true once per ad, so this block runs once. It repeats the steps of the
    // hidden event without its analytics, and the real close, if it still comes, is swallowed
    // later.
    if (watchdog_.Expired(Now())) {
        engine::Debug::LogWarning("Interstitial: no close event arrived; going on as if it was hidden");
        FinishPendingInterstitial();
        RunPendingReward();
        AppOpenAdManager::ResumeFromAds = false;
        Invoke("LoadInterstitial", 0.5f);
    }
}

void AdsManager::OnApplicationPause(bool paused) {
    if (!paused) watchdog_.OnResume(Now());
}

void AdsManager::Unsubscribe(std::vector<Unsubscriber>& subscriptions) {
    auto* sdk = Sdk();
    // Tokens mean something only to the SDK object that issued them. If another one is installed
    // by now, the undo steps are dropped without being run.
    if (sdk && sdk == subscribedSdk_) {
        for (auto& undo : subscriptions) undo(*sdk);
    }
    subscriptions.clear();
}

// ---- start-up ----

void AdsManager::OnSdkInitialized() {
    Log("Mediation SDK is initialised, start loading ads");
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
    InitializeMRecAds();
}

void AdsManager::InitializeInterstitialAds() {
    using E = platform::FullscreenAdEvents;
    if (!SubscribeAdKind(interstitialSubscriptions_, &platform::MediationSdk::interstitialEvents,
                         AdHandler{&E::loaded, &AdsManager::OnInterstitialLoadedEvent},
                         AdHandler{&E::loadFailed, &AdsManager::OnInterstitialLoadFailedEvent},
                         AdHandler{&E::displayed, &AdsManager::OnInterstitialDisplayedEvent},
                         AdHandler{&E::displayFailed, &AdsManager::OnInterstitialDisplayFailedEvent},
                         AdHandler{&E::clicked, &AdsManager::OnInterstitialClickedEvent},
                         AdHandler{&E::hidden, &AdsManager::OnInterstitialHiddenEvent},
                         AdHandler{&E::revenuePaid, &AdsManager::OnInterstitialRevenuePaidEvent}))
        return;
    LoadInterstitial();
}

// Serves both as the direct request and as the target of every delayed retry, so it checks the
// SDK's state again each time.
void AdsManager::LoadInterstitial() {
    Log("Load Full Ads");
    auto* sdk = Sdk();
    if (!sdk || !configured_) return;
    if (!sdk->IsInitialized()) {
        // Shares its counter with real load failures: two calls before the SDK is ready wait 2 and
        // then 4 seconds, and a load failure after them waits 8. Only a loaded ad sets it back to
        // zero.
        ++interstitialRetryAttempt;
        Log("Load Full Ads - SDK not ready yet");
        Invoke("LoadInterstitial", BackoffDelay(interstitialRetryAttempt));
        return;
    }
    Log("Load Full Ads - SDK ready");
    if (sdk->IsInterstitialReady(InterstitialAdUnitId)) {
        Log("Load Full Ads - AdsIsReady - Not Load");
        return;
    }
    sdk->LoadInterstitial(InterstitialAdUnitId);
    // Start time in whole seconds, read by the loaded event to report how long the load took.
    tracking_timeLoadAds = static_cast<int>(engine::Time::time());
}

// The loads need not wait for the SDK to finish starting: LoadInterstitial reschedules itself
// until it is ready.
void AdsManager::TryInitAndRequestAd() {
    ReinitAdSdk();
    LoadRewardedAd();
    LoadInterstitial();
    InitializeBannerAds();
}

void AdsManager::ReinitAdSdk() {
    auto* sdk = Sdk();
    // Does nothing once the SDK is initialised, so repeated calls cannot start it twice; offline,
    // it leaves the attempt to a later call.
    if (!sdk || !configured_ || !CheckInternet() || sdk->IsInitialized()) return;
    // Read again rather than kept: the key lives only in the settings and the SDK.
    if (const auto key = AdBuildValues::SdkKey()) {
        sdk->SetSdkKey(*key);
        sdk->SetChildDirected(ChildDirectedAds());
        sdk->InitializeSdk();
    }
}

bool AdsManager::CheckInternet() const {
    auto* device = platform::Services::Get<platform::DeviceServices>();
    // With no device service the answer is offline, which also holds back ReinitAdSdk.
    return device && device->internetReachability() != platform::NetworkReachability::NotReachable;
}

void AdsManager::ShowMessage(const std::string& msg) {
    if (auto* device = platform::Services::Get<platform::DeviceServices>())
        device->ShowToast(msg);
    else
        Log(msg);
}

void AdsManager::LogAdEvent(const std::string& evName, const std::string& placement,
                            const std::string& error) {
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogAdsEvent(evName, placement, error);
}

void AdsManager::SetCanShowAOA() { AppOpenAdManager::ResumeFromAds = false; }

void AdsManager::SetOnHideMRECCanShowAOA() { AppOpenAdManager::ResumeFromAds = false; }

// ---- the gate and the pause ----

void AdsManager::SetDone() {
    // Only the key's presence counts, not its value; returning early spares a save on each later
    // call.
    if (engine::PlayerPrefs::HasKey("done_ads")) return;
    engine::PlayerPrefs::SetInt("done_ads", 1);
    engine::PlayerPrefs::Save();
}

bool AdsManager::IsDone() const { return engine::PlayerPrefs::HasKey("done_ads"); }

// The checks run from the cheapest refusal to the show itself, and every refusal runs actionDone
// before returning, so navigation never stalls for want of an ad. Any new early return must do the
// same.
void AdsManager::ShowAdUnit(std::function<void()> actionDone, std::string position,
                            std::function<void()> hasAd, bool ignore_ads_interval) {
    forceAdsPosition = std::move(position);
    if (isDebug || !IsDone()) {
        Invoke("SetCanShowAOA", 0.2f);
        Log("ShowAdUnit: no interstitial yet (debug or not engaged)");
        RunCallback(actionDone);
        return;
    }
    // HeldBack gives the reason for refusing, and an empty one lets the call go on. This check
    // comes before the pause, so ignore_ads_interval does not bypass it.
    if (const std::string reason =
            interstitial_pacing::HeldBack(forceAdsPosition, Now(), lastInterstitialAt_);
        !reason.empty()) {
        Log("ShowAdUnit: " + reason);
        RunCallback(actionDone);
        return;
    }
    if (!ignore_ads_interval && !doneAdsInterval) {
        Log("miss time");
        RunCallback(actionDone);
        return;
    }
    // The close of an interstitial given up on may still come, and it would be taken for the
    // close of the next one, whose continuation would then run while it is on screen.
    if (watchdog_.AwaitingClose(Now())) {
        Log("ShowAdUnit: the last interstitial's close is still to come; no interstitial until then");
        RunCallback(actionDone);
        return;
    }
    // Sent once the rules allow an interstitial, before it is known whether one is loaded; the
    // "successfully loaded" event follows only when it is.
    AnalyticsManager::SendAttributionEvent(AttributionEvent::INTERS_LOGICGAME);
    auto* sdk = Sdk();
    // One interstitial at a time: a second one would take the place of the first one's
    // continuation, which would then never run.
    const bool busy = actionFullAds || (FallbackInterstitialManager::actionFullAds != nullptr);
    if (sdk && configured_ && !busy && sdk->IsInterstitialReady(InterstitialAdUnitId)) {
        AppOpenAdManager::ResumeFromAds = true;
        Log("ad ready, show ad");
        AnalyticsManager::SendAttributionEvent(AttributionEvent::INTERS_SUCCESSFULLYLOADED);
        // Closes the gate as the ad goes up; it opens again only when a pause started later has
        // run out.
        doneAdsInterval = false;
        actionFullAds = std::move(actionDone);
        isAdsShowing = true;
        RunCallback(hasAd);
        // Continuation, watchdog and shield are in place before the show call, so a failure or
        // close finds them however soon it arrives.
        watchdog_.Arm(Now());
        waitShield_.Raise();
        lastInterstitialAt_ = Now();
        sdk->ShowInterstitial(InterstitialAdUnitId);
        return;
    }
    // The newcomer goes on without an ad, and the continuation already waiting stays untouched.
    if (busy) {
        Log("ShowAdUnit: an interstitial is still on screen");
        RunCallback(actionDone);
        return;
    }
    // Reached when mediation has nothing ready or is off. The fallback takes over the
    // continuation, and the time is noted so pacing counts this interstitial too.
    if (FallbackInterstitialManager::instance) {
        lastInterstitialAt_ = Now();
        FallbackInterstitialManager::instance->ShowInterstitialAd(std::move(actionDone));
        return;
    }
    engine::Debug::LogWarning("ShowAdUnit: no fallback interstitial service");
    RunCallback(actionDone);
}

void AdsManager::SetAdsInterval() { StartPause(); }

// isAdsShowing is set when a mediation interstitial goes up and cleared here, so one ad restarts
// the pause at most once through this call.
void AdsManager::CheckResetAdsInterval() {
    if (!isAdsShowing) return;
    Log("Reset AdsShowing");
    isAdsShowing = false;
    StartPause();
}

void AdsManager::StartPause() {
    doneAdsInterval = false;
    // With a 30-second pause started at 0 and another at 20, the first wakes at 30, finds
    // generation 2 and does nothing; the second opens the gate at 50.
    StartCoroutine(WaitEndAdsInterval(++pauseGeneration_));
}

engine::Routine AdsManager::WaitEndAdsInterval(int pause) {
    // Read when each pause begins, so a changed remote value applies from the next pause, not to
    // one already running.
    int seconds = RemoteConfigControl::instance ? RemoteConfigControl::instance->ads_interval_android
                                                : RemoteConfigControl::Defaults::ads_interval_android;
    if (seconds < 0) {
        engine::Debug::LogError("AdsManager: ads_interval_android is negative; no pause between ads");
        seconds = 0;
    }
    co_await engine::WaitForSecondsRealtime{static_cast<float>(seconds)};
    // Only the latest pause ends the wait: an older one ending first would cut short the pause
    // after a later ad or reward, and one such overlap would then repeat after every ad.
    if (pause == pauseGeneration_) doneAdsInterval = true;
}

void AdsManager::FinishPendingInterstitial() {
    // Done even when nothing is pending, so no ending leaves the watchdog armed or the screen
    // blocked.
    watchdog_.Disarm();
    waitShield_.Lower();
    if (!actionFullAds) return;
    // Taken before it runs, so nothing it starts can find it pending.
    auto continuation = std::exchange(actionFullAds, nullptr);
    RunCallback(continuation);
    // Started after the continuation, so the pause is counted from the moment the app moves on
    // rather than from when the ad went up.
    StartPause();
}

// Must be asked before an ending event does anything else, because a true answer uses up one owed
// close.
bool AdsManager::SwallowLateClose() {
    if (!watchdog_.TakeLateClose()) return false;
    // Everything it would do was done when the watchdog gave up on the ad.
    Log("Interstitial: the close of an ad already given up on came; nothing more to do");
    return true;
}

void AdsManager::RunPendingReward() {
    if (!actionRewarded) return;
    // Emptied before the call, so a reward runs once even if the callback leads back here.
    auto reward = std::exchange(actionRewarded, nullptr);
    RunCallback(reward);
}

// ---- interstitial events ----

void AdsManager::OnInterstitialLoadedEvent(std::string, platform::AdInfo) {
    interstitialRetryAttempt = 0;
    LogAdEvent("inter_ad", "InterstitialAdLoadedEvent", "");
    // Both ends are cut to whole seconds, so the result can be off by almost one: a load from 12.9
    // to 14.1 is reported as 2.
    const int took = static_cast<int>(engine::Time::time()) - tracking_timeLoadAds;
    LogAdEvent("inter_ad", "InterstitialAdLoadedEvent_TimeLoad_" + std::to_string(took), "");
}

void AdsManager::OnInterstitialLoadFailedEvent(std::string, platform::ErrorInfo) {
    // Counted before the delay is worked out, so the first failure waits 2 seconds and the sixth
    // and later ones 64.
    ++interstitialRetryAttempt;
    Invoke("LoadInterstitial", BackoffDelay(interstitialRetryAttempt));
    LogAdEvent("inter_ad", "InterstitialAdLoadFailedEvent", "");
}

void AdsManager::OnInterstitialDisplayedEvent(std::string, platform::AdInfo) {
    // Restarts the maximum time on screen: with the default 90 seconds, an event 60 seconds in
    // moves the limit to 150.
    watchdog_.Touch(Now());
    AnalyticsManager::SendAttributionEvent(AttributionEvent::INTERS_DISPLAYED);
}

void AdsManager::OnInterstitialDisplayFailedEvent(std::string, platform::ErrorInfo errorInfo,
                                                  platform::AdInfo) {
    // A failure settles an owed close just as a hidden event does; without this, a late one would
    // end the wait of a newer ad.
    if (SwallowLateClose()) return;
    Log("Interstitial failed to display with error code: " + errorInfo.ToString());
    FinishPendingInterstitial();
    RunPendingReward();
    Invoke("LoadInterstitial", 0.5f);
    LogAdEvent("inter_ad", "InterstitialAdShowFailedEvent", "");
}

void AdsManager::OnInterstitialClickedEvent(std::string, platform::AdInfo) {
    watchdog_.Touch(Now());
    LogAdEvent("inter_ad", "InterstitialAdClickEvent", "");
    LogAdEvent("inter_ad", "InterstitialAdClickEvent_" + forceAdsPosition, "");
}

void AdsManager::OnInterstitialHiddenEvent(std::string, platform::AdInfo) {
    if (SwallowLateClose()) return;
    // The navigation step runs before any pending reward, so the reward callback meets the screen
    // the app has moved on to.
    FinishPendingInterstitial();
    RunPendingReward();
    AppOpenAdManager::ResumeFromAds = false;
    Invoke("LoadInterstitial", 0.5f);
    LogAdEvent("inter_ad", "InterstitialAdClosedEvent", "");
    LogAdEvent("inter_ad", "InterstitialAdClosedEvent_" + forceAdsPosition, "");
}

void AdsManager::OnInterstitialRevenuePaidEvent(std::string, platform::AdInfo adInfo) {
    watchdog_.Touch(Now());
    AnalyticsManager::LogAdRevenue(adInfo.networkName, adInfo.adUnitIdentifier, adInfo.adFormat,
                                   adInfo.revenue);
}

namespace {
// Static members outlive the component. A new static holding a callback or state belongs in this
// list, or a stale value could carry over into the next run.
const engine::StaticReset adsManagerStatics =
    engine::ResetToInitial(AdsManager::instance, AdsManager::actionFullAds, AdsManager::actionRewarded,
                           AdsManager::forceAdsPosition, AdsManager::rewardAdsPosition);
}  // namespace
