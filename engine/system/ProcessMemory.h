#pragma once

#include <cstddef>

namespace flx {

// The process's memory as the system counts it, and how large blocks go back to it.
class ProcessMemory {
public:
    // Resident memory now and its peak since the process started, in kilobytes; 0 where the system
    // does not report them.
    static std::size_t residentKb();
    static std::size_t peakResidentKb();

    // Blocks of a megabyte or more (pictures, textures, text surfaces) get pages of their own, handed
    // back to the system when freed. Without it the allocator raises that bound after each large free,
    // so the next pictures land in the heap, and the holes their release leaves keep the heap (and the
    // resident memory) at its peak.
    static void mapLargeBlocks();
};

} // namespace flx
