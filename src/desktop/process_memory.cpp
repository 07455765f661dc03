/*
 * Asks Linux for this process's current and peak resident memory and scales both to megabytes.
 */
#include "desktop/process_memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace desktop {

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    // statm counts pages, so 25600 of 4096 bytes give 100.
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double PeakResidentMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace desktop
