#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace flx {

// Limits and trust for one transfer.
struct HttpOptions {
    std::string caFile;    // when set, trust only the CAs in this PEM file (tests)
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 10000;
    std::size_t maxBodyBytes = 64 * 1024; // a longer body is an error
};

// HTTPS GET for small text files (the version check). Certificates and host names are verified
// against the system's CA store; only https is allowed, for redirects too. Error texts never
// contain the address, which is a setting.
class Http {
public:
    using Options = HttpOptions;

    struct Result {
        bool ok = false;
        long status = 0;   // the HTTP status, 0 when none arrived
        std::string body;  // ok: the body as received
        std::string error; // not ok: "timeout", "Http Error #404", "response too large", or the
                           // transfer library's text for the failure
    };

    // Blocks until the transfer ends; a status of 400 or more is an error.
    static Result get(const std::string& url, const Options& options = {});

    // Runs get() on a worker thread and calls onData(body) or onError(message) on the main thread
    // (through MainThread), exactly once.
    static void request(const std::string& url, std::function<void(const std::string& body)> onData,
                        std::function<void(const std::string& message)> onError, Options options = {});
};

} // namespace flx
