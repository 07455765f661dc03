// The local ad network's ads that sit in the layout: banners and medium rectangles.

#include "sdk/ads/local_ad_network.h"

#include "sdk/ads/local_ad_network_record.h"

namespace sdk {

void LocalAdNetwork::CreateBanner(const std::string& adUnitId, platform::AdViewPosition) {
    // The unit's earlier view is forgotten before the new one exists, so later calls by unit id
    // find the new one. CreateMRec does the same.
    if (auto old = FindView(adUnitId)) Forget(old);
    StartLoad(NewRecord(AdKind::Banner, adUnitId));
}

// Accepted and ignored: the extra parameters and the width change nothing here.
void LocalAdNetwork::SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) {}

void LocalAdNetwork::SetBannerWidth(const std::string&, float) {}

void LocalAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) {
    // The colour is kept in the view's record, so the banner has to be created first; without one
    // the colour is dropped.
    if (auto record = FindView(adUnitId)) record->background = color;
}

void LocalAdNetwork::ShowBanner(const std::string& adUnitId) {
    // Showing or hiding a unit that has no view does nothing and is not remembered for a view
    // created later.
    if (auto record = FindView(adUnitId)) SetViewVisible(record, true);
}

void LocalAdNetwork::HideBanner(const std::string& adUnitId) {
    if (auto record = FindView(adUnitId)) SetViewVisible(record, false);
}

void LocalAdNetwork::CreateMRec(const std::string& adUnitId, platform::AdViewPosition) {
    if (auto old = FindView(adUnitId)) Forget(old);
    StartLoad(NewRecord(AdKind::Mrec, adUnitId));
}

void LocalAdNetwork::ShowMRec(const std::string& adUnitId) {
    if (auto record = FindView(adUnitId)) SetViewVisible(record, true);
}

void LocalAdNetwork::HideMRec(const std::string& adUnitId) {
    if (auto record = FindView(adUnitId)) SetViewVisible(record, false);
}

}  // namespace sdk
