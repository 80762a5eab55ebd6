#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Counts pending loads: each add() hands out a firing function, and the callback runs once, when the
// last registered id has fired.
class MultiCallback {
public:
    explicit MultiCallback(std::function<void()> callback, std::optional<std::string> logId = std::nullopt);

    std::function<void()> callback;
    std::optional<std::string> logId;
    int length = 0;
    int numRemaining = 0;

    // Registers one more pending id ("<length>:<id>") and returns the function that fires it.
    std::function<void()> add(const std::string& id = "untitled");

    std::vector<std::string> getFired() const { return fired; }
    std::vector<std::string> getUnfired() const;

    void log(const std::string& message) const;

private:
    void fire(const std::string& storedId);

    std::map<std::string, bool> unfired;  // the ids still pending
    std::vector<std::string> fired;
};
