#pragma once

// Throw-away HTTPS on 127.0.0.1 for tests: certificates made with openssl for this run, served by
// `openssl s_server -HTTP` from a folder whose files hold whole responses (status line, headers,
// body), and a silent listener standing in for a host that never answers. Loopback only.

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/system/Process.h"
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

// Certificate authorities and host certificates in a folder: NAME.pem and NAME.key.
class TestCertificates {
public:
    explicit TestCertificates(const TempFolder& folder) : folder_(folder) {}

    static bool available() { return Process::findProgram("openssl").has_value(); }

    bool makeCa(const std::string& name) const {
        std::vector<std::string> args = {"req", "-x509"};
        addNewKey(args);
        args.insert(args.end(), {"-keyout", path(name, "key"), "-out", path(name, "pem"), "-subj", "/CN=" + name,
                                 "-days", "2", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                                 "keyUsage=critical,keyCertSign"});
        return openssl(args);
    }

    // A host certificate for altName ("IP:127.0.0.1", "DNS:x.invalid") signed by the CA `ca`.
    bool makeHost(const std::string& name, const std::string& altName, const std::string& ca) const {
        std::vector<std::string> request = {"req"};
        addNewKey(request);
        request.insert(request.end(), {"-keyout", path(name, "key"), "-out", path(name, "csr"), "-subj", "/CN=" + altName});
        folder_.write(name + ".ext", "subjectAltName=" + altName + "\n");
        return openssl(request) &&
               openssl({"x509", "-req", "-in", path(name, "csr"), "-CA", path(ca, "pem"), "-CAkey", path(ca, "key"),
                        "-CAcreateserial", "-out", path(name, "pem"), "-days", "2", "-extfile", path(name, "ext")});
    }

    std::string path(const std::string& name, const std::string& extension) const {
        return (folder_ / (name + "." + extension)).string();
    }

private:
    static void addNewKey(std::vector<std::string>& args) {
        args.insert(args.end(), {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"});
    }
    static bool openssl(const std::vector<std::string>& args) {
        std::vector<std::string> argv{"openssl"};
        argv.insert(argv.end(), args.begin(), args.end());
        return Process::run(argv).exitCode == 0;
    }

    const TempFolder& folder_;
};

// `openssl s_server -HTTP` on a free loopback port, answering GET /name with the file www/name.
class TlsServer {
public:
    TlsServer(const std::filesystem::path& www, const std::string& cert, const std::string& key) {
        port_ = SilentListener().port();
        const std::vector<std::string> argv = {"openssl", "s_server", "-quiet", "-HTTP", "-accept",
                                               "127.0.0.1:" + std::to_string(port_), "-cert", cert, "-key", key};
        const auto program = Process::findProgram("openssl");
        if (!program) return;
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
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
    ~TlsServer() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    TlsServer(const TlsServer&) = delete;
    TlsServer& operator=(const TlsServer&) = delete;

    bool ready() const { return ready_; }
    std::string url(const std::string& name) const { return "https://127.0.0.1:" + std::to_string(port_) + "/" + name; }

private:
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

    int port_ = 0;
    pid_t pid_ = -1;
    bool ready_ = false;
};

// One CA and a server for 127.0.0.1 signed by it, serving the responses given with serve().
class LocalHttpsServer {
public:
    LocalHttpsServer() {
        TestCertificates certificates(folder_);
        if (!TestCertificates::available() || !certificates.makeCa("ca") ||
            !certificates.makeHost("host", "IP:127.0.0.1", "ca"))
            return;
        std::filesystem::create_directories(folder_ / "www");
        server_ = std::make_unique<TlsServer>(folder_ / "www", certificates.path("host", "pem"),
                                              certificates.path("host", "key"));
    }

    bool ready() const { return server_ && server_->ready(); }
    std::string caFile() const { return (folder_ / "ca.pem").string(); }
    std::string url(const std::string& name) const { return server_->url(name); }

    // The whole response GET /name gets from now on.
    void serve(const std::string& name, const std::string& response) const { folder_.write("www/" + name, response); }
    static std::string ok(const std::string& body) { return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body; }

private:
    TempFolder folder_;
    std::unique_ptr<TlsServer> server_;
};

} // namespace flx::test
