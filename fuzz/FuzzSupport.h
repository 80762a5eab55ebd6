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

// Where scratch folders go: $TMPDIR when set, else memory (/dev/shm) when the machine has it, so that
// writing and syncing a file for every input costs no disk time, else the temporary folder.
inline std::filesystem::path scratchBase() {
    if (const char* chosen = std::getenv("TMPDIR"); chosen && *chosen) return chosen;
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    if (std::filesystem::is_directory(memory, error) && ::access(memory.c_str(), W_OK) == 0) return memory;
    return std::filesystem::temp_directory_path();
}

// The folder this process may write in, made on first use, removed when the process exits normally,
// and entered as the working folder when asked (readers that resolve paths against it then stay
// inside).
inline const std::filesystem::path& scratch(bool enter = false) {
    struct Folder {
        std::filesystem::path path;
        ~Folder() {
            std::error_code error;
            std::filesystem::remove_all(path, error);
        }
    };
    static const Folder folder = [] {
        std::string pattern = (scratchBase() / "zev-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return Folder{pattern};
    }();
    if (enter) std::filesystem::current_path(folder.path);
    return folder.path;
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
