#pragma once
// Puts this machine's stand-ins for the analytics, attribution, remote-configuration and device
// services into platform::Services, configured from the settings.

namespace sdk {
void InstallStandIns();
}  // namespace sdk
