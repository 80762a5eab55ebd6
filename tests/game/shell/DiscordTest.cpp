/*
 * Runs the presence client against a fake chat program on a Unix socket in a temporary folder, and
 * checks both the frames that arrive and the lines that are traced. The fixture points the
 * environment at that folder, so the client finds the fake socket there. A test creates the fake
 * first, then calls initialize, and polls with eventually, because frames and traces are produced
 * on other threads. Records, timestamps, frame encoding, socket paths and the desktop entry are
 * checked directly, without a connection.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/Discord.h"
#include "shell/PresenceConnection.h"
#include "shell/PresenceRegistration.h"
#include "engine/system/Settings.h"
#include "engine/core/Trace.h"

namespace {

using nlohmann::json;
using Opcode = PresenceConnection::Opcode;
using namespace std::chrono_literals;

// Waits up to two seconds for a condition that another thread makes true.
bool eventually(const std::function<bool()>& condition) {
    const auto until = std::chrono::steady_clock::now() + 2s;
    while (std::chrono::steady_clock::now() < until) {
        if (condition()) return true;
        std::this_thread::sleep_for(5ms);
    }
    // One last check after the deadline, so a condition that came true during the final sleep
    // still counts.
    return condition();
}

// A stand-in for the chat program: listens on discord-ipc-0 in a folder of its own, records every
// frame it receives and answers the handshake as told.
class FakeChatClient {
public:
    struct Frame {
        Opcode opcode;
        json body;
    };

    // Binding and listening finish before the thread starts, so a client started right after this
    // constructor already finds the socket. A connection made before the thread polls waits in the
    // listen queue.
    explicit FakeChatClient(const std::string& folder) : path_(folder + "/discord-ipc-0") {
        listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path_.c_str());
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 4);
        thread_ = std::thread([this] { serve(); });
    }
    // A test's local fake is destroyed before the fixture's TearDown runs, so the client may see
    // the connection close before its own shutdown.
    ~FakeChatClient() { goAway(); }

    // Closes the client's connection and stops listening: the chat program has quit.
    void goAway() {
        // The serving thread uses listener_, so it has to be stopped and joined before the
        // descriptor is closed. A second call, as when a test calls this and the destructor
        // follows, finds nothing to join and listener_ at -1.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) ::close(listener_);
        listener_ = -1;
        ::unlink(path_.c_str());
    }

    // Queues the encoded frame only; the serving thread writes it on its next pass. Any thread may
    // call this, but not while holding lock_, which is not recursive.
    void send(Opcode opcode, const json& body) {
        std::lock_guard guard(lock_);
        outbox_.push_back(PresenceConnection::encodeFrame(opcode, body.dump()));
    }

    // Returns a copy, so callers can look through the frames while the serving thread goes on
    // adding to them.
    std::vector<Frame> frames() {
        std::lock_guard guard(lock_);
        return frames_;
    }
    int connections() const { return connections_; }

    // Activities received in SET_ACTIVITY commands, in order.
    std::vector<json> activities() {
        // A SET_ACTIVITY command without an activity adds a null entry, so the result still has
        // one element per command.
        std::vector<json> result;
        for (const auto& f : frames())
            if (f.opcode == Opcode::Frame && f.body.value("cmd", "") == "SET_ACTIVITY")
                result.push_back(f.body["args"].value("activity", json()));
        return result;
    }

    // Read when a handshake arrives, so a test sets it before it starts the client.
    bool rejectHandshake = false;
    std::atomic<bool> stopReading{false}; // a hung chat client

private:
    // Serves one connection at a time on a single thread, which owns the client descriptor and the
    // input buffer. After a client leaves, the loop goes back to accepting, so a reconnect would
    // be counted too.
    void serve() {
        int client = -1;
        std::string input;
        while (!stop_) {
            // Watches the listener until someone connects and the connection from then on. The
            // descriptor is chosen anew on each pass because client changes below.
            pollfd watch{client >= 0 ? client : listener_, POLLIN, 0};
            flushOutbox(client);
            // Leaves received bytes in the socket, with the connection open, so the sender's
            // buffer fills up. The loop still checks stop_, so goAway can join the thread in this
            // mode.
            if (stopReading) {
                std::this_thread::sleep_for(5ms);
                continue;
            }
            // The 10 ms limit brings the loop back to stop_ and the outbox even when nothing
            // arrives.
            if (::poll(&watch, 1, 10) <= 0) continue;
            if (client < 0) {
                client = ::accept(listener_, nullptr, nullptr);
                ++connections_;
                // Half a frame left over from an earlier connection must not be joined to the
                // first bytes of this one.
                input.clear();
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            // Zero means the peer closed the connection and a negative value is an error; both end
            // this connection.
            if (n <= 0) {
                ::close(client);
                client = -1;
                continue;
            }
            input.append(buffer, static_cast<std::size_t>(n));
            // A stream socket keeps no frame borders: one read may bring several frames or part of
            // one. With a two-byte body a frame takes 10 bytes, so at 9 bytes the loop breaks and
            // waits for the rest.
            while (input.size() >= 8) {
                std::uint32_t opcode, length;
                std::memcpy(&opcode, input.data(), 4);
                std::memcpy(&length, input.data() + 4, 4);
                if (input.size() < 8 + length) break;
                Frame frame{static_cast<Opcode>(opcode), json::parse(input.substr(8, length))};
                input.erase(0, 8 + length);
                answer(frame);
            }
        }
        if (client >= 0) ::close(client);
    }

    void answer(const Frame& frame) {
        {
            // The inner block releases lock_ before the answer is sent, since send takes the same
            // lock and would otherwise deadlock.
            std::lock_guard guard(lock_);
            frames_.push_back(frame);
        }
        if (frame.opcode != Opcode::Handshake) return;
        if (rejectHandshake)
            send(Opcode::Close, {{"code", 4000}, {"message", "Invalid Client ID"}});
        else
            send(Opcode::Frame, {{"cmd", "DISPATCH"}, {"evt", "READY"}, {"data", {{"v", 1}}}});
    }

    void flushOutbox(int client) {
        // Without a connection the queued frames stay in the outbox for the next one.
        if (client < 0) return;
        std::lock_guard guard(lock_);
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; a SIGPIPE would
        // end the whole test program.
        for (const auto& frame : outbox_) ::send(client, frame.data(), frame.size(), MSG_NOSIGNAL);
        outbox_.clear();
    }

    std::string path_;
    int listener_ = -1;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::mutex lock_;
    std::vector<Frame> frames_;
    std::vector<std::string> outbox_;
};

class DiscordTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/presence-test-XXXXXX";
        folder_ = ::mkdtemp(pattern);
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        // Copied before setenv below, which may invalidate the pointer from getenv. An empty
        // string stands for a variable that was not set, and TearDown then unsets it.
        oldRuntime_ = old ? old : "";
        ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
        // The link handler registration writes below these.
        ::setenv("XDG_DATA_HOME", (folder_ + "/data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (folder_ + "/config").c_str(), 1);
        // Short enough that the fixed waits of 30 to 50 ms in the tests span several intervals.
        DiscordClient::processInterval = 10ms;
        flx::Settings::set("discordClientId", clientId);
        // The sink can be called while the test thread reads the lines, so both sides take
        // traceLock_.
        flx::setTraceSink([this](const std::string& line) {
            std::lock_guard guard(traceLock_);
            traces_.push_back(line);
        });
    }
    void TearDown() override {
        // The client is shut down before the sink is removed and the folder deleted, as it may use
        // both while it runs. Tests that have already shut it down rely on a second call being
        // harmless.
        DiscordClient::shutdown();
        flx::setTraceSink({});
        flx::Settings::set("discordClientId", "");
        if (oldRuntime_.empty())
            ::unsetenv("XDG_RUNTIME_DIR");
        else
            ::setenv("XDG_RUNTIME_DIR", oldRuntime_.c_str(), 1);
        std::filesystem::remove_all(folder_);
    }

    std::vector<std::string> traces() {
        std::lock_guard guard(traceLock_);
        return traces_;
    }
    // Compares whole lines, so the expected text has to include the source prefix with its number.
    bool traced(const std::string& line) {
        for (const auto& t : traces())
            if (t == line) return true;
        return false;
    }

    const std::string clientId = "901234567890";
    std::string folder_;

private:
    std::string oldRuntime_;
    std::mutex traceLock_;
    std::vector<std::string> traces_;
};

TEST(DiscordPresence, RecordAndTimestamps) {
    struct Case {
        std::optional<std::string> smallImageKey;
        bool hasStart;
        // Milliseconds, counted from now when there is a start. 90000 with a start gives
        // (1600000000000 + 90000) / 1000 = 1600000090; without one it gives just 90.
        double end;
        std::int64_t startSeconds, endSeconds;
    };
    const double now = 1600000000000;
    const Case cases[] = {
        {std::nullopt, false, 0, 0, 0},
        {"icon", true, 90000, 1600000000, 1600000090},
        {std::nullopt, false, 90000, 0, 90}, // the remaining time alone, as if an absolute time
        {std::nullopt, false, -5000, 0, -5},
        {std::nullopt, true, -5000, 1600000000, -5}, // no start added to a negative end
        {std::nullopt, true, 1999, 1600000000, 1600000001},
    };
    for (const auto& c : cases) {
        const auto p = DiscordClient::presence("Free Play", "Song", c.smallImageKey, c.hasStart, c.end, now);
        // Seconds are cut off, not rounded: an end of 1999 ms makes 1600000001.999, which is
        // expected as 1600000001.
        EXPECT_EQ(p.startTimestamp, c.startSeconds) << c.end;
        EXPECT_EQ(p.endTimestamp, c.endSeconds) << c.end;
        EXPECT_EQ(p.smallImageKey, c.smallImageKey);
        EXPECT_EQ(p.details, "Free Play");
        EXPECT_EQ(p.largeImageKey, "icon");
        EXPECT_EQ(p.largeImageText, "BWK' - Zev Week");
    }
}

TEST(DiscordPresence, ActivityCarriesOnlyWhatIsSet) {
    const auto menus = DiscordClient::presence("In the Menus", std::nullopt, std::nullopt, false, 0, 0);
    // Compares the whole object, so a state, small image or timestamps key appearing without a
    // value would fail the test.
    EXPECT_EQ(menus.toActivity(),
              json({{"details", "In the Menus"},
                    {"assets", {{"large_image", "icon"}, {"large_text", "BWK' - Zev Week"}}},
                    {"instance", false}}));

    const auto playing = DiscordClient::presence("Story", "Week 1", "dad", false, -5000, 0);
    const json activity = playing.toActivity();
    EXPECT_EQ(activity["state"], "Week 1");
    EXPECT_EQ(activity["assets"]["small_image"], "dad");
    // With no start there must be no start key at all, while the negative end is still sent.
    EXPECT_EQ(activity["timestamps"], json({{"end", -5}}));
}

TEST_F(DiscordTest, HandshakeReadyPresenceAndTheClientGoingAway) {
    FakeChatClient chat(folder_);
    DiscordClient::initialize();

    // ASSERT rather than EXPECT, because front() on an empty list below would be undefined.
    ASSERT_TRUE(eventually([&] { return !chat.frames().empty(); }));
    const auto hello = chat.frames().front();
    EXPECT_EQ(hello.opcode, Opcode::Handshake);
    EXPECT_EQ(hello.body, json({{"v", 1}, {"client_id", clientId}}));

    // Once ready, the chat client shows the menus.
    ASSERT_TRUE(eventually([&] { return !chat.activities().empty(); }));
    EXPECT_EQ(chat.activities().front()["details"], "In the Menus");

    const auto systemClock = DiscordClient::clock;
    // The clock is put back right after the call, so the expected times hold only if
    // changePresence reads it before it returns.
    DiscordClient::clock = [] { return 1600000000000.0; };
    DiscordClient::changePresence("Free Play", "Tutorial", "gf", true, 90000);
    DiscordClient::clock = systemClock;
    ASSERT_TRUE(eventually([&] { return chat.activities().size() >= 2; }));
    // Index 0 is the menus activity sent on ready, so the new one is second.
    const json shown = chat.activities()[1];
    EXPECT_EQ(shown["details"], "Free Play");
    EXPECT_EQ(shown["timestamps"], json({{"start", 1600000000}, {"end", 1600000090}}));

    // An error reply is only traced.
    chat.send(Opcode::Frame, {{"cmd", "SET_ACTIVITY"}, {"evt", "ERROR"}, {"data", {{"code", 4002}, {"message", "bad args"}}}});
    EXPECT_TRUE(eventually([&] { return traced("source/Discord:51: Error! 4002 : bad args"); }));

    chat.goAway();
    // The fake closes the socket without a Close frame, so code 1 and its text come from the
    // client's own side.
    EXPECT_TRUE(eventually([&] { return traced("source/Discord:56: Disconnected! 1 : Pipe closed"); }));
    DiscordClient::changePresence("Story Mode", "Week 1"); // the game goes on; nothing to send to
    std::this_thread::sleep_for(30ms);
    DiscordClient::shutdown();
    EXPECT_FALSE(DiscordClient::running());

    const auto lines = traces();
    for (const char* expected : {"source/Discord:15: Discord Client starting...", "source/Discord:22: Discord Client started.",
                                 "source/Discord:65: Discord Client initialized"})
        EXPECT_TRUE(traced(expected)) << expected;
    // The client id goes out in the handshake but must not show up in any trace line.
    for (const auto& line : lines) EXPECT_EQ(line.find(clientId), std::string::npos) << line;
}

TEST_F(DiscordTest, StartingRegistersTheLinkHandler) {
    DiscordClient::initialize();
    const std::string entry = folder_ + "/data/applications/discord-" + clientId + ".desktop";
    // No chat program listens in this test, so registration must not depend on a connection. The
    // trace is the signal to read the file, which has to be written by then.
    ASSERT_TRUE(eventually([&] { return traced("source/Discord:22: Discord Client started."); }));
    std::ifstream in(entry);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("MimeType=x-scheme-handler/discord-" + clientId + ";"), std::string::npos);
    EXPECT_NE(text.find("NoDisplay=true"), std::string::npos);
}

TEST(PresenceRegistration, EntryQuotesTheExecutableAndRefusesOddIds) {
    // The quotes inside the path must come out escaped within the quoted executable, with %u left
    // outside the quotes.
    const std::string entry = PresenceRegistration::desktopEntry("42", "/opt/my \"game\"/run");
    EXPECT_NE(entry.find("Exec=\"/opt/my \\\"game\\\"/run\" %u\n"), std::string::npos) << entry;
    // The id becomes part of a file name, so anything but digits is refused, and so is an empty
    // id.
    for (const char* bad : {"", "../../x", "12a", "1 2"}) EXPECT_FALSE(PresenceRegistration::isApplicationId(bad)) << bad;
    EXPECT_TRUE(PresenceRegistration::isApplicationId("901234567890"));
}

TEST_F(DiscordTest, HungChatClientNeverStallsTheGame) {
    FakeChatClient chat(folder_);
    DiscordClient::initialize();
    ASSERT_TRUE(eventually([&] { return !chat.activities().empty(); }));
    chat.stopReading = true;
    const std::string details(2000, 'x');
    // 2000 updates of 2000 characters each exceed what the socket buffers usually hold. A blocking
    // write would leave this loop or the shutdown hanging, so a stall shows as a test that does
    // not end.
    for (int step = 0; step < 2000; ++step) DiscordClient::changePresence(details, "Song"); // 4 MB unread
    DiscordClient::shutdown();
    EXPECT_FALSE(DiscordClient::running());
}

TEST_F(DiscordTest, RejectedHandshakeIsTracedAsADisconnect) {
    FakeChatClient chat(folder_);
    chat.rejectHandshake = true;
    DiscordClient::initialize();
    // Here the code and message are taken from the Close frame, unlike the local code 1 of a
    // dropped connection.
    EXPECT_TRUE(eventually([&] { return traced("source/Discord:56: Disconnected! 4000 : Invalid Client ID"); }));
}

TEST_F(DiscordTest, OnePresenceThreadPerRun) {
    FakeChatClient chat(folder_);
    DiscordClient::initialize();
    DiscordClient::initialize();
    ASSERT_TRUE(eventually([&] { return !chat.activities().empty(); }));
    // Gives a second thread, if there were one, time to connect before the count is checked.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(chat.connections(), 1);

    int starting = 0, initialized = 0;
    for (const auto& line : traces()) {
        starting += line == "source/Discord:15: Discord Client starting...";
        initialized += line == "source/Discord:65: Discord Client initialized";
    }
    EXPECT_EQ(starting, 1);
    // Each initialize call traces this line, while the starting line belongs to the single thread.
    EXPECT_EQ(initialized, 2);
    DiscordClient::shutdown();
    DiscordClient::shutdown(); // a second exit handler
}

TEST_F(DiscordTest, EmptyClientIdNeverConnectsButTracesTheStart) {
    // Replaces the id stored by SetUp, and has to happen before initialize.
    flx::Settings::set("discordClientId", "");
    FakeChatClient chat(folder_);
    DiscordClient::initialize();
    EXPECT_TRUE(eventually([&] { return traced("source/Discord:22: Discord Client started."); }));
    DiscordClient::changePresence("In the Menus", std::nullopt);
    // That something does not happen cannot be polled for, so the test waits a fixed time before
    // it expects no connection.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(chat.connections(), 0);
    EXPECT_TRUE(traced("source/Discord:15: Discord Client starting..."));
}

TEST(PresenceConnection, FramesAreLittleEndianOpcodeAndLength) {
    const std::string frame = PresenceConnection::encodeFrame(Opcode::Pong, "{}");
    // The length is given because the literal contains zero bytes, at the first of which a plain C
    // string would end: 4 bytes of opcode, 4 of length and 2 of body make 10.
    EXPECT_EQ(frame, std::string("\x04\0\0\0\x02\0\0\0{}", 10));
}

TEST(PresenceConnection, SocketPathsFallBackToTmp) {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    // This test runs without the fixture, so it copies the variable before unsetting it and puts
    // it back itself.
    const std::string saved = old ? old : "";
    ::unsetenv("XDG_RUNTIME_DIR");
    const auto paths = PresenceConnection::socketPaths();
    ASSERT_EQ(paths.size(), 10u);
    EXPECT_EQ(paths.front(), "/tmp/discord-ipc-0");
    EXPECT_EQ(paths.back(), "/tmp/discord-ipc-9");
    if (!saved.empty()) ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

} // namespace
