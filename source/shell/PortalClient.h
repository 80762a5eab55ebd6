#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Signal.h"

// The web portal's client as the game sees it: session, medals, score boards, events and the
// portal's version of the game. This build carries no portal library: the client keeps the data
// model but never logs in and opens no connection, so no request it takes is ever answered. Keys
// and session ids it is given are kept in memory only and never traced.
class PortalClient {
public:
    struct Medal {
        int id = 0;
        std::string name;
        bool unlocked = false;
    };
    struct ScoreBoard {
        int id = 0;
        std::string name;
    };
    using Handler = std::function<void()>;

    // A client for the portal application `appId`.
    static std::shared_ptr<PortalClient> create(const std::string& appId);
    // As create(), and checks a stored session: with one, a login attempt is under way.
    static std::shared_ptr<PortalClient> createAndCheckSession(const std::string& appId,
                                                               const std::optional<std::string>& sessionId);

    void initEncryption(const std::string& key);
    bool verbose = false;

    bool attemptingLogin() const { return attemptingLogin_; }
    bool loggedIn() const { return loggedIn_; }
    std::string userName() const { return userName_; }
    std::optional<std::string> sessionId() const { return sessionId_; }
    // Dispatched when a login completes.
    flx::Signal<> onLogin;

    void requestLogin(Handler onSuccess);
    void requestMedals(Handler onDone);
    void requestScoreBoards(Handler onDone);
    void requestScores(int boardId, Handler onDone);
    // The portal's current version text of the game, given the local one.
    void requestCurrentVersion(const std::string& localVersion, std::function<void(const std::string&)> onAnswer);

    std::map<int, Medal> medals;
    std::map<int, ScoreBoard> boards;

    void postScore(int boardId, int score, const std::string& tag);
    void unlockMedal(int medalId);
    void logEvent(const std::string& event);

    // Keeps the session for later runs in the user's credential store; nothing to keep here.
    void storeSession() const {}

    // Requests made so far (none of them is ever sent).
    int requestsMade() const { return requestsMade_; }

private:
    explicit PortalClient(std::string appId) : appId_(std::move(appId)) {}

    std::string appId_;
    std::string encryptionKey_;
    std::optional<std::string> sessionId_;
    std::string userName_;
    bool attemptingLogin_ = false;
    bool loggedIn_ = false;
    int requestsMade_ = 0;
};
