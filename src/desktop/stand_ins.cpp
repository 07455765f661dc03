#include "desktop/stand_ins.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "desktop/app_script_host.h"
#include "desktop/data_folder.h"
#include "platform/services.h"
#include "sdk/ads/install_ads.h"
#include "sdk/analytics/analytics_stand_in.h"
#include "sdk/attribution/attribution_stand_in.h"
#include "sdk/install.h"
#include "sdk/install_engagement.h"
#include "sdk/notifications/list_pending.h"

namespace desktop {

namespace {
bool SawEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params,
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
}  // namespace

void InstallStandIns(bool headless) {
    sdk::InstallStandIns();
    sdk::InstallAdStandIns(headless);
    sdk::InstallEngagementStandIns();
    AppScriptHost::SetEventCheck(SawEvent);
}

int ListNotifications(const std::vector<std::string>& args) {
    CLI::App cli{"Lists the notifications still to come: time, title, body, channel", "lexibo notifications"};
    std::string dataDir;
    cli.add_option("--data-dir", dataDir, "Folder of the user data");
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "lexibo notifications: " << e.what() << "\n\n" << cli.help();
        return 2;
    }
    return sdk::ListPendingNotifications(ResolveDataFolder(dataDir).string(), std::cout, std::cerr) ? 0 : 1;
}

}  // namespace desktop
