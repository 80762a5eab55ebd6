/*
 * Runs small programs in forked child processes to check how FatalError::guard() ends them. An
 * escaping error is written to stderr and gives exit status 255 without an exit event, while a
 * normal quit dispatches the event and gives 0. Pipes bring the child's output back to the test.
 * Environment variables are set before the fork, so the child inherits them.
 */
#include "engine/game/FatalError.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/game/App.h"
#include "engine/system/ExitEvent.h"
#include "engine/game/State.h"

namespace {

struct ChildResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Reads until end of file, which a pipe reports only when all its write ends are closed, and then
// closes `fd`. A read error ends the loop too and keeps the text so far.
std::string readAll(int fd) {
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(fd);
    return text;
}

// Runs `body` as the whole program of a child process and collects its exit code and output.
template <class Body>
ChildResult runChild(Body body) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return {};
    // Text still buffered here would be copied by the fork, and the child's own flush would then
    // write it into the pipe.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        close(out[0]);
        close(err[0]);
        const int code = body();
        // _exit() does not flush stdio, so this has to come first. It also skips the exit handlers
        // and static destructors the child inherited from the test program.
        std::fflush(nullptr);
        _exit(code);
    }
    // While the parent held these write ends open, readAll() would wait for ever.
    close(out[1]);
    close(err[1]);
    ChildResult result;
    result.out = readAll(out[0]);
    result.err = readAll(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // An exit status keeps the low eight bits, so a returned -1 arrives as 255. The -1 here stands
    // for a child that did not exit normally, for example one killed by a signal.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Two updates pass before the throw, so the error comes out of the running loop and not out of
// start-up.
struct Exploding : flx::State {
    int frames = 0;
    void update(double) override {
        if (++frames == 3) throw std::runtime_error("Mod by 0 Error.");
    }
};

// An error escaping the frame loop: reported, no exit event, exit status 255 (-1).
TEST(FatalErrorTest, AnEscapingErrorEndsTheProcessWithMinusOneAndNoExitEvent) {
    setenv("FLX_BACKEND", "headless", 1);
    const ChildResult r = runChild([] {
        flx::ExitEvent::add([](int) { std::printf("exit event\n"); });
        return flx::FatalError::guard([] {
            flx::App app({"test", 320, 200});
            app.start(320, 200, [] { return std::make_shared<Exploding>(); });
            return app.run();
        });
    });
    EXPECT_EQ(r.exitCode, 255);
    EXPECT_NE(r.err.find("Mod by 0 Error."), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("exit event"), std::string::npos);
}

TEST(FatalErrorTest, ANormalQuitDispatchesTheExitEvent) {
    setenv("FLX_BACKEND", "headless", 1);
    setenv("FLX_HEADLESS_FRAMES", "5", 1);
    const ChildResult r = runChild([] {
        flx::ExitEvent::add([](int) { std::printf("exit event\n"); });
        return flx::FatalError::guard([] {
            flx::App app({"test", 320, 200});
            app.start(320, 200, [] { return std::make_shared<flx::State>(); });
            return app.run();
        });
    });
    // Removed again so that children forked by later tests do not inherit it.
    unsetenv("FLX_HEADLESS_FRAMES");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("exit event"), std::string::npos);
}

TEST(FatalErrorTest, AnErrorWithoutTextShowsNull) {
    setenv("FLX_BACKEND", "headless", 1);
    // An int is no std::exception and carries no message, so the report says "null".
    const ChildResult r = runChild([] { return flx::FatalError::guard([]() -> int { throw 42; }); });
    EXPECT_EQ(r.exitCode, 255);
    EXPECT_NE(r.err.find("null"), std::string::npos);
}

} // namespace
