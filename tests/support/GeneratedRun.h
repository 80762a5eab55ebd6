#pragma once

// For benchmarks that play the game: the generated run folder entered as the working directory,
// with a save folder of its own so no player's record is read or written.
//
//     flx::test::GeneratedRun run;
//     if (!run.entered()) bench.SkipWithError("no generated assets in the run folder");

#include <unistd.h>

#include <filesystem>

#include "support/TempFolder.h"

namespace flx::test {

class GeneratedRun {
public:
    GeneratedRun() : entered_(::chdir(FLX_RUN_DIR) == 0 && std::filesystem::exists("assets/data")) {}
    GeneratedRun(const GeneratedRun&) = delete;
    GeneratedRun& operator=(const GeneratedRun&) = delete;

    bool entered() const { return entered_; }

private:
    bool entered_;
    TempFolder data_;
    ScopedEnv home_{"XDG_DATA_HOME", data_.path().string()};
};

} // namespace flx::test
