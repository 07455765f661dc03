#pragma once
// What both bindings install: every stand-in for the phone's services, and the check through
// which the script driver asks what the analytics and attribution stand-ins received.

#include <string>
#include <utility>
#include <vector>

namespace sdk {

// Call once the world exists. `adsCloseThemselves`: shown ads close on their own, as in headless
// and scripted runs (see InstallAdStandIns).
void InstallAllStandIns(bool adsCloseThemselves);

// Whether the analytics or attribution stand-in saw that event; `seen` lists those of that name.
bool SawServiceEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params,
                     std::string& seen);

}  // namespace sdk
