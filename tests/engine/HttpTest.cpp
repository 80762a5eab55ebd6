#include "engine/Http.h"

#include <csignal>
#include <thread>

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/MainThread.h"
#include "engine/Process.h"
#include "support/TempFolder.h"

namespace flx {
namespace {

namespace fs = std::filesystem;

// A listening socket on a free loopback port.
struct Listener {
    // Binding to port 0 lets the kernel pick a free port, and getsockname then writes the chosen
    // one back into the same address. Nothing here calls accept, so a client can connect but gets
    // no answer.
    Listener() {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd, 8) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("no loopback port");
        port = ntohs(address.sin_port);
    }
    ~Listener() { ::close(fd); }
    int fd;
    int port;
};

// The temporary lives until the end of the return statement, so the port number is copied first
// and the socket is closed before the caller hands the port to a server.
int freePort() { return Listener().port; }

// A probe that only connects and hangs up; the TLS server sees a connection that ends before any
// handshake.
bool accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// openssl's test server answering GET /name with the file "name" (status line and headers included)
// from a folder.
class TlsServer {
public:
    // The server needs a fixed port on its command line, so the port is chosen before the process
    // exists and kept for url().
    TlsServer(const fs::path& folder, const fs::path& cert, const fs::path& key) : port_(freePort()) {
        const std::vector<std::string> argv = {"openssl", "s_server", "-quiet", "-HTTP",
                                               "-accept", "127.0.0.1:" + std::to_string(port_),
                                               "-cert", cert.string(), "-key", key.string()};
        // The lookup and the argument array are finished before the fork, which leaves the child
        // with little more than system calls to make. The pointers in args refer to the strings in
        // argv, so argv has to stay alive and unchanged until the exec.
        const auto program = Process::findProgram("openssl");
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a test that was killed
            // The server resolves request names against its working directory, so GET /empty is
            // answered from the file "empty" in this folder. The child leaves through _exit so
            // that it does not run the test program's exit handlers or flush its copied buffers.
            if (::chdir(folder.c_str()) != 0) _exit(126);
            ::execv(program->c_str(), args.data());
            _exit(127);
        }
        // The fork returns before openssl is listening. Up to 200 probes 10 ms apart give it about
        // 2 seconds, and the wait ends at the first connection that succeeds.
        for (int i = 0; i < 200 && !accepts(port_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~TlsServer() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    std::string url(const std::string& name) const { return "https://127.0.0.1:" + std::to_string(port_) + "/" + name; }

private:
    int port_;
    pid_t pid_;
};

// True only for exit code 0, so the certificate steps can be chained with && and stop at the first
// that fails.
bool openssl(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"openssl"};
    argv.insert(argv.end(), args.begin(), args.end());
    return Process::run(argv).exitCode == 0;
}

// A CA and certificates made for this run only: "good" for 127.0.0.1, "elsewhere" for another host
// name, both signed by the test CA; "stranger" is a second CA the server never used.
class HttpTest : public ::testing::Test {
protected:
    // Runs once for the suite, since making keys and starting servers is slow compared with a
    // request. Without openssl it returns early, leaving ready false and the pointers null; SetUp
    // then skips each test, and deleting the null pointers in the tear-down does nothing.
    static void SetUpTestSuite() {
        if (!Process::findProgram("openssl")) return;
        dir = new test::TempFolder;
        const auto path = [](const char* name) { return (*dir / name).string(); };
        const std::vector<std::string> ec = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
        // Makes a self-signed certificate marked as a CA with permission to sign others. The key
        // and certificate are named after the argument, so "ca" gives ca.key and ca.pem.
        auto makeCa = [&](const char* name) {
            std::vector<std::string> args = {"req", "-x509"};
            args.insert(args.end(), ec.begin(), ec.end());
            args.insert(args.end(), {"-keyout", path(name) + ".key", "-out", path(name) + ".pem", "-subj",
                                     std::string("/CN=") + name, "-days", "2", "-addext",
                                     "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign"});
            return openssl(args);
        };
        auto makeLeaf = [&](const char* name, const std::string& altName) {
            std::vector<std::string> request = {"req"};
            request.insert(request.end(), ec.begin(), ec.end());
            request.insert(request.end(), {"-keyout", path(name) + ".key", "-out", path(name) + ".csr", "-subj",
                                           "/CN=" + altName});
            dir->write(std::string(name) + ".ext", "subjectAltName=" + altName + "\n");
            return openssl(request) &&
                   openssl({"x509", "-req", "-in", path(name) + ".csr", "-CA", path("ca") + ".pem", "-CAkey",
                            path("ca") + ".key", "-CAcreateserial", "-out", path(name) + ".pem", "-days", "2",
                            "-extfile", path(name) + ".ext"});
        };
        // The order matters: both leaf certificates are signed with the files that makeCa("ca")
        // writes.
        ready = makeCa("ca") && makeCa("stranger") && makeLeaf("good", "IP:127.0.0.1") &&
                makeLeaf("elsewhere", "DNS:elsewhere.invalid");
        const std::string ok = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
        dir->write("www/version.downloadMe", ok + "0.2.8\n");
        dir->write("www/empty", ok);
        dir->write("www/missing", "HTTP/1.0 404 Not Found\r\n\r\nnot here");
        dir->write("www/broken", "HTTP/1.0 500 Internal Server Error\r\n\r\n");
        // These two files sit on either side of the size limit: 65536 bytes must be accepted and
        // 65537 refused. Neither declares a length, so the client can only find out by counting
        // what arrives.
        dir->write("www/exact", ok + std::string(64 * 1024, 'v'));
        dir->write("www/huge", ok + std::string(64 * 1024 + 1, 'h'));
        // Here the excess is already known from the Content-Length header, and the outcome has to
        // be the same error.
        dir->write("www/huge-declared",
                   "HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\n" + std::string(100000, 'h'));
        server = new TlsServer(*dir / "www", *dir / "good.pem", *dir / "good.key");
        wrongHost = new TlsServer(*dir / "www", *dir / "elsewhere.pem", *dir / "elsewhere.key");
    }
    static void TearDownTestSuite() {
        // The servers go before the folder they serve from.
        delete server;
        delete wrongHost;
        delete dir;
    }
    void SetUp() override {
        if (!ready) GTEST_SKIP() << "openssl is needed to make the test certificates";
    }
    static Http::Options trustingTestCa() {
        Http::Options options;
        options.caFile = (*dir / "ca.pem").string();
        return options;
    }

    static inline test::TempFolder* dir = nullptr;
    static inline TlsServer* server = nullptr;
    static inline TlsServer* wrongHost = nullptr;
    static inline bool ready = false;
    // Keeps a proxy configured in the environment from taking over the loopback requests. It is a
    // member of the fixture, so it is in place for the length of each test.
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
        // Only one side of the result is compared: the body when success is expected, otherwise
        // the exact error text.
        EXPECT_EQ(c.ok ? result.body : result.error, c.bodyOrError) << c.file;
    }
}

// The same file is requested in three ways that must each fail on the certificate: with a CA that
// did not sign it, with default options, and with the right CA but a certificate for another name.
// An empty body shows that nothing was handed over from a peer that failed the check.
TEST_F(HttpTest, CertificatesMustBeTrustedAndMatchTheHost) {
    Http::Options stranger;
    stranger.caFile = (*dir / "stranger.pem").string();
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
    Listener silent; // accepts connections at the kernel level and never says a word
    Http::Options options = trustingTestCa();
    // The kernel completes the TCP connection from the backlog, so the client gets stuck waiting
    // for the TLS handshake. The time limit must therefore cover more than connecting.
    options.totalTimeoutMs = 300;
    const Http::Result result = Http::get("https://127.0.0.1:" + std::to_string(silent.port) + "/v", options);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "timeout");
}

TEST_F(HttpTest, OnlyHttpsIsSpoken) {
    // With a real listener on the port, the failure cannot come from a refused connection.
    Listener plain;
    const Http::Result result = Http::get("http://127.0.0.1:" + std::to_string(plain.port) + "/v");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
}

TEST_F(HttpTest, RequestAnswersOnTheMainThreadOnce) {
    std::vector<std::string> answers;
    std::thread::id answeredOn;
    const auto record = [&](const std::string& prefix) {
        // The prefix is copied because the parameter ends when record returns, long before the
        // callback runs. The other captures are references to locals of the test, and the vector
        // needs no lock as long as answers arrive on this thread.
        return [&, prefix](const std::string& text) {
            answers.push_back(prefix + text);
            answeredOn = std::this_thread::get_id();
        };
    };
    Http::request(server->url("version.downloadMe"), record("data "), record("error "), trustingTestCa());
    // Callbacks run inside runPending, so the test has to pump the queue itself. The 100 rounds of
    // at most 100 ms bound the wait to about 10 seconds if no answer comes.
    for (int i = 0; i < 100 && answers.empty(); ++i) {
        MainThread::waitPending(std::chrono::milliseconds(100));
        MainThread::runPending();
    }
    // Sent only after the first wait has ended, which keeps the order of the two answers
    // predictable.
    Http::request(server->url("missing"), record("data "), record("error "), trustingTestCa());
    for (int i = 0; i < 100 && answers.size() < 2; ++i) {
        MainThread::waitPending(std::chrono::milliseconds(100));
        MainThread::runPending();
    }
    // The whole list is compared, so a repeated answer, or both callbacks firing for one request,
    // would show up as an extra entry.
    EXPECT_EQ(answers, (std::vector<std::string>{"data 0.2.8\n", "error Http Error #404"}));
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

} // namespace
} // namespace flx
