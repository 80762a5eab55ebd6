/*
 * Keeps whole sound files in one map that lives for the process, as shared read-only bytes that a
 * stream can go on using after the map is cleared.
 */
#include "engine/audio/SoundCache.h"

#include <unordered_map>

#include "engine/system/Assets.h"

namespace flx {

namespace {
using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

std::unordered_map<std::string, Bytes>& files() {
    static std::unordered_map<std::string, Bytes> held;
    return held;
}
} // namespace

bool SoundCache::preload(const std::string& id) {
    if (files().contains(id)) return true;
    auto bytes = Assets::getBytes(id);
    // A failed read is not stored, so a later preload of the same id tries again.
    if (!bytes) return false;
    files()[id] = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
    return true;
}

std::shared_ptr<const std::vector<std::uint8_t>> SoundCache::find(const std::string& id) {
    const auto it = files().find(id);
    return it != files().end() ? it->second : nullptr;
}

void SoundCache::clear() { files().clear(); }

} // namespace flx
