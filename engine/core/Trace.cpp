/*
 * Formats trace lines and sends them to the installed sink or to stdout, with one mutex guarding
 * both the sink and the output.
 */
#include "engine/core/Trace.h"

#include <cstdio>
#include <mutex>

namespace flx {

namespace {
std::mutex traceMutex;
TraceSink traceSink;
} // namespace

void trace(std::string_view file, int line, std::string_view text) {
    std::string out;
    out.reserve(file.size() + text.size() + 16);
    out.append(file).append(":").append(std::to_string(line)).append(": ").append(text);
    // Held through the sink call, so a sink must not call trace() or setTraceSink() itself.
    std::lock_guard lock(traceMutex);
    if (traceSink) {
        traceSink(out);
        return;
    }
    out.push_back('\n');
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

std::string traceFileName(std::string_view path) {
    // List order decides which folder is tried first, and rfind takes its last occurrence:
    // "/w/source/ui/Menu.cpp" becomes "source/ui/Menu.cpp" and finally "source/Menu".
    for (std::string_view top : {"/engine/", "/source/", "/tools/", "/tests/", "/app/"}) {
        auto at = path.rfind(top);
        if (at != std::string_view::npos) {
            path.remove_prefix(at + 1);
            break;
        }
    }
    auto dot = path.rfind('.');
    // A dot followed by a slash belongs to a folder name, not an extension.
    if (dot != std::string_view::npos && path.find('/', dot) == std::string_view::npos) path = path.substr(0, dot);
    // The game's classes trace as "source/<Class>": their subsystem folder is not part of the name.
    if (path.starts_with("source/")) {
        const auto slash = path.rfind('/');
        return "source/" + std::string(path.substr(slash + 1));
    }
    return std::string(path);
}

void setTraceSink(TraceSink sink) {
    std::lock_guard lock(traceMutex);
    traceSink = std::move(sink);
}

} // namespace flx
