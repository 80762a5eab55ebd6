/*
 * Tracks pending ids by count and by name, and runs the callback when the count reaches zero.
 */
#include "shell/MultiCallback.h"

#include "engine/core/Trace.h"

MultiCallback::MultiCallback(std::function<void()> cb, std::optional<std::string> id)
    : callback(std::move(cb)), logId(std::move(id)) {}

std::function<void()> MultiCallback::add(const std::string& id) {
    // The running number keeps equal ids apart: adding "a" twice to a new object gives "0:a" and
    // "1:a".
    std::string storedId = std::to_string(length) + ":" + id;
    length++;
    numRemaining++;
    unfired[storedId] = true;
    // Holds a raw pointer, so it must not be called once this object is gone.
    return [this, storedId] { fire(storedId); };
}

void MultiCallback::fire(const std::string& storedId) {
    auto it = unfired.find(storedId);
    // A second call stops here, so numRemaining drops once per id.
    if (it == unfired.end()) {
        log("already fired " + storedId);
        return;
    }
    unfired.erase(it);
    fired.push_back(storedId);
    numRemaining--;
    log("fired " + storedId + ", " + std::to_string(numRemaining) + " remaining");
    if (numRemaining == 0) {
        log("all callbacks fired");
        if (callback) callback();
    }
}

std::vector<std::string> MultiCallback::getUnfired() const {
    std::vector<std::string> ids;
    for (const auto& [id, pending] : unfired) ids.push_back(id);
    return ids;
}

void MultiCallback::log(const std::string& message) const {
    if (logId) flx::trace("source/LoadingState", 304, *logId + ": " + message);
}
