#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/PortalClient.h"
#include "engine/core/Signal.h"

// The web-portal session. Nothing in this build logs in, so isLoggedIn stays false and every portal
// branch of the game stays shut; the statics are still read. The application id, encryption key and
// medal ids would come from the settings and are never traced.
class VQio {
public:
    static bool isLoggedIn;
    static bool scoreboardsLoaded;
    static std::vector<nlohmann::json> scoreboardArray;
    static flx::Signal<> vqDataLoaded;
    static flx::Signal<> vqScoresLoaded;
    static std::string GAME_VER;
    static std::string GAME_VER_NUMS;
    static bool gotOnlineVer;

    // The application's "version" metadata, set at start-up; unset reads as "null".
    static std::optional<std::string> applicationVersion;
    // The portal core, once created.
    static std::shared_ptr<PortalClient> core;

    // Version check without a login: the local version, then (with an id) the portal's after 2 s.
    static void noLogin(const std::string& api);
    // Creates the portal session and logs in.
    VQio(const std::string& api, const std::string& encKey, std::optional<std::string> sessionId = std::nullopt);

    static void onVQLogin();
    static void onVQMedalFetch();
    static void onVQBoardsFetch();
    static void onVQScoresFetch();
    // The portal's answer to the current-version request.
    static void onCurrentVersion(const std::string& version);

    // Posts to every board named `song`; logged out, nothing.
    static void postScore(int score, const std::string& song);
    // Unlocks a medal not yet unlocked; logged out, nothing.
    static void unlockMedal(int id);
    static void logEvent(const std::string& event);
};
