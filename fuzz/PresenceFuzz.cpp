// Bytes as a chat client may send them over the presence socket: the connection reads its frames,
// answers what it understands and drops a corrupt stream, never crashing or hanging.
#include "FuzzSupport.h"
#include "shell/PresenceConnection.h"

#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>

namespace {

// The chat program's end: a socket listening where the connection looks first.
int listener() {
    static const int socket = [] {
        const auto folder = fuzz::scratch() / "runtime";
        std::filesystem::create_directories(folder);
        ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        const std::string path = PresenceConnection::socketPaths().front();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0)
            std::abort();
        return fd;
    }();
    return socket;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceTraces();
    const int server = listener();
    PresenceConnection connection({[] {}, [](int, const std::string&) {}, [](int, const std::string&) {}});
    connection.start("123456789");
    const int client = ::accept(server, nullptr, nullptr);
    if (client < 0) fuzz::broken("the connection reaches the chat program's socket");
    // More than the socket holds would wait on a reader that never comes: send what fits.
    ::send(client, data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
    ::shutdown(client, SHUT_WR);
    for (int round = 0; round < 3; ++round) connection.process();
    connection.shutdown();
    ::close(client);
    return 0;
}
