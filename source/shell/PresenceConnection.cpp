#include "shell/PresenceConnection.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/system/Json.h"

namespace {

constexpr std::chrono::milliseconds firstRetryDelay{500};
constexpr std::chrono::milliseconds longestRetryDelay{60000};

void putUint32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t getUint32(const std::string& in, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(in[at + i]);
    return value;
}

nlohmann::json parseOrNull(const std::string& text) {
    // What the chat client sends is outside input like any file: bounded, null when unreadable.
    return flx::Json::parseBounded(text).value_or(nullptr);
}

int intField(const nlohmann::json& record, const char* key) {
    if (!record.is_object()) return 0;
    const auto found = record.find(key);
    return found != record.end() && found->is_number_integer() ? found->get<int>() : 0;
}

std::string textField(const nlohmann::json& record, const char* key) {
    if (!record.is_object()) return "";
    const auto found = record.find(key);
    return found != record.end() && found->is_string() ? found->get<std::string>() : "";
}

} // namespace

PresenceConnection::PresenceConnection(Handlers handlers) : handlers_(std::move(handlers)) {}

PresenceConnection::~PresenceConnection() { closeSocket(); }

std::vector<std::string> PresenceConnection::socketPaths() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = runtime && *runtime ? runtime : "/tmp";
    if (folder.back() != '/') folder += '/';
    std::vector<std::string> paths;
    for (int i = 0; i < 10; ++i) paths.push_back(folder + "discord-ipc-" + std::to_string(i));
    return paths;
}

std::string PresenceConnection::encodeFrame(Opcode opcode, const std::string& payload) {
    std::string frame;
    putUint32(frame, static_cast<std::uint32_t>(opcode));
    putUint32(frame, static_cast<std::uint32_t>(payload.size()));
    return frame + payload;
}

void PresenceConnection::start(const std::string& applicationId) {
    shutdown();
    applicationId_ = applicationId;
    retryDelay_ = firstRetryDelay;
    if (!applicationId_.empty()) tryConnect();
}

void PresenceConnection::updatePresence(std::optional<nlohmann::json> activity) {
    activity_ = std::move(activity);
    activityPending_ = true;
    sendPendingActivity();
}

void PresenceConnection::process() {
    if (applicationId_.empty()) return;
    if (!connected() && std::chrono::steady_clock::now() >= nextAttempt_) tryConnect();
    if (connected()) readAvailable();
    sendPendingActivity();

    // Handlers last: they may send, and must not run in the middle of the socket work.
    auto events = std::move(events_);
    events_.clear();
    for (const auto& e : events) {
        if (e.kind == Event::Ready && handlers_.onReady) handlers_.onReady();
        if (e.kind == Event::Error && handlers_.onError) handlers_.onError(e.code, e.message);
        if (e.kind == Event::Disconnected && handlers_.onDisconnected) handlers_.onDisconnected(e.code, e.message);
    }
}

void PresenceConnection::shutdown() {
    closeSocket();
    applicationId_.clear();
    events_.clear();
    input_.clear();
}

bool PresenceConnection::tryConnect() {
    for (const auto& path : socketPaths()) {
        sockaddr_un address{};
        if (path.size() >= sizeof address.sun_path) continue;
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) break;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            socket_ = fd;
            input_.clear();
            const nlohmann::json hello = {{"v", 1}, {"client_id", applicationId_}};
            if (sendFrame(Opcode::Handshake, hello.dump())) {
                state_ = State::SentHandshake;
                return true;
            }
            closeSocket();
            break;
        }
        ::close(fd);
    }
    scheduleReconnect();
    return false;
}

void PresenceConnection::scheduleReconnect() {
    nextAttempt_ = std::chrono::steady_clock::now() + retryDelay_;
    retryDelay_ = std::min(retryDelay_ * 2, longestRetryDelay);
}

void PresenceConnection::readAvailable() {
    char buffer[4096];
    while (connected()) {
        const ssize_t n = ::recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            input_.append(buffer, static_cast<std::size_t>(n));
            if (!takeFrames()) closeWith(ReadCorrupt, "Partial data in frame");
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (n < 0 && errno == EINTR) continue;
        closeWith(PipeClosed, "Pipe closed");
    }
}

bool PresenceConnection::takeFrames() {
    constexpr std::size_t header = 8;
    while (connected() && input_.size() >= header) {
        const std::uint32_t opcode = getUint32(input_, 0);
        const std::uint32_t length = getUint32(input_, 4);
        if (length > maxFrameLength || opcode > static_cast<std::uint32_t>(Opcode::Pong)) return false;
        if (input_.size() < header + length) return true;
        const std::string payload = input_.substr(header, length);
        input_.erase(0, header + length);
        handleFrame(static_cast<Opcode>(opcode), payload);
    }
    return true;
}

void PresenceConnection::handleFrame(Opcode opcode, const std::string& payload) {
    switch (opcode) {
    case Opcode::Ping:
        sendFrame(Opcode::Pong, payload);
        return;
    case Opcode::Pong:
    case Opcode::Handshake:
        return;
    case Opcode::Close: {
        const auto message = parseOrNull(payload);
        closeWith(intField(message, "code"), textField(message, "message"));
        return;
    }
    case Opcode::Frame: {
        const auto message = parseOrNull(payload);
        if (!message.is_object()) return;
        const std::string event = textField(message, "evt");
        if (state_ == State::SentHandshake) {
            if (event == "READY") {
                state_ = State::Ready;
                retryDelay_ = firstRetryDelay;
                events_.push_back({Event::Ready});
            }
            return;
        }
        if (event == "ERROR") {
            const auto data = message.value("data", nlohmann::json::object());
            events_.push_back({Event::Error, intField(data, "code"), textField(data, "message")});
        }
        return;
    }
    }
}

bool PresenceConnection::sendFrame(Opcode opcode, const std::string& payload) {
    if (!connected()) return false;
    const std::string frame = encodeFrame(opcode, payload);
    std::size_t sent = 0;
    while (sent < frame.size()) {
        // Never wait on a chat client that stopped reading: the game must not stall.
        const ssize_t n = ::send(socket_, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && sent == 0) return false; // try again later
        if (n <= 0) {
            closeWith(PipeClosed, "Pipe closed");
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

void PresenceConnection::sendPendingActivity() {
    if (!activityPending_ || !ready()) return;
    nlohmann::json args = {{"pid", static_cast<int>(::getpid())}};
    if (activity_) args["activity"] = *activity_;
    const nlohmann::json command = {{"cmd", "SET_ACTIVITY"}, {"nonce", std::to_string(++nonce_)}, {"args", args}};
    if (sendFrame(Opcode::Frame, command.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)))
        activityPending_ = false;
}

void PresenceConnection::closeWith(int code, const std::string& message) {
    const bool wasOpen = state_ != State::Disconnected;
    closeSocket();
    // The activity is shown again once a new connection is ready.
    if (activity_) activityPending_ = true;
    if (wasOpen) events_.push_back({Event::Disconnected, code, message});
    scheduleReconnect();
}

void PresenceConnection::closeSocket() {
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
    state_ = State::Disconnected;
}
