#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// A client of the chat program's local presence socket ("discord-ipc-0" .. "-9" in
// $XDG_RUNTIME_DIR, else /tmp). Every message is a frame: little-endian uint32 opcode, uint32
// length, then that many bytes of JSON. The client says hello with its application id, waits for
// the READY event, then sends activity updates; it answers pings, reports errors and the loss of the
// connection, and reconnects with a growing delay.
//
// Not thread-safe: the owner serialises every call. Handlers run from process() only, after its
// socket work, so they may call updatePresence().
class PresenceConnection {
public:
    enum class Opcode : std::uint32_t { Handshake = 0, Frame = 1, Close = 2, Ping = 3, Pong = 4 };
    enum ErrorCode { PipeClosed = 1, ReadCorrupt = 2 };

    struct Handlers {
        std::function<void()> onReady;
        std::function<void(int code, const std::string& message)> onError;
        std::function<void(int code, const std::string& message)> onDisconnected;
    };

    explicit PresenceConnection(Handlers handlers);
    ~PresenceConnection();
    PresenceConnection(const PresenceConnection&) = delete;
    PresenceConnection& operator=(const PresenceConnection&) = delete;

    // Remembers the application id and tries to connect at once. An empty id never connects.
    void start(const std::string& applicationId);
    // Replaces the activity to show; it is sent as soon as the connection is ready. nullopt clears it.
    void updatePresence(std::optional<nlohmann::json> activity);
    // Reconnects when due, reads what arrived, answers pings, sends a pending activity, then calls
    // the handlers for what happened.
    void process();
    // Closes the connection without calling any handler; start() may be called again later.
    void shutdown();

    bool connected() const { return socket_ >= 0; }
    bool ready() const { return state_ == State::Ready; }

    // Socket paths tried, in order.
    static std::vector<std::string> socketPaths();
    static std::string encodeFrame(Opcode opcode, const std::string& payload);
    // Largest frame accepted from the chat program; a longer one is a corrupt stream.
    static constexpr std::uint32_t maxFrameLength = 64 * 1024;

private:
    enum class State { Disconnected, SentHandshake, Ready };
    struct Event {
        enum Kind { Ready, Error, Disconnected } kind;
        int code = 0;
        std::string message{};
    };

    bool tryConnect();
    void readAvailable();
    // Takes complete frames out of the input buffer; false when the stream is corrupt.
    bool takeFrames();
    void handleFrame(Opcode opcode, const std::string& payload);
    bool sendFrame(Opcode opcode, const std::string& payload);
    void sendPendingActivity();
    void closeWith(int code, const std::string& message);
    void closeSocket();
    void scheduleReconnect();

    Handlers handlers_;
    std::string applicationId_;
    int socket_ = -1;
    State state_ = State::Disconnected;
    std::string input_;
    std::vector<Event> events_;

    std::optional<nlohmann::json> activity_;
    bool activityPending_ = false;
    int nonce_ = 0;

    std::chrono::steady_clock::time_point nextAttempt_{};
    std::chrono::milliseconds retryDelay_{500};
};
