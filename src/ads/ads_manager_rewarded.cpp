// AdsManager: rewarded ads.

#include "ads/ads_manager.h"
#include "ads/app_open_ad_manager.h"
#include "analytics/analytics_manager.h"
#include "platform/services.h"

// Sets up the eight event handlers first and asks for the first load only if SubscribeAdKind
// reports success; when it does not, no load is scheduled here. The load goes through a delayed
// call by name, as do the reloads the handlers below schedule.
void AdsManager::InitializeRewardedAds() {
    using E = platform::RewardedAdEvents;
    if (!SubscribeAdKind(rewardedSubscriptions_, &platform::MediationSdk::rewardedEvents,
                         AdHandler{&E::loaded, &AdsManager::OnRewardedAdLoadedEvent},
                         AdHandler{&E::loadFailed, &AdsManager::OnRewardedAdLoadFailedEvent},
                         AdHandler{&E::displayed, &AdsManager::OnRewardedAdDisplayedEvent},
                         AdHandler{&E::displayFailed, &AdsManager::OnRewardedAdDisplayFailedEvent},
                         AdHandler{&E::clicked, &AdsManager::OnRewardedAdClickedEvent},
                         AdHandler{&E::hidden, &AdsManager::OnRewardedAdHiddenEvent},
                         AdHandler{&E::revenuePaid, &AdsManager::OnRewardedAdRevenuePaidEvent},
                         AdHandler{&E::receivedReward, &AdsManager::OnRewardedAdReceivedRewardEvent}))
        return;
    Invoke("LoadRewardedAd", 0.3f);
}

// Does nothing while an ad is already ready, so the overlapping delayed calls from the displayed,
// display-failed and hidden events cost no extra load once one of them has succeeded. It also
// gives up silently if the SDK is not initialized yet.
void AdsManager::LoadRewardedAd() {
    auto* sdk = Sdk();
    if (!sdk || !configured_ || !sdk->IsInitialized() || sdk->IsRewardedAdReady(RewardedAdUnitId)) return;
    sdk->LoadRewardedAd(RewardedAdUnitId);
}

// In debug the callback runs at once with no ad. Otherwise it is kept for the reward event; when
// no ad is ready it is dropped without being run, and the player only sees a message, so callers
// must not rely on it for cleanup.
void AdsManager::ShowRewardVideo(std::function<void()> actionDone, std::string position) {
    if (isDebug) {
        RunCallback(actionDone);
        return;
    }
    // Kept in a member because the reward event does not say where in the app the ad was asked
    // for.
    rewardAdsPosition = std::move(position);
    AnalyticsManager::SendAttributionEvent(AttributionEvent::REWARDED_LOGICGAME);
    auto* sdk = Sdk();
    if (sdk && configured_ && sdk->IsRewardedAdReady(RewardedAdUnitId)) {
        // Must be set before the ad is shown: the app-open manager checks it on every return to
        // the app and would otherwise put its own ad on top of the return from this one.
        AppOpenAdManager::ResumeFromAds = true;
        AnalyticsManager::SendAttributionEvent(AttributionEvent::REWARDED_SUCCESSFULLYLOADED);
        actionRewarded = std::move(actionDone);
        isAdsShowing = true;
        sdk->ShowRewardedAd(RewardedAdUnitId);
        return;
    }
    ShowMessage("Ads not ready yet!");
    if (CheckInternet()) {
        LogAdEvent("reward_ad", "RewardedVideoAdNotReady_InternetReady", "");
    } else {
        ShowMessage("No internet connection!");
        LogAdEvent("reward_ad", "RewardedVideoAdNotReady_InternetNotReady", "");
    }
}

engine::Routine AdsManager::WaitRewarded() {
    co_await waitRewarded;
    RunPendingReward();
}

void AdsManager::OnRewardedAdLoadedEvent(std::string, platform::AdInfo) {
    rewardedRetryAttempt = 0;
    LogAdEvent("reward_ad", "RewardedVideoAdLoadSuccessEvent", "");
}

// The count goes up before the delay is worked out, so the first failure passes 1 to BackoffDelay
// and the third in a row passes 3; a successful load sets it back to 0.
void AdsManager::OnRewardedAdLoadFailedEvent(std::string, platform::ErrorInfo) {
    ++rewardedRetryAttempt;
    Invoke("LoadRewardedAd", BackoffDelay(rewardedRetryAttempt));
    LogAdEvent("reward_ad", "RewardedVideoAdLoadFailedEvent", "");
}

void AdsManager::OnRewardedAdDisplayedEvent(std::string, platform::AdInfo) {
    AnalyticsManager::SendAttributionEvent(AttributionEvent::REWARDED_DISPLAYED);
    Invoke("LoadRewardedAd", 0.5f);
    LogAdEvent("reward_ad", "RewardedVideoAdDisplayedEvent", "");
}

void AdsManager::OnRewardedAdDisplayFailedEvent(std::string, platform::ErrorInfo, platform::AdInfo) {
    Invoke("LoadRewardedAd", 0.5f);
    LogAdEvent("reward_ad", "RewardedVideoAdShowFailedEvent", "");
}

void AdsManager::OnRewardedAdClickedEvent(std::string, platform::AdInfo) {
    engine::Debug::Log("Rewarded ad clicked");
}

// Returns to the app may bring an app-open ad again from here on.
void AdsManager::OnRewardedAdHiddenEvent(std::string, platform::AdInfo) {
    Invoke("LoadRewardedAd", 0.5f);
    AppOpenAdManager::ResumeFromAds = false;
    LogAdEvent("reward_ad", "RewardedVideoAdDismissedEvent", "");
}

void AdsManager::OnRewardedAdRevenuePaidEvent(std::string, platform::AdInfo adInfo) {
    AnalyticsManager::LogAdRevenue(adInfo.networkName, adInfo.adUnitIdentifier, adInfo.adFormat,
                                   adInfo.revenue);
}

void AdsManager::OnRewardedAdReceivedRewardEvent(std::string, platform::Reward, platform::AdInfo) {
    // The reward is not given inside the SDK's event: the routine first waits on waitRewarded and
    // then runs the stored callback. Without a callback no routine is started, but the pause and
    // both log events still happen.
    if (actionRewarded) StartCoroutine(WaitRewarded());
    StartPause();
    LogAdEvent("reward_ad", "RewardedVideoAdRewardedEvent", "");
    // Adds the place to the event name, so a position of "shop" is logged as
    // RewardedVideoAdRewardedEvent_shop beside the plain event.
    LogAdEvent("reward_ad", "RewardedVideoAdRewardedEvent_" + rewardAdsPosition, "");
}
