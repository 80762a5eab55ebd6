#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace flx {

// Values the installation supplies: addresses and keys that are not part of the game. They come from
// "settings.json" in the run folder, and each can be overridden by an environment variable (set to
// an empty text it switches the value off). Every value is empty unless configured, and empty means
// the feature is off. Values are never traced.
//
//   key                        environment variable
//   versionCheckUrl            ZEV_VERSION_CHECK_URL          address of the version file
//   discordClientId            ZEV_DISCORD_CLIENT_ID          chat-presence client id
//   gamePageUrl                ZEV_GAME_PAGE_URL              the game's page (update notice)
//   releasePageUrl             ZEV_RELEASE_PAGE_URL           the engine edition's release page
//   portalAppId                ZEV_PORTAL_APP_ID              web-portal application id
//   portalEncKey               ZEV_PORTAL_ENC_KEY             web-portal encryption key
//   portalMedalFirstConfirm    ZEV_PORTAL_MEDAL_FIRST_CONFIRM portal medal ids
//   portalMedalFriday          ZEV_PORTAL_MEDAL_FRIDAY
//   portalMedalWeek            ZEV_PORTAL_MEDAL_WEEK
class Settings {
public:
    struct Key {
        std::string_view name;
        std::string_view environment;
    };
    static const std::vector<Key>& keys();

    // The value of a setting; "" when unset or when the key is unknown. Reads "settings.json" from
    // the working folder on first use.
    static std::string get(std::string_view key);

    // Reads the settings again from a file (missing: every value empty) and the environment.
    static void load(const std::string& file = "settings.json");
    // Replaces one value until the next load (tests).
    static void set(std::string_view key, std::string value);
};

} // namespace flx
