#pragma once

#include <string>
#include <vector>

namespace desktop {

// Fills the service registry with this machine's stand-ins for the phone's services and lets the
// script driver see the analytics and attribution events they received.
void InstallStandIns(bool headless);

// `lexibo notifications [--data-dir DIR]`: lists the pending notifications; the exit code.
int ListNotifications(const std::vector<std::string>& args);

}  // namespace desktop
