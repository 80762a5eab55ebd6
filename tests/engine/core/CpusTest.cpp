/*
 * Checks the core count against the Linux affinity mask by narrowing the mask in a helper thread
 * and asking again.
 */
#include <gtest/gtest.h>

#include <sched.h>

#include <thread>
#include <vector>

#include "engine/core/Cpus.h"

namespace {

// The count seen by a thread pinned to the first `cores` cores of the ones it may use now.
int usableWhenPinnedTo(int cores) {
    int seen = 0;
    // Affinity set for id 0 applies to the calling thread alone, so the test's own mask stays as
    // it was.
    std::thread pinned([cores, &seen] {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        sched_getaffinity(0, sizeof(allowed), &allowed);
        cpu_set_t mask;
        CPU_ZERO(&mask);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu) {
            // Allowed cores may have gaps: from {2, 3, 5}, two cores give {2, 3}.
            if (!CPU_ISSET(cpu, &allowed)) continue;
            CPU_SET(cpu, &mask);
            ++taken;
        }
        // If pinning fails, seen stays 0 and the comparison fails.
        if (sched_setaffinity(0, sizeof(mask), &mask) == 0) seen = flx::Cpus::usable();
    });
    pinned.join();
    return seen;
}

TEST(Cpus, CountsTheCoresOfTheAffinityMaskNotTheMachines) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
    const int all = CPU_COUNT(&allowed);
    EXPECT_EQ(flx::Cpus::usable(), all);
    for (const int cores : std::vector<int>{1, 2, all}) {
        if (cores > all) continue;
        EXPECT_EQ(usableWhenPinnedTo(cores), cores) << cores << " cores";
    }
}

} // namespace
