#pragma once

// Fake helper programs for tests of code that runs other programs: a small script that records the
// arguments it got (NUL-separated, so spaces and quotes survive) and then does what the test says.

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "support/TempFolder.h"

namespace flx::test {

// Writes an executable script "name" into folder; it stores its arguments in "<name>.args" beside
// itself and then runs `then` (shell text written by the test itself).
inline std::filesystem::path writeFakeProgram(const TempFolder& folder, const std::string& name,
                                              const std::string& then = "exit 0") {
    const auto args = folder / (name + ".args");
    const auto program = folder.write(name, "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + args.string() +
                                                ".part'\nmv '" + args.string() + ".part' '" + args.string() +
                                                "'\n" + then + "\n");
    ::chmod(program.c_str(), 0755);
    return program;
}

// The arguments a fake program recorded, waiting up to five seconds for it to have run.
inline std::vector<std::string> recordedArguments(const TempFolder& folder, const std::string& name) {
    const auto file = folder / (name + ".args");
    for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string text = TempFolder::read(file);
    std::vector<std::string> args;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1)
        args.push_back(text.substr(start, end - start));
    return args;
}

// Text that a shell would act upon if it ever saw it.
inline const std::string hostileText = "a b;touch pwned $(touch pwned2) `touch pwned3` 'q\" \\ |&>x";

} // namespace flx::test
