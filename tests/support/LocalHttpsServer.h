#pragma once

// A throw-away HTTPS server on 127.0.0.1 for the version check: a CA and a certificate for
// 127.0.0.1 made with openssl for this run, served by `openssl s_server -HTTP` from a folder whose
// files hold whole responses (status line, headers, body). A silent listener stands in for a host
// that never answers.

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/Process.h"
#include "support/TempFolder.h"

namespace flx::test {

// A loopback socket that accepts connections at the kernel level and never says a word.
class SilentListener {
public:
    SilentListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("no loopback port");
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(fd_); }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

class LocalHttpsServer {
public:
    LocalHttpsServer() {
        if (!Process::findProgram("openssl")) return;
        const auto path = [this](const std::string& name) { return (folder_ / name).string(); };
        const std::vector<std::string> ec = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
        std::vector<std::string> ca = {"req", "-x509"};
        ca.insert(ca.end(), ec.begin(), ec.end());
        ca.insert(ca.end(), {"-keyout", path("ca.key"), "-out", path("ca.pem"), "-subj", "/CN=test ca", "-days", "2",
                             "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                             "keyUsage=critical,keyCertSign"});
        std::vector<std::string> request = {"req"};
        request.insert(request.end(), ec.begin(), ec.end());
        request.insert(request.end(), {"-keyout", path("host.key"), "-out", path("host.csr"), "-subj", "/CN=127.0.0.1"});
        folder_.write("host.ext", "subjectAltName=IP:127.0.0.1\n");
        if (!openssl(ca) || !openssl(request) ||
            !openssl({"x509", "-req", "-in", path("host.csr"), "-CA", path("ca.pem"), "-CAkey", path("ca.key"),
                      "-CAcreateserial", "-out", path("host.pem"), "-days", "2", "-extfile", path("host.ext")}))
            return;
        std::filesystem::create_directories(folder_ / "www");
        start(path("host.pem"), path("host.key"));
    }
    ~LocalHttpsServer() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    LocalHttpsServer(const LocalHttpsServer&) = delete;
    LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

    bool ready() const { return ready_; }
    std::string caFile() const { return (folder_ / "ca.pem").string(); }
    std::string url(const std::string& name) const { return "https://127.0.0.1:" + std::to_string(port_) + "/" + name; }

    // The whole response GET /name gets from now on.
    void serve(const std::string& name, const std::string& response) const { folder_.write("www/" + name, response); }
    static std::string ok(const std::string& body) { return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body; }

private:
    static bool openssl(const std::vector<std::string>& args) {
        std::vector<std::string> argv{"openssl"};
        argv.insert(argv.end(), args.begin(), args.end());
        return Process::run(argv).exitCode == 0;
    }

    static bool accepts(int port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return ok;
    }

    void start(const std::string& cert, const std::string& key) {
        port_ = SilentListener().port();
        const std::vector<std::string> argv = {"openssl", "s_server", "-quiet", "-HTTP", "-accept",
                                               "127.0.0.1:" + std::to_string(port_), "-cert", cert, "-key", key};
        const auto program = Process::findProgram("openssl");
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        const std::string www = (folder_ / "www").string();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a test that was killed
            if (::chdir(www.c_str()) != 0) _exit(126);
            ::execv(program->c_str(), args.data());
            _exit(127);
        }
        for (int i = 0; i < 200 && !ready_; ++i) {
            ready_ = accepts(port_);
            if (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    TempFolder folder_;
    int port_ = 0;
    pid_t pid_ = -1;
    bool ready_ = false;
};

} // namespace flx::test
