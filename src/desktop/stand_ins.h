#pragma once

namespace desktop {

// Fills the service registry with this machine's stand-ins for the phone's services and lets the
// script driver see the analytics and attribution events they received.
void InstallStandIns(bool headless);

}  // namespace desktop
