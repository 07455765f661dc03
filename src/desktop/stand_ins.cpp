#include "desktop/stand_ins.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "desktop/app_script_host.h"
#include "desktop/data_folder.h"
#include "sdk/install_all.h"
#include "sdk/notifications/list_pending.h"

namespace desktop {

void InstallStandIns(bool headless) {
    sdk::InstallAllStandIns(headless);
    AppScriptHost::SetEventCheck(sdk::SawServiceEvent);
}

int ListNotifications(const std::vector<std::string>& args) {
    CLI::App cli{"Lists the notifications still to come: time, title, body, channel", "lexibo notifications"};
    std::string dataDir;
    cli.add_option("--data-dir", dataDir, "Folder of the user data");
    // CLI11 takes a vector of arguments from the back, so they must be handed over in reverse.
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
