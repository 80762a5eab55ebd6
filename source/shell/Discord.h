#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// What the chat client shows about the player; timestamps are whole seconds (0 = none).
struct DiscordPresence {
    std::string details;
    std::optional<std::string> state;
    std::optional<std::string> smallImageKey;
    std::string largeImageKey = "icon";
    std::string largeImageText = "BWK' - Zev Week";
    std::int64_t startTimestamp = 0;
    std::int64_t endTimestamp = 0;

    // The activity record of the presence socket: only the fields that are set.
    nlohmann::json toActivity() const;
    bool operator==(const DiscordPresence&) const = default;
};

// The game's chat presence. initialize() starts one presence thread per run that connects to the
// local chat client with the "discordClientId" setting (empty: no connection) and processes its
// events every two seconds; screens report what the player does with changePresence(). Every call
// into the connection is serialised, and shutdown() stops and joins the thread.
class DiscordClient {
public:
    DiscordClient() = delete;

    static void initialize();
    static void changePresence(const std::string& details, std::optional<std::string> state,
                               std::optional<std::string> smallImageKey = std::nullopt,
                               bool hasStartTimestamp = false, double endTimestamp = 0);
    // Safe to call more than once, and without initialize().
    static void shutdown();

    static void onReady();
    static void onError(int errorCode, const std::string& message);
    static void onDisconnected(int errorCode, const std::string& message);

    // The record changePresence sends at the moment nowMs (ms since the epoch). The remaining time
    // `endTimestamp` is added to the start only when positive.
    static DiscordPresence presence(const std::string& details, std::optional<std::string> state,
                                    std::optional<std::string> smallImageKey, bool hasStartTimestamp,
                                    double endTimestamp, double nowMs);

    static bool running();

    // Milliseconds since the epoch; tests replace it.
    static std::function<double()> clock;
    // Time between two rounds of event processing.
    static std::chrono::milliseconds processInterval;

private:
    // Body of the presence thread: starts the connection, then processes until shutdown.
    static void run(std::string clientId);
};
