// AdsManager: the banner and the medium rectangle, both at the bottom centre.

#include "ads/ads_manager.h"
#include "ads/app_open_ad_manager.h"
#include "analytics/analytics_manager.h"
#include "analytics/remote_config_control.h"
#include "platform/services.h"

namespace {
// Without a remote configuration the banner is on; with one, only the value 0 turns it off.
bool BannerSwitchedOn() {
    return !RemoteConfigControl::instance || RemoteConfigControl::instance->android_banner_on != 0;
}
}  // namespace

void AdsManager::InitializeBannerAds() {
    // Debug mode leaves before subscribing, so no banner is created and no handler is attached.
    if (isDebug) return;
    using E = platform::AdViewEvents;
    if (!SubscribeAdKind(bannerSubscriptions_, &platform::MediationSdk::bannerEvents,
                         AdHandler{&E::loaded, &AdsManager::OnBannerAdLoadedEvent},
                         AdHandler{&E::loadFailed, &AdsManager::OnBannerAdLoadFailedEvent},
                         AdHandler{&E::revenuePaid, &AdsManager::OnBannerAdRevenuePaidEvent}))
        return;
    Invoke("DelayInitBanner", 0.5f);
}

// Runs for the first set-up and again after each failed load. The banner is created before its
// options are set, and shown last so that it appears with them applied.
void AdsManager::DelayInitBanner() {
    auto* sdk = Sdk();
    if (!sdk || !configured_) return;
    sdk->CreateBanner(BannerAdUnitId, platform::AdViewPosition::BottomCenter);
    sdk->SetBannerExtraParameter(BannerAdUnitId, "adaptive_banner", "false");
    sdk->SetBannerWidth(BannerAdUnitId, 320);
    sdk->SetBannerBackgroundColor(BannerAdUnitId, engine::Color(0, 0, 0, 1));
    ShowBanner();
}

void AdsManager::ShowBanner() {
    // A banner (re-)created while the medium rectangle is up waits for it to hide.
    if (mrecShowing_) return;
    auto* sdk = Sdk();
    if (sdk && BannerSwitchedOn()) sdk->ShowBanner(BannerAdUnitId);
}

void AdsManager::HideBanner() {
    if (auto* sdk = Sdk()) sdk->HideBanner(BannerAdUnitId);
}

void AdsManager::CheckBanner() {
    // Needed although InitializeBannerAds replaces handlers itself: in debug mode that method
    // returns early, and the old handlers would stay attached.
    Unsubscribe(bannerSubscriptions_);
    InitializeBannerAds();
}

void AdsManager::ToggleBannerVisibility() {
    if (auto* sdk = Sdk()) {
        // The flag starts false, so the first call shows the banner and the second hides it.
        if (isBannerShowing)
            sdk->HideBanner(BannerAdUnitId);
        else
            sdk->ShowBanner(BannerAdUnitId);
    }
    isBannerShowing = !isBannerShowing;
}

void AdsManager::OnBannerAdLoadedEvent(std::string adUnitId, platform::AdInfo) {
    bannerRetryAttempt = 0;
    engine::Debug::Log("Banner Loaded:" + adUnitId);
    LogAdEvent("banner_ad", "banner_loaded", "");
}

void AdsManager::OnBannerAdLoadFailedEvent(std::string, platform::ErrorInfo errorInfo) {
    ++bannerRetryAttempt;
    // The whole creation is repeated, not just the load: a third failure in a row waits 8 seconds,
    // and a loaded banner resets the count.
    Invoke("DelayInitBanner", BackoffDelay(bannerRetryAttempt));
    LogAdEvent("banner_ad", "banner_load_fail", errorInfo.message);
}

void AdsManager::OnBannerAdRevenuePaidEvent(std::string, platform::AdInfo adInfo) {
    AnalyticsManager::LogAdRevenue(adInfo.networkName, adInfo.adUnitIdentifier, adInfo.adFormat,
                                   adInfo.revenue);
}

void AdsManager::InitializeMRecAds() {
    using E = platform::AdViewEvents;
    if (!SubscribeAdKind(mrecSubscriptions_, &platform::MediationSdk::mrecEvents,
                         AdHandler{&E::loaded, &AdsManager::OnMRecAdLoadedEvent},
                         AdHandler{&E::loadFailed, &AdsManager::OnMRecAdLoadFailedEvent},
                         AdHandler{&E::clicked, &AdsManager::OnMRecAdClickedEvent},
                         AdHandler{&E::revenuePaid, &AdsManager::OnMRecAdRevenuePaidEvent}))
        return;
    // Later than the banner's half second, so the two views are not created at the same moment.
    Invoke("DelayInitMrecs", 2.0f);
}

void AdsManager::CheckMRECS() {
    Unsubscribe(mrecSubscriptions_);
    InitializeMRecAds();
}

void AdsManager::DelayInitMrecs() {
    auto* sdk = Sdk();
    // Created but left hidden until ShowMRECs asks for it.
    if (sdk && configured_) sdk->CreateMRec(MrecAdUnitId, platform::AdViewPosition::BottomCenter);
}

void AdsManager::ShowMRECs() {
    HideBanner();
    // Set before the rectangle is shown, so a banner retry firing meanwhile stops at the check in
    // ShowBanner.
    mrecShowing_ = true;
    AppOpenAdManager::ResumeFromAds = true;
    if (auto* sdk = Sdk()) sdk->ShowMRec(MrecAdUnitId);
}

void AdsManager::HideMRECs() {
    if (auto* sdk = Sdk()) sdk->HideMRec(MrecAdUnitId);
    // Must be cleared before ShowBanner, which would otherwise return early and leave the bottom
    // of the screen empty.
    mrecShowing_ = false;
    ShowBanner();
    // ResumeFromAds stays set for two more seconds after the rectangle is hidden.
    Invoke("SetOnHideMRECCanShowAOA", 2.0f);
}

void AdsManager::OnMRecAdLoadedEvent(std::string, platform::AdInfo) { mrecsRetryAttempt = 0; }

void AdsManager::OnMRecAdLoadFailedEvent(std::string, platform::ErrorInfo) {
    ++mrecsRetryAttempt;
    // Creates the rectangle again after 2, 4, 8 seconds and so on; if it is not loaded by the time
    // ShowMRECs runs, these retries still go on.
    Invoke("DelayInitMrecs", BackoffDelay(mrecsRetryAttempt));
}

void AdsManager::OnMRecAdClickedEvent(std::string, platform::AdInfo) {}

void AdsManager::OnMRecAdRevenuePaidEvent(std::string, platform::AdInfo adInfo) {
    AnalyticsManager::LogAdRevenue(adInfo.networkName, adInfo.adUnitIdentifier, adInfo.adFormat,
                                   adInfo.revenue);
}
