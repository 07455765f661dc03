// The local ad network's full-screen ads: the mediation SDK's interstitials and rewarded ads,
// the second network's interstitials and app-open ads.

#include "sdk/ads/local_ad_network.h"

#include "sdk/ads/local_ad_network_record.h"

namespace sdk {

// Interstitials and rewarded ads behave alike; only the kind they are reported as differs.
void LocalAdNetwork::LoadFullScreen(AdKind kind, const std::string& adUnitId) {
    // A load is dropped without a record when initialization has not happened, or when the unit
    // already has an ad loading or ready (2 | 4 = 6). A showing ad (8) is outside that mask, so
    // the next one can load while it is up.
    if (!initialized_ || Find(adUnitId, kLoading | kReady)) return;
    StartLoad(NewRecord(kind, adUnitId));
}

void LocalAdNetwork::ShowFullScreen(AdKind kind, const std::string& adUnitId) {
    auto record = Find(adUnitId, kReady);
    if (!record) {
        // With nothing ready, a temporary record stands for the failed show, so ShowFailed has a
        // unit and kind to report. It goes through After with a delay of 0 instead of being called
        // inside the app's own show call, and the lambda's copy keeps the record alive until then.
        record = NewRecord(kind, adUnitId);
        record->state = kShowing;
        After(0, [this, record] { ShowFailed(record, "no ad ready"); });
        return;
    }
    Show(record);
}

void LocalAdNetwork::LoadInterstitial(const std::string& adUnitId) {
    LoadFullScreen(AdKind::Interstitial, adUnitId);
}

bool LocalAdNetwork::IsInterstitialReady(const std::string& adUnitId) const {
    // Find gets the unit and the state but no kind, so interstitials and rewarded ads are told
    // apart here by their unit ids alone.
    return Find(adUnitId, kReady) != nullptr;
}

void LocalAdNetwork::ShowInterstitial(const std::string& adUnitId) {
    ShowFullScreen(AdKind::Interstitial, adUnitId);
}

void LocalAdNetwork::LoadRewardedAd(const std::string& adUnitId) {
    LoadFullScreen(AdKind::Rewarded, adUnitId);
}

bool LocalAdNetwork::IsRewardedAdReady(const std::string& adUnitId) const {
    return Find(adUnitId, kReady) != nullptr;
}

void LocalAdNetwork::ShowRewardedAd(const std::string& adUnitId) {
    ShowFullScreen(AdKind::Rewarded, adUnitId);
}

// ---- the second network ----

std::shared_ptr<platform::NetworkInterstitialAd> LocalAdNetwork::CreateInterstitial(
    const std::string& adUnitId) {
    auto record = NewRecord(AdKind::FallbackInterstitial, adUnitId);
    // The object owns the record, and the record points back weakly, which avoids an ownership
    // cycle. The network must itself be held by a shared_ptr, or weak_from_this is empty and the
    // object's calls do nothing.
    auto object = std::make_shared<InterstitialObject>(weak_from_this(), record);
    record->interstitial = object;
    return object;
}

void LocalAdNetwork::LoadAppOpenAd(const std::string& adUnitId, platform::ScreenOrientation,
                                   const platform::AdRequest& request, AppOpenLoaded completion) {
    auto record = NewRecord(AdKind::AppOpen, adUnitId);
    record->childDirected = request.tagForChildDirectedTreatment;
    record->completion = std::move(completion);
    // The tag and completion must be in the record before this call, because the record is all
    // StartLoad receives.
    StartLoad(record);
}

}  // namespace sdk
