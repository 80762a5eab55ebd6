/*
 * Fetches a small text over https with libcurl, one fresh handle per call. get sets up the handle,
 * lets receive collect the body in a Transfer, then turns the curl code and the HTTP status into a
 * Result. request wraps the same call in a detached thread and hands the Result to the main
 * thread, so callbacks need no locking against main-thread code.
 */
#include "engine/system/Http.h"

#include <memory>
#include <mutex>
#include <thread>

#include <curl/curl.h>

#include "engine/core/MainThread.h"

namespace flx {

namespace {

// curl_global_init must finish before any handle is made, and several threads may arrive here
// together; call_once makes the later ones wait for the first.
void initialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::string body;
    std::size_t limit = 0;
    bool overLimit = false;
};

// curl treats a return value other than the byte count as a failed write and stops. With a limit
// of 65536 and 65000 bytes held, a chunk of 1000 is refused whole, while a body of exactly 65536
// passes.
std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->limit) {
        transfer->overLimit = true;
        return 0; // aborts the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

std::string errorText(CURLcode code, const Transfer& transfer) {
    if (code == CURLE_OPERATION_TIMEDOUT) return "timeout";
    // An abort from receive reaches curl as a plain write error, so the flag is what tells an
    // oversized body from other failures.
    if (transfer.overLimit || code == CURLE_FILESIZE_EXCEEDED) return "response too large";
    return curl_easy_strerror(code);
}

void configure(CURL* curl, const std::string& url, const Http::Options& options, Transfer& transfer) {
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
        // Clears the default certificate folder, which would otherwise be trusted alongside the
        // given file.
        curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    }
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    // Lets curl refuse early when the server announces too large a size; receive covers bodies
    // whose size is not announced.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // time-outs without signals: safe on worker threads
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "ZevWeek");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
    // curl keeps this pointer, so the Transfer must outlive the perform call.
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
}

} // namespace

Http::Result Http::get(const std::string& url, const Options& options) {
    initialiseOnce();
    Result result;
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        result.error = "cannot start a transfer";
        return result;
    }
    Transfer transfer;
    transfer.limit = options.maxBodyBytes;
    configure(curl.get(), url, options, transfer);

    const CURLcode code = curl_easy_perform(curl.get());
    // Read before the code is checked, so a transfer that broke off after the headers still
    // reports its status.
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &result.status);
    if (code != CURLE_OK) {
        result.error = errorText(code, transfer);
    } else if (result.status >= 400) {
        result.error = "Http Error #" + std::to_string(result.status);
    } else {
        // The body is handed over only here; on any error Result::body stays empty.
        result.ok = true;
        result.body = std::move(transfer.body);
    }
    return result;
}

void Http::request(const std::string& url, std::function<void(const std::string&)> onData,
                   std::function<void(const std::string&)> onError, Options options) {
    initialiseOnce();
    std::thread([url, options = std::move(options), onData = std::move(onData),
                 onError = std::move(onError)]() mutable {
        Result result = get(url, options);
        MainThread::post([result = std::move(result), onData = std::move(onData), onError = std::move(onError)] {
            if (result.ok) {
                if (onData) onData(result.body);
            } else if (onError) {
                onError(result.error);
            }
        });
    }).detach();
}

} // namespace flx
