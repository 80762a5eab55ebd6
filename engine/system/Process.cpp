/*
 * Runs helper programs through fork and exec, either collecting their output or letting them go on
 * alone. Both ways first resolve the program with findProgram and build the argument vector, so
 * the child has only system calls left to make. run reads a pipe to its end and then reaps the
 * child; spawnDetached forks twice and learns from a pipe whether exec worked.
 */
#include "engine/system/Process.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace flx {

namespace {

// The argument vector, built before fork: after it only async-signal-safe calls are allowed.
struct ArgumentVector {
    // The pointers lead into the caller's strings, so argv must outlive this object and stay
    // unchanged. execv finds the end of the list by the closing null.
    explicit ArgumentVector(const std::vector<std::string>& argv) {
        for (const std::string& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
        pointers.push_back(nullptr);
    }
    std::vector<char*> pointers;
};

void closeBoth(int fds[2]) {
    ::close(fds[0]);
    ::close(fds[1]);
}

// In the child: stdin from /dev/null, stdout to the given descriptor (or /dev/null), then exec.
[[noreturn]] void execChild(const std::string& program, ArgumentVector& args, int stdoutFd) {
    // dup2 clears close-on-exec on its copies, so descriptors 0 and 1 survive exec while the
    // original closes. Standard error stays the parent's.
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(stdoutFd >= 0 ? stdoutFd : null, STDOUT_FILENO);
    }
    ::execv(program.c_str(), args.pointers.data());
    ::_exit(127);
}

int waitFor(pid_t pid) {
    int status = 0;
    // A signal handled by this process can interrupt the wait, which then has to be repeated or
    // the child would stay unreaped.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

Process::Result Process::run(const std::vector<std::string>& argv) {
    Result result;
    if (argv.empty()) return result;
    const auto program = findProgram(argv[0]);
    if (!program) return result;
    ArgumentVector args(argv);

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return result;
    const pid_t pid = ::fork();
    if (pid < 0) {
        closeBoth(out);
        return result;
    }
    if (pid == 0) execChild(*program, args, out[1]);

    ::close(out[1]);
    char buffer[4096];
    // The read ends once no copy of the write end is open, hence the parent's close before it.
    // Waiting for the child first could hang: a program that fills the pipe blocks until somebody
    // reads.
    for (;;) {
        const ssize_t got = ::read(out[0], buffer, sizeof buffer);
        if (got > 0) result.output.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR) break;
    }
    ::close(out[0]);
    result.exitCode = waitFor(pid);
    // execChild exits with 127 when exec fails. An end by signal gives -1 and still counts as
    // started.
    result.started = result.exitCode != 127;
    return result;
}

bool Process::spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    const auto program = findProgram(argv[0]);
    if (!program) return false;
    ArgumentVector args(argv);

    // The grandchild's exec closes this pipe; a byte in it means exec failed.
    int status[2];
    if (::pipe2(status, O_CLOEXEC) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) {
        closeBoth(status);
        return false;
    }
    if (child == 0) {
        ::setsid();
        // The middle process exits at once and is reaped below, so the grandchild is adopted by
        // the system, which reaps it later.
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
            if (null >= 0) {
                ::dup2(null, STDIN_FILENO);
                ::dup2(null, STDOUT_FILENO);
            }
            ::execv(program->c_str(), args.pointers.data());
            const char failed = 1;
            (void)!::write(status[1], &failed, 1);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(status[1]);
    const bool forked = waitFor(child) == 0;
    char failed = 0;
    ssize_t got;
    while ((got = ::read(status[0], &failed, 1)) < 0 && errno == EINTR) {
    }
    ::close(status[0]);
    // End of file (0) means exec closed the pipe; the failure byte makes got 1. A failed second
    // fork also leaves the pipe empty, so forked has to be checked too.
    return forked && got == 0;
}

std::optional<std::string> Process::findProgram(const std::string& name) {
    if (name.empty()) return std::nullopt;
    if (name.find('/') != std::string::npos)
        return ::access(name.c_str(), X_OK) == 0 ? std::optional<std::string>(name) : std::nullopt;
    const char* path = std::getenv("PATH");
    const std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        // The last entry has no colon, so npos is cut to the length. "/usr/bin::/bin" gives
        // "/usr/bin" (0 to 8), an empty entry that is skipped, then "/bin" (10 to 14); start
        // becomes 15 and the loop ends.
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = dirs.substr(start, end - start);
        if (!dir.empty()) {
            const std::string candidate = dir + "/" + name;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

} // namespace flx
