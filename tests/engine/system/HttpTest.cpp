/*
 * Runs the HTTPS client against local TLS servers that answer from files holding whole raw
 * responses, status line and headers included. Certificates, response files and the two servers
 * are made once for the suite and shared through static pointers. Blocking get calls cover bodies,
 * statuses, the size limit, certificate checks, the timeout and the refusal of plain HTTP. The
 * last test covers request, which answers through the main-thread queue.
 */
#include "engine/system/Http.h"

#include <thread>

#include <gtest/gtest.h>

#include "engine/core/MainThread.h"
#include "engine/system/Process.h"
#include "support/LocalHttpsServer.h"
#include "support/TempFolder.h"

namespace flx {
namespace {

namespace fs = std::filesystem;

// A CA and certificates made for this run only: "good" for 127.0.0.1, "elsewhere" for another host
// name, both signed by the test CA; "stranger" is a second CA the server never used.
class HttpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Returning here leaves ready false and the pointers null; SetUp then skips each test
        // before its body can use them.
        if (!test::TestCertificates::available()) return;
        dir = new test::TempFolder;
        test::TestCertificates certificates(*dir);
        ready = certificates.makeCa("ca") && certificates.makeCa("stranger") &&
                certificates.makeHost("good", "IP:127.0.0.1", "ca") &&
                certificates.makeHost("elsewhere", "DNS:elsewhere.invalid", "ca");
        // There is no Content-Length, so under HTTP/1.0 the body ends when the connection closes.
        const std::string ok = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
        dir->write("www/version.downloadMe", ok + "0.2.8\n");
        dir->write("www/empty", ok);
        dir->write("www/missing", "HTTP/1.0 404 Not Found\r\n\r\nnot here");
        dir->write("www/broken", "HTTP/1.0 500 Internal Server Error\r\n\r\n");
        // 64 * 1024 = 65536 bytes is the largest body accepted here; the next file is one byte
        // longer and must fail.
        dir->write("www/exact", ok + std::string(64 * 1024, 'v'));
        dir->write("www/huge", ok + std::string(64 * 1024 + 1, 'h'));
        // Announces its 100000 bytes in the header, so the limit is checked for a declared length
        // as well as for a body that grows past it.
        dir->write("www/huge-declared",
                   "HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\n" + std::string(100000, 'h'));
        server = new test::TlsServer(*dir / "www", certificates.path("good", "pem"), certificates.path("good", "key"));
        wrongHost = new test::TlsServer(*dir / "www", certificates.path("elsewhere", "pem"),
                                        certificates.path("elsewhere", "key"));
    }
    static void TearDownTestSuite() {
        // The servers go before the folder they serve from. After an early return in
        // SetUpTestSuite these pointers are null, and deleting them does nothing.
        delete server;
        delete wrongHost;
        delete dir;
    }
    void SetUp() override {
        if (!ready) GTEST_SKIP() << "openssl is needed to make the test certificates";
    }
    // Options that trust ca.pem, the CA that signed the certificates of both servers. It
    // dereferences dir, so it may be called only once the suite has been set up.
    static Http::Options trustingTestCa() {
        Http::Options options;
        options.caFile = (*dir / "ca.pem").string();
        return options;
    }

    static inline test::TempFolder* dir = nullptr;
    static inline test::TlsServer* server = nullptr;
    static inline test::TlsServer* wrongHost = nullptr;
    static inline bool ready = false;
    // Keeps a proxy configured in the environment from being used for the loopback address.
    test::ScopedEnv noProxy{"no_proxy", "127.0.0.1"};
};

TEST_F(HttpTest, BodyStatusAndSizeOutcomes) {
    struct Case {
        const char* file;
        bool ok;
        std::string bodyOrError;
    };
    const Case cases[] = {
        {"version.downloadMe", true, "0.2.8\n"}, // untrimmed, as received
        {"empty", true, ""},
        {"exact", true, std::string(64 * 1024, 'v')},
        {"missing", false, "Http Error #404"},
        {"broken", false, "Http Error #500"},
        {"huge", false, "response too large"},
        {"huge-declared", false, "response too large"},
    };
    for (const Case& c : cases) {
        const Http::Result result = Http::get(server->url(c.file), trustingTestCa());
        EXPECT_EQ(result.ok, c.ok) << c.file << ": " << result.error;
        EXPECT_EQ(c.ok ? result.body : result.error, c.bodyOrError) << c.file;
    }
}

TEST_F(HttpTest, CertificatesMustBeTrustedAndMatchTheHost) {
    Http::Options stranger;
    stranger.caFile = (*dir / "stranger.pem").string();
    // The requested file is the same good response in each case, so only the certificate can be at
    // fault: its CA is not the one given, is absent from the system store, or it was issued for
    // another host.
    const std::pair<const char*, Http::Result> cases[] = {
        {"untrusted CA", Http::get(server->url("version.downloadMe"), stranger)},
        {"system store only", Http::get(server->url("version.downloadMe"))},
        {"other host name", Http::get(wrongHost->url("version.downloadMe"), trustingTestCa())},
    };
    for (const auto& [what, result] : cases) {
        EXPECT_FALSE(result.ok) << what;
        EXPECT_TRUE(result.body.empty()) << what;
        EXPECT_NE(result.error.find("certificate"), std::string::npos) << what << ": " << result.error;
        EXPECT_EQ(result.error.find("127.0.0.1"), std::string::npos) << "the address is a setting: " << result.error;
    }
}

TEST_F(HttpTest, SilentServerTimesOut) {
    test::SilentListener silent;
    Http::Options options = trustingTestCa();
    // The listener never answers, so this limit on the whole request is what ends the call.
    options.totalTimeoutMs = 300;
    const Http::Result result = Http::get("https://127.0.0.1:" + std::to_string(silent.port()) + "/v", options);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "timeout");
}

TEST_F(HttpTest, OnlyHttpsIsSpoken) {
    // Gives the address an open port, so that a refused connection cannot be what makes the
    // request fail.
    test::SilentListener plain;
    const Http::Result result = Http::get("http://127.0.0.1:" + std::to_string(plain.port()) + "/v");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
}

TEST_F(HttpTest, RequestAnswersOnTheMainThreadOnce) {
    std::vector<std::string> answers;
    std::thread::id answeredOn;
    const auto record = [&](const std::string& prefix) {
        // The prefix is captured by value because the returned callback outlives this call;
        // answers and answeredOn are locals of the test and are captured by reference.
        return [&, prefix](const std::string& text) {
            answers.push_back(prefix + text);
            answeredOn = std::this_thread::get_id();
        };
    };
    Http::request(server->url("version.downloadMe"), record("data "), record("error "), trustingTestCa());
    // Waiting for the first answer before the second request starts fixes the order that the check
    // below expects.
    for (int i = 0; i < 100 && answers.empty(); ++i) {
        MainThread::waitPending(std::chrono::milliseconds(100));
        MainThread::runPending();
    }
    Http::request(server->url("missing"), record("data "), record("error "), trustingTestCa());
    for (int i = 0; i < 100 && answers.size() < 2; ++i) {
        MainThread::waitPending(std::chrono::milliseconds(100));
        MainThread::runPending();
    }
    // Comparing the whole list also catches a request that has answered twice by now.
    EXPECT_EQ(answers, (std::vector<std::string>{"data 0.2.8\n", "error Http Error #404"}));
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

} // namespace
} // namespace flx
