#pragma once
// This process's memory, for the soaks' reports.

namespace desktop {

// The resident set now, and its peak since the process started, in megabytes.
double ResidentMegabytes();
double PeakResidentMegabytes();

}  // namespace desktop
