/*
 * Holds the settings as texts in one process-wide map behind a mutex, filled from a JSON file and
 * then overlaid with environment variables. The first get or set loads "settings.json" from the
 * working directory, unless load has already read a file. A value given to set lasts until a later
 * load replaces the whole map.
 */
#include "engine/system/Settings.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "engine/system/Json.h"

namespace flx {

namespace {

struct Store {
    std::mutex mutex;
    bool loaded = false;
    // The transparent comparison lets get search with a string_view without building a string.
    std::map<std::string, std::string, std::less<>> values;
};

Store& store() {
    static Store s;
    return s;
}

bool isKnown(std::string_view name) {
    for (const auto& key : Settings::keys())
        if (key.name == name) return true;
    return false;
}

// Only key names and positions are traced, never what a value (or a broken file) holds.
std::map<std::string, std::string, std::less<>> readFile(const std::string& file) {
    std::map<std::string, std::string, std::less<>> values;
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened is no error: the settings then come from the environment alone,
    // and nothing is traced.
    if (!in) return values;
    std::ostringstream text;
    text << in.rdbuf();
    Json::ReadFault fault;
    const std::optional<nlohmann::json> parsed = Json::parseBounded(text.str(), &fault);
    if (!parsed) {
        FLX_TRACE(file + " is not valid JSON (" + fault.describe() + "); settings left empty");
        return values;
    }
    if (!parsed->is_object()) {
        FLX_TRACE(file + " does not hold a record; settings left empty");
        return values;
    }
    // A null value is skipped silently and reads like an absent key.
    for (const auto& [name, value] : parsed->items()) {
        if (!isKnown(name)) {
            FLX_TRACE(file + ": unknown setting \"" + name + "\" ignored");
        } else if (value.is_string()) {
            values[name] = value.get<std::string>();
        } else if (!value.is_null()) {
            FLX_TRACE(file + ": setting \"" + name + "\" is not a text; ignored");
        }
    }
    return values;
}

// The caller must hold the store's mutex, as the map is replaced here.
void loadLocked(Store& s, const std::string& file) {
    s.values = readFile(file);
    for (const auto& key : Settings::keys()) {
        const std::string variable(key.environment);
        // The environment wins over the file: with "a" in the file and "b" in the variable, get
        // returns "b". A variable set to an empty text also overrides.
        if (const char* value = std::getenv(variable.c_str())) s.values[std::string(key.name)] = value;
    }
    // Set even when the file was missing or broken, so later calls do not read it again.
    s.loaded = true;
}

} // namespace

// A new setting must be listed here, or readFile ignores it and no variable is looked up for it.
const std::vector<Settings::Key>& Settings::keys() {
    static const std::vector<Key> list = {
        {"versionCheckUrl", "ZEV_VERSION_CHECK_URL"},
        {"discordClientId", "ZEV_DISCORD_CLIENT_ID"},
        {"gamePageUrl", "ZEV_GAME_PAGE_URL"},
        {"releasePageUrl", "ZEV_RELEASE_PAGE_URL"},
        {"portalAppId", "ZEV_PORTAL_APP_ID"},
        {"portalEncKey", "ZEV_PORTAL_ENC_KEY"},
        {"portalMedalFirstConfirm", "ZEV_PORTAL_MEDAL_FIRST_CONFIRM"},
        {"portalMedalFriday", "ZEV_PORTAL_MEDAL_FRIDAY"},
        {"portalMedalWeek", "ZEV_PORTAL_MEDAL_WEEK"},
    };
    return list;
}

std::string Settings::get(std::string_view key) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    if (!s.loaded) loadLocked(s, "settings.json");
    const auto it = s.values.find(key);
    // Returns a copy, which stays valid after the lock is released; an unset key and an empty
    // value look the same.
    return it == s.values.end() ? std::string() : it->second;
}

void Settings::load(const std::string& file) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    loadLocked(s, file);
}

void Settings::set(std::string_view key, std::string value) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    // Loading comes first, because a later first get would otherwise load the file and discard the
    // value stored here.
    if (!s.loaded) loadLocked(s, "settings.json");
    s.values[std::string(key)] = std::move(value);
}

} // namespace flx
