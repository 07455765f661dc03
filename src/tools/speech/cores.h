#pragma once
// How many cores this process may run on (its affinity, so `taskset -c 0,1` means 2), which the
// build tools use as their number of workers unless told otherwise.

#include <sched.h>

#include <algorithm>

namespace speech {

inline int UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

}  // namespace speech
