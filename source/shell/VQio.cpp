/*
 * Connects the game to the web portal through one shared PortalClient and keeps the results in
 * statics that other code reads. There are two ways in: noLogin only asks for the current version
 * after a delay, while the constructor opens a session and ends in onVQLogin by either of two
 * routes. onVQLogin sets isLoggedIn, which postScore and unlockMedal test before they touch the
 * portal. Later answers arrive through the static callbacks, which update the statics and dispatch
 * signals.
 */
#include "shell/VQio.h"

#include "shell/CoolUtil.h"
#include "engine/core/Timer.h"
#include "engine/core/Trace.h"

namespace {
constexpr const char* traceFile = "source/VQio";
constexpr double versionRequestDelay = 2;

// An unset version gives "vnull"; a version of "1.2" gives "v1.2".
std::string localVersionText() {
    std::string text(1, 'v');
    text.append(VQio::applicationVersion.value_or("null"));
    return text;
}
} // namespace

bool VQio::isLoggedIn = false;
bool VQio::scoreboardsLoaded = false;
std::vector<nlohmann::json> VQio::scoreboardArray;
flx::Signal<> VQio::vqDataLoaded;
flx::Signal<> VQio::vqScoresLoaded;
std::string VQio::GAME_VER;
std::string VQio::GAME_VER_NUMS;
bool VQio::gotOnlineVer = false;
std::optional<std::string> VQio::applicationVersion;
std::shared_ptr<PortalClient> VQio::core;

void VQio::noLogin(const std::string& api) {
    flx::trace(traceFile, 38, "INIT NOLOGIN");
    GAME_VER = localVersionText();
    if (api.empty()) return;
    core = PortalClient::create(api);
    flx::Timer::create(versionRequestDelay, [](flx::Timer&) {
        // core is tested again because this runs after the delay, when the static may no longer
        // hold what noLogin stored.
        if (core) core->requestCurrentVersion(GAME_VER, onCurrentVersion);
    });
}

void VQio::onCurrentVersion(const std::string& version) {
    GAME_VER = version;
    // Keeps what stands before the first space: "1.4.2 beta" gives "1.4.2". Without a space, find
    // returns npos and substr takes the whole text.
    GAME_VER_NUMS = std::string(CoolUtil::trim(version.substr(0, version.find(' '))));
    flx::trace(traceFile, 51, "CURRENT VQ VERSION: " + GAME_VER);
    flx::trace(traceFile, 52, "CURRENT VQ VERSION: " + GAME_VER_NUMS);
    gotOnlineVer = true;
}

VQio::VQio(const std::string& api, const std::string& encKey, std::optional<std::string> sessionId) {
    flx::trace(traceFile, 63, "connecting to vantor");
    core = PortalClient::createAndCheckSession(api, sessionId);
    // Verbose portal logging would print the key and the session id: it stays off.
    core->verbose = false;
    core->initEncryption(encKey);
    flx::trace(traceFile, 71, core->attemptingLogin() ? "true" : "false");
    // A login already under way is only listened to; otherwise one is requested. Both routes lead
    // to onVQLogin.
    if (core->attemptingLogin()) {
        flx::trace(traceFile, 78, "attempting login");
        core->onLogin.add(onVQLogin);
    } else {
        core->requestLogin(onVQLogin);
    }
}

void VQio::onVQLogin() {
    if (!core) return;
    flx::trace(traceFile, 92, "logged in! user:" + core->userName());
    // Set before the dispatch below, so a listener that posts a score or unlocks a medal passes
    // the login test.
    isLoggedIn = true;
    core->storeSession();
    core->requestMedals(onVQMedalFetch);
    core->requestScoreBoards(onVQBoardsFetch);
    vqDataLoaded.dispatch();
}

void VQio::onVQMedalFetch() {}

void VQio::onVQBoardsFetch() { flx::trace(traceFile, 143, "shoulda got score by NOW!"); }

void VQio::onVQScoresFetch() {
    scoreboardsLoaded = true;
    vqScoresLoaded.dispatch();
}

void VQio::postScore(int score, const std::string& song) {
    if (!isLoggedIn || !core) return;
    // The loop does not stop at the first match, so boards sharing a name each get the score; an
    // unknown song posts nothing.
    for (const auto& [id, board] : core->boards)
        if (board.name == song) core->postScore(id, score, "Uhh meow?");
}

void VQio::unlockMedal(int id) {
    if (!isLoggedIn || !core) return;
    // find leaves the map unchanged for an unknown id, which is then ignored.
    const auto medal = core->medals.find(id);
    if (medal != core->medals.end() && !medal->second.unlocked) core->unlockMedal(id);
}

void VQio::logEvent(const std::string& event) {
    // Sent without a login test; only reachable once a portal core exists.
    if (core) core->logEvent(event);
    flx::trace(traceFile, 188, "should have logged: " + event);
}
