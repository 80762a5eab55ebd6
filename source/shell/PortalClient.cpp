#include "shell/PortalClient.h"

std::shared_ptr<PortalClient> PortalClient::create(const std::string& appId) {
    return std::shared_ptr<PortalClient>(new PortalClient(appId));
}

std::shared_ptr<PortalClient> PortalClient::createAndCheckSession(const std::string& appId,
                                                                  const std::optional<std::string>& sessionId) {
    auto client = create(appId);
    if (sessionId && !sessionId->empty()) {
        client->sessionId_ = sessionId;
        client->attemptingLogin_ = true; // the check never completes: there is no connection
    }
    return client;
}

void PortalClient::initEncryption(const std::string& key) { encryptionKey_ = key; }

// Without a connection a request is counted and dropped; its handler never runs.
void PortalClient::requestLogin(Handler) { ++requestsMade_; }
void PortalClient::requestMedals(Handler) { ++requestsMade_; }
void PortalClient::requestScoreBoards(Handler) { ++requestsMade_; }
void PortalClient::requestScores(int, Handler) { ++requestsMade_; }
void PortalClient::requestCurrentVersion(const std::string&, std::function<void(const std::string&)>) {
    ++requestsMade_;
}
void PortalClient::postScore(int, int, const std::string&) { ++requestsMade_; }
void PortalClient::unlockMedal(int) { ++requestsMade_; }
void PortalClient::logEvent(const std::string&) { ++requestsMade_; }
