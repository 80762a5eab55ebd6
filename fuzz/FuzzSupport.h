#pragma once

// What every fuzz target shares: a scratch folder of its own, trace lines silenced (a reader traces
// what it refuses, and printing would be most of the time spent), and a way to state a broken
// promise so that libFuzzer reports the input.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Trace.h"

namespace fuzz {

// The folder this process may write in, made on first use and entered as the working folder when
// asked (readers that resolve paths against it then stay inside).
inline const std::filesystem::path& scratch(bool enter = false) {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "zev-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    if (enter) std::filesystem::current_path(folder);
    return folder;
}

inline void silenceTraces() {
    static const bool once = [] {
        flx::setTraceSink([](const std::string&) {});
        return true;
    }();
    (void)once;
}

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A reader broke its promise: report it as a crash of this input.
[[noreturn]] inline void broken(const char* promise) {
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

inline std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzz
