#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace flx {

// Sound files held in memory by asset id, so that a sound loaded from one of them reads nothing from
// the disk, neither when it is loaded nor while it plays. A screen fills it with what it will play
// before it starts; the cache is emptied at each state switch, like the picture cache (a sound still
// playing keeps its file's bytes).
class SoundCache {
public:
    // Reads the asset's file into memory unless it is held already; false when there is no file.
    static bool preload(const std::string& id);
    // The bytes held for an asset id, or null.
    static std::shared_ptr<const std::vector<std::uint8_t>> find(const std::string& id);
    static void clear();
};

} // namespace flx
