#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace flx {

// Replaces a file's content so that a reader (or the next run after a crash or power loss) finds
// either the old bytes or the new ones, never a mixture: the bytes go to a temporary file in the same
// folder, are synced, and the temporary file is renamed over the old one.
class AtomicFile {
public:
    // Creates missing parent folders. On failure the old file is untouched, the temporary file is
    // removed, and error (when given) says what went wrong.
    static bool write(const std::filesystem::path& file, std::string_view bytes, mode_t mode = 0644,
                      std::string* error = nullptr);

    // Tests interrupt a write here: the hook runs once the temporary file is complete and synced,
    // just before the rename; returning false abandons the write as a crash at that point would.
    using Hook = std::function<bool(const std::filesystem::path& temporaryFile)>;
    static void setBeforeReplaceHook(Hook hook);
};

} // namespace flx
