/*
 * Loads one app-open ad at a time, shows it on request or on a return to the app, and makes sure
 * whoever asked for it gets to go on. LoadAd fills `ad`, ShowAdIfAvailable stores the caller's
 * continuation in the static actionFullAds, and the ad's events or the watchdog in Update release
 * it through RunPending. Loads and shows are counted, and handlers bound to an older count are
 * ignored. Dropping the shown ad comes before the next load, since LoadAd refuses while one is
 * held.
 */
#include "ads/app_open_ad_manager.h"

#include "ads/ad_build_values.h"
#include "ads/generation_guard.h"
#include "analytics/remote_config_control.h"
#include "frame/singleton/service_instance.h"
#include "platform/services.h"

namespace {
double Now() { return engine::Time::realtimeSinceStartup(); }
}  // namespace

// A component that fails to claim the instance stops here, so it has no relay, no unit identifier
// and no ad.
void AppOpenAdManager::Awake() {
    if (!ClaimServiceInstance(instance, this)) return;
    relay_ = MainThreadRelay<AppOpenAdManager>(this);
    AdWatchdog::DeclareSettings();
    DeclareAdSwitches();
    // Static callback, so it looks the component up through `instance` on each call instead of
    // capturing `this`, which could be gone by then.
    RemoteConfigControl::onAppOpenTiming = [](double step, double pause, double flag) {
        if (instance) instance->UpdateRemoteConfigs(step, pause, flag);
    };
    // Without a valid unit the identifier stays empty, and LoadAd returns early on that every
    // time.
    if (const auto unit = AdBuildValues::NetworkUnit(AdBuildValues::kAppOpenUnit)) {
        AppOpenAdUnitId = *unit;
    } else {
        engine::Debug::LogError("AppOpenAdManager: app-open ads stay off until their setting is fixed");
    }
    LoadAd();
}

void AppOpenAdManager::OnDestroy() {
    waitShield_.Destroy();
    // The statics belong to the component that claimed the instance; a duplicate being destroyed
    // must not wipe the callback and flags the live one is using.
    if (instance != this) return;
    instance = nullptr;
    actionFullAds = nullptr;
    ResumeFromAds = false;
    isStart = true;
    RemoteConfigControl::onAppOpenTiming = nullptr;
}

// Giving up has two stages. When the watchdog expires, the waiting callback runs but the ad stays
// recorded as shown; only once the watchdog no longer awaits a close is the ad forgotten and a new
// one loaded.
void AppOpenAdManager::Update() {
    const double now = Now();
    if (watchdog_.Expired(now)) {
        engine::Debug::LogWarning("App-open ad: no dismissal arrived; going on as if it was dismissed");
        // Whoever waits goes on, but the ad may still be up: it keeps counting as shown, so a
        // second return to the app shows nothing on top of it.
        givenUp_ = true;
        RunPending();
    }
    if (givenUp_ && !watchdog_.AwaitingClose(now)) ForgetShownAd();
}

void AppOpenAdManager::ForgetShownAd() {
    // Whatever this ad still sends belongs to an ad given up on, and its identity tells.
    ++shownAd_;
    watchdog_.ForgetOwedCloses();
    givenUp_ = false;
    ad = nullptr;
    isShowingAd = false;
    RunPending();
    LoadAd();
}

void AppOpenAdManager::OnApplicationPause(bool paused) {
    if (paused) return;
    // The watchdog hears of the resume before a new show can arm it again.
    watchdog_.OnResume(Now());
    if (ConfigResumeApp && !ResumeFromAds && !isStart) ShowAdIfAvailable([] {});
}

void AppOpenAdManager::UpdateRemoteConfigs(double aoaTimeBetweenStep, double aoaPauseTimeNeedToShowAds,
                                           double aoaTimeNeedToChangeFlag) {
    m_AoaTimeBetweenStep = aoaTimeBetweenStep;
    m_AoaPauseTimeNeedToShowAds = aoaPauseTimeNeedToShowAds;
    m_AoaTimeNeedToChangeFlag = aoaTimeNeedToChangeFlag;
}

void AppOpenAdManager::LoadAd() {
    if (ad || loading_ || AppOpenAdUnitId.empty() || !AppOpenAdsAllowed()) return;
    auto* sdk = platform::Services::Get<platform::AdNetworkSdk>();
    if (!sdk) return;
    // Set before the request, because a bound handler runs at once when the answer comes on the
    // main thread; setting it afterwards would leave it true for good and block later loads.
    loading_ = true;
    const GenerationGuard guard(relay_, &AppOpenAdManager::loadRequest_, ++loadRequest_);
    sdk->LoadAppOpenAd(AppOpenAdUnitId, platform::ScreenOrientation::Portrait, AdRequestOfThisApp(),
                       guard.Bind(&AppOpenAdManager::OnAdLoaded));
}

void AppOpenAdManager::OnAdLoaded(std::shared_ptr<platform::AppOpenAd> loaded,
                                  std::optional<platform::AdError> error) {
    loading_ = false;
    if (error || !loaded) {
        engine::Debug::Log(
            "Failed to load the ad. (reason: " + (error ? error->GetMessage() : std::string("no ad")) + ")");
        // Counts tries within a round: starting at 1, the first failure makes it 2 and retries,
        // the second makes it 3 and retries, the third makes it 4, which ends the round and resets
        // it to 1. After that, nothing here loads again until something else calls LoadAd.
        // loading_ is already cleared above, or the retry would return early.
        ++tierIndex;
        if (tierIndex <= 3) {
            LoadAd();
        } else {
            tierIndex = 1;
        }
        return;
    }
    ad = std::move(loaded);
    tierIndex = 1;
    // A new ad is only asked for once the last one has gone, so nothing can still be waiting
    // here; should it be, it runs rather than being lost.
    RunPending();
}

void AppOpenAdManager::ShowAdIfAvailable(std::function<void()> actionDone) {
    const int appOpenAds = RemoteConfigControl::instance ? RemoteConfigControl::instance->appOpenAds
                                                         : RemoteConfigControl::Defaults::appOpenAds;
    if (appOpenAds == 0 || !AppOpenAdsAllowed()) {
        RunCallback(actionDone);
        return;
    }
    // A second request while an ad is up or a callback is waiting is not queued; its callback runs
    // straight away. The check on actionFullAds also covers the time between Show and the
    // presented event, when isShowingAd is still false.
    if (ad && !isShowingAd && !givenUp_ && !actionFullAds) {
        using Self = AppOpenAdManager;
        const GenerationGuard guard(relay_, &Self::shownAd_, ++shownAd_);
        ad->onAdDidDismissFullScreenContent.Add(guard.Bind(&Self::OnAdDidDismissFullScreenContent));
        ad->onAdFailedToPresentFullScreenContent.Add(guard.Bind(&Self::OnAdFailedToPresentFullScreenContent));
        ad->onAdDidPresentFullScreenContent.Add(guard.Bind(&Self::OnAdDidPresentFullScreenContent));
        ad->onAdDidRecordImpression.Add(guard.Bind(&Self::OnAdDidRecordImpression));
        ad->onPaidEvent.Add(guard.Bind(&Self::OnPaidEvent));
        // The callback, watchdog and shield must be in place before Show, since an event raised
        // during that call on the main thread is handled immediately and may already call
        // RunPending.
        actionFullAds = std::move(actionDone);
        watchdog_.Arm(Now());
        waitShield_.Raise();
        ad->Show();
        return;
    }
    RunCallback(actionDone);
}

void AppOpenAdManager::RunPending() {
    waitShield_.Lower();
    if (!actionFullAds) return;
    // Emptied before it runs, so a callback that asks for another ad finds the slot free, and a
    // later event cannot run the same one twice.
    auto continuation = std::exchange(actionFullAds, nullptr);
    RunCallback(continuation);
}

// Often finds no callback left, because the paid event or the watchdog has already run it; the ad
// must still be dropped here so that the next one can load.
void AppOpenAdManager::OnAdDidDismissFullScreenContent() {
    watchdog_.Disarm();
    watchdog_.TakeLateClose();
    givenUp_ = false;
    ad = nullptr;
    isShowingAd = false;
    RunPending();
    LoadAd();
}

void AppOpenAdManager::OnAdFailedToPresentFullScreenContent(platform::AdError) {
    watchdog_.Disarm();
    watchdog_.TakeLateClose();
    givenUp_ = false;
    ad = nullptr;
    RunPending();
    LoadAd();
}

void AppOpenAdManager::OnAdDidPresentFullScreenContent() {
    watchdog_.Touch(Now());
    engine::Debug::Log("Displayed app open ad");
    isShowingAd = true;
}

void AppOpenAdManager::OnAdDidRecordImpression() {
    watchdog_.Touch(Now());
    engine::Debug::Log("Recorded ad impression");
}

// Releases the waiting caller while the ad may still be on screen. The ad and isShowingAd stay as
// they are until dismissal, so no second ad can be shown over it.
void AppOpenAdManager::OnPaidEvent(platform::AdValue value) {
    watchdog_.Touch(Now());
    RunPending();
    engine::Debug::Log("Received paid event. (currency: " + value.currencyCode +
                       ", value: " + std::to_string(value.value));
}

namespace {
const engine::StaticReset appOpenStatics = engine::ResetToInitial(
    AppOpenAdManager::instance, AppOpenAdManager::actionFullAds, AppOpenAdManager::ConfigResumeApp,
    AppOpenAdManager::ResumeFromAds, AppOpenAdManager::isStart);
}  // namespace
