#pragma once

#include <optional>
#include <string>
#include <vector>

namespace flx {

// Starts helper programs (browser opener, file dialogs). Arguments go to the program exactly as
// given, one string each: there is no shell, so nothing in them is ever interpreted.
class Process {
public:
    struct Result {
        bool started = false; // false: the program could not be run at all
        int exitCode = -1;    // the exit status, or -1 when it ended by a signal
        std::string output;   // what it wrote to standard output
    };

    // Runs a program, waits for it and collects its standard output (standard input is empty).
    static Result run(const std::vector<std::string>& argv);

    // Starts a program that goes on by itself (a browser); true when it was started. It is not
    // waited for and leaves no zombie behind.
    static bool spawnDetached(const std::vector<std::string>& argv);

    // The full path of a program: a name containing "/" as it is (when executable), otherwise the
    // first match in $PATH.
    static std::optional<std::string> findProgram(const std::string& name);
};

} // namespace flx
