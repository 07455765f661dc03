#pragma once
// Puts this machine's notification centre and store review into platform::Services. Call once
// the world exists: the notification centre keeps its records in the world's data folder.

namespace sdk {
void InstallEngagementStandIns();
}  // namespace sdk
