#pragma once

#include <cstddef>

namespace flx {

// The process's memory as the system counts it, and how large blocks go back to it.
class ProcessMemory {
public:
    // Resident memory now and its peak since the start (or the last resetPeak), in kilobytes; 0 where
    // the system does not report them.
    static std::size_t residentKb();
    static std::size_t peakResidentKb();
    // Starts the peak over from the resident memory now (false where the system cannot).
    static bool resetPeak();

    // Blocks of at least this many bytes get pages of their own, handed back to the system when freed.
    // Without it the allocator raises that bound after each large free, so the next pictures land in
    // the heap, and the holes their release leaves keep the heap (and the resident memory) at its peak.
    static void mapLargeBlocksAbove(std::size_t bytes);
};

} // namespace flx
