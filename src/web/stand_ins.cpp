#include "web/stand_ins.h"

#include "platform/services.h"
#include "sdk/ads/install_ads.h"
#include "sdk/analytics/analytics_stand_in.h"
#include "sdk/attribution/attribution_stand_in.h"
#include "sdk/install.h"
#include "sdk/install_engagement.h"

namespace web {

void InstallStandIns(bool scripted) {
    sdk::InstallStandIns();
    sdk::InstallAdStandIns(scripted);
    sdk::InstallEngagementStandIns();
}

bool SawServiceEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params,
                     std::string& seen) {
    std::string analyticsSeen;
    std::string attributionSeen;
    auto* analytics = dynamic_cast<sdk::AnalyticsStandIn*>(platform::Services::Get<platform::AnalyticsSdk>());
    auto* attribution =
        dynamic_cast<sdk::AttributionStandIn*>(platform::Services::Get<platform::AttributionSdk>());
    if (analytics && analytics->Saw(name, params, analyticsSeen)) return true;
    if (attribution && attribution->log().Saw(name, params, attributionSeen)) return true;
    seen = analyticsSeen.empty() ? attributionSeen : analyticsSeen;
    return false;
}

}  // namespace web
