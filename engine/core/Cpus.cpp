/*
 * Counts the cores in the process's affinity mask, or the hardware's threads if that query fails.
 */
#include "engine/core/Cpus.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace flx {

int Cpus::usable() {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof(mask), &mask) == 0) return std::max(1, CPU_COUNT(&mask));
    // hardware_concurrency() may return 0.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

} // namespace flx
