/*
 * Reads memory figures from /proc/self/status and fixes the allocator's threshold for mapping
 * blocks.
 */
#include "engine/system/ProcessMemory.h"

#include <malloc.h>

#include <fstream>
#include <string>
#include <string_view>

namespace flx {

namespace {
std::size_t statusKb(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The colon check rejects longer names that merely begin with the field. stoul skips blanks
    // and stops at the unit: "VmRSS:  5120 kB" gives 5120.
    while (std::getline(status, line))
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
            return std::stoul(line.substr(field.size() + 1));
    return 0;
}
} // namespace

std::size_t ProcessMemory::residentKb() { return statusKb("VmRSS"); }

std::size_t ProcessMemory::peakResidentKb() { return statusKb("VmHWM"); }

void ProcessMemory::mapLargeBlocks() {
    // A fixed threshold also stops the allocator from moving it.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
}

} // namespace flx
