#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace flx {

// Writes one trace line "file:line: text" to standard output (or to the installed sink).
void trace(std::string_view file, int line, std::string_view text);

// Trace from engine code: the file is this source file's path below the repository root.
#define FLX_TRACE(text) ::flx::trace(::flx::traceFileName(__FILE__), __LINE__, (text))

// "…/engine/Sound.cpp" -> "engine/Sound": the path from the first top-level folder, without extension.
std::string traceFileName(std::string_view path);

// Tests capture trace lines by installing a sink; an empty function restores standard output.
using TraceSink = std::function<void(const std::string& line)>;
void setTraceSink(TraceSink sink);

} // namespace flx
