#include "sdk/install_all.h"

#include "platform/services.h"
#include "sdk/ads/install_ads.h"
#include "sdk/analytics/analytics_stand_in.h"
#include "sdk/attribution/attribution_stand_in.h"
#include "sdk/install.h"
#include "sdk/install_engagement.h"

namespace sdk {

void InstallAllStandIns(bool adsCloseThemselves) {
    InstallStandIns();
    InstallAdStandIns(adsCloseThemselves);
    InstallEngagementStandIns();
}

bool SawServiceEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params,
                     std::string& seen) {
    std::string analyticsSeen;
    std::string attributionSeen;
    auto* analytics = dynamic_cast<AnalyticsStandIn*>(platform::Services::Get<platform::AnalyticsSdk>());
    // Either cast gives null when another implementation is installed, and that log is then
    // skipped.
    auto* attribution =
        dynamic_cast<AttributionStandIn*>(platform::Services::Get<platform::AttributionSdk>());
    if (analytics && analytics->Saw(name, params, analyticsSeen)) return true;
    if (attribution && attribution->log().Saw(name, params, attributionSeen)) return true;
    // Reached only when neither log matched; the attribution text is used only if analytics gave
    // none.
    seen = analyticsSeen.empty() ? attributionSeen : analyticsSeen;
    return false;
}

}  // namespace sdk
