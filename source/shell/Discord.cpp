/*
 * Publishes the player's status through a presence connection that a background thread keeps
 * serviced. initialize() creates the connection and starts the thread, which registers the game,
 * starts the connection and then calls process() at intervals until told to stop. Presence from
 * changePresence() or the ready handler becomes a JSON activity and is handed over in send(),
 * under the same lock that process() runs under. shutdown() stops and joins the thread before it
 * closes the connection, after which initialize() may start anew.
 */
#include "shell/Discord.h"

#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "shell/PresenceConnection.h"
#include "shell/PresenceRegistration.h"
#include "engine/system/Settings.h"
#include "engine/core/Trace.h"

namespace {

constexpr const char* traceFile = "source/Discord";

// Everything the presence thread and the main thread share; the recursive mutex lets the ready
// handler, which runs inside process(), send its presence.
struct PresenceRuntime {
    // Guards connection, thread and started, while stopLock guards only stopping. Where both are
    // needed, lock is taken first.
    std::recursive_mutex lock;
    std::unique_ptr<PresenceConnection> connection;
    std::thread thread;
    std::mutex stopLock;
    std::condition_variable wake;
    bool stopping = false;
    bool started = false;

    // An exit that skipped shutdown() (a fatal error) still ends the thread before it goes away.
    ~PresenceRuntime() {
        {
            // Setting the flag under stopLock prevents a lost wake-up: the thread cannot be
            // between testing the flag and going to sleep when the notification arrives.
            std::lock_guard stopGuard(stopLock);
            stopping = true;
        }
        wake.notify_all();
        // Destroying a std::thread that is still joinable ends the program through std::terminate.
        // After shutdown() the handle is empty and this does nothing.
        if (thread.joinable()) thread.join();
    }
};

PresenceRuntime& runtime() {
    // Built on first use and destroyed at normal program exit, which is when the destructor above
    // runs.
    static PresenceRuntime r;
    return r;
}

double systemMillis() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

std::int64_t wholeSeconds(double ms) {
    // Cuts the fraction off, so 1999 ms gives 1. A value that is not finite becomes 0, which
    // toActivity() treats as no timestamp.
    const double seconds = std::trunc(ms / 1000);
    return std::isfinite(seconds) ? static_cast<std::int64_t>(seconds) : 0;
}

void send(const DiscordPresence& presence) {
    auto& r = runtime();
    std::lock_guard guard(r.lock);
    // Before initialize() and after shutdown() there is no connection, and the presence is dropped
    // silently.
    if (r.connection) r.connection->updatePresence(presence.toActivity());
}

} // namespace

std::function<double()> DiscordClient::clock = systemMillis;
std::chrono::milliseconds DiscordClient::processInterval{2000};

// Unset fields are left out rather than sent empty: a zero timestamp or an empty text gets no key,
// and the timestamps and assets objects appear only when they have content.
nlohmann::json DiscordPresence::toActivity() const {
    nlohmann::json activity = nlohmann::json::object();
    if (state && !state->empty()) activity["state"] = *state;
    if (!details.empty()) activity["details"] = details;
    if (startTimestamp != 0 || endTimestamp != 0) {
        nlohmann::json timestamps = nlohmann::json::object();
        if (startTimestamp != 0) timestamps["start"] = startTimestamp;
        if (endTimestamp != 0) timestamps["end"] = endTimestamp;
        activity["timestamps"] = timestamps;
    }
    nlohmann::json assets = nlohmann::json::object();
    if (!largeImageKey.empty()) assets["large_image"] = largeImageKey;
    if (!largeImageText.empty()) assets["large_text"] = largeImageText;
    if (smallImageKey && !smallImageKey->empty()) assets["small_image"] = *smallImageKey;
    if (!assets.empty()) activity["assets"] = assets;
    activity["instance"] = false;
    return activity;
}

DiscordPresence DiscordClient::presence(const std::string& details, std::optional<std::string> state,
                                        std::optional<std::string> smallImageKey, bool hasStartTimestamp,
                                        double endTimestamp, double nowMs) {
    const double start = hasStartTimestamp ? nowMs : 0;
    // A positive end is a duration in milliseconds added to the start. With a start at 1,000,000
    // ms and an end of 90,000, the record holds 1000 and 1090 seconds. An end of 0 stays 0 and is
    // omitted later.
    const double end = endTimestamp > 0 ? start + endTimestamp : endTimestamp;
    DiscordPresence p;
    p.details = details;
    p.state = std::move(state);
    p.smallImageKey = std::move(smallImageKey);
    p.startTimestamp = wholeSeconds(start);
    p.endTimestamp = wholeSeconds(end);
    return p;
}

void DiscordClient::initialize() {
    auto& r = runtime();
    {
        std::lock_guard guard(r.lock);
        // One presence thread per run: a later visit of the title only reports.
        if (!r.started) {
            r.started = true;
            {
                std::lock_guard stopGuard(r.stopLock);
                // An earlier shutdown() leaves the flag set, and the new thread would then skip
                // its loop at once.
                r.stopping = false;
            }
            // Created here so that presence sent before the thread connects is kept for it.
            r.connection = std::make_unique<PresenceConnection>(PresenceConnection::Handlers{
                .onReady = onReady, .onError = onError, .onDisconnected = onDisconnected});
            // The client id is read on the calling thread and handed over by value. The new thread
            // may begin immediately, but it waits at its first use of lock until this block is
            // left.
            r.thread = std::thread(run, flx::Settings::get("discordClientId"));
        }
    }
    flx::trace(traceFile, 65, "Discord Client initialized");
}

void DiscordClient::run(std::string clientId) {
    auto& r = runtime();
    flx::trace(traceFile, 15, "Discord Client starting...");
    // Starting the presence library registers the game's link handler first.
    if (!clientId.empty()) PresenceRegistration::registerApplication(clientId);
    {
        std::lock_guard guard(r.lock);
        if (r.connection) r.connection->start(clientId);
    }
    flx::trace(traceFile, 22, "Discord Client started.");

    std::unique_lock stopGuard(r.stopLock);
    while (!r.stopping) {
        // stopLock is released before lock is taken. Holding it would reverse the order used in
        // initialize(), risking a deadlock, and would make shutdown() wait for process() just to
        // set the flag.
        stopGuard.unlock();
        {
            std::lock_guard guard(r.lock);
            if (r.connection) r.connection->process();
        }
        stopGuard.lock();
        // Sleeps for up to processInterval but returns early once stopping is set; the condition
        // sends spurious wake-ups back to waiting.
        r.wake.wait_for(stopGuard, processInterval, [&] { return r.stopping; });
    }
}

void DiscordClient::changePresence(const std::string& details, std::optional<std::string> state,
                                   std::optional<std::string> smallImageKey, bool hasStartTimestamp,
                                   double endTimestamp) {
    send(presence(details, std::move(state), std::move(smallImageKey), hasStartTimestamp, endTimestamp, clock()));
}

void DiscordClient::shutdown() {
    auto& r = runtime();
    std::thread thread;
    {
        std::lock_guard guard(r.lock);
        // A second call, or one without initialize(), ends here.
        if (!r.started) return;
        r.started = false;
        // The handle is moved out so that the join below happens without holding lock. The thread
        // needs that lock for process(), so joining while holding it could wait forever.
        thread = std::move(r.thread);
    }
    {
        std::lock_guard stopGuard(r.stopLock);
        r.stopping = true;
    }
    r.wake.notify_all();
    if (thread.joinable()) thread.join();

    std::lock_guard guard(r.lock);
    // The thread has ended by now, so no process() call can follow. Resetting the pointer under
    // the lock makes later send() calls find no connection.
    if (r.connection) r.connection->shutdown();
    r.connection.reset();
}

bool DiscordClient::running() {
    auto& r = runtime();
    std::lock_guard guard(r.lock);
    // Tells whether the client was started and not yet shut down, not whether the connection is
    // up.
    return r.started;
}

// Goes through send() while process() still holds the lock on this same thread, which a plain
// mutex would not allow.
void DiscordClient::onReady() {
    DiscordPresence ready;
    ready.details = "In the Menus";
    send(ready);
}

void DiscordClient::onError(int errorCode, const std::string& message) {
    flx::trace(traceFile, 51, "Error! " + std::to_string(errorCode) + " : " + message);
}

void DiscordClient::onDisconnected(int errorCode, const std::string& message) {
    flx::trace(traceFile, 56, "Disconnected! " + std::to_string(errorCode) + " : " + message);
}
