/*
 * Writes bytes through a uniquely named neighbour file and one rename. The order matters: create
 * the folder, fill and sync the temporary file, ask the hook, close, rename, then sync the folder.
 * Failures up to the hook go through the abandon lambda; later ones unlink by hand because the
 * descriptor is already closed. The hook is the only state that calls share, and hookMutex guards
 * it.
 */
#include "engine/system/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace flx {

namespace fs = std::filesystem;

namespace {

std::mutex hookMutex;
AtomicFile::Hook beforeReplace;

bool fail(std::string* error, const std::string& what, int code = errno) {
    if (error) *error = what + ": " + std::strerror(code);
    return false;
}

// ::write may take only part of the bytes, so the view shrinks by what was taken until it is
// empty: of 10 bytes with 4 taken, 6 remain for the next round. EINTR means nothing was written
// yet, so the same bytes are tried again.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced is no reason to fail the write.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool runHook(const fs::path& temporary) {
    std::lock_guard lock(hookMutex);
    return !beforeReplace || beforeReplace(temporary);
}

} // namespace

bool AtomicFile::write(const fs::path& file, std::string_view bytes, mode_t mode, std::string* error) {
    const fs::path folder = file.parent_path();
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) return fail(error, "cannot create " + folder.string(), ec.value());

    std::string temporary = file.string() + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return fail(error, "cannot create a temporary file in " + folder.string());

    const auto abandon = [&](const std::string& what) {
        // Kept first, because close and unlink may overwrite errno.
        const int code = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail(error, what, code);
    };
    // mkostemp creates the file for its owner alone; fchmod then sets the requested mode exactly,
    // whatever the umask.
    if (::fchmod(fd, mode) != 0) return abandon("cannot set the mode of " + temporary);
    if (!writeAll(fd, bytes)) return abandon("cannot write " + temporary);
    if (::fsync(fd) != 0) return abandon("cannot sync " + temporary);
    if (!runHook(temporary)) {
        // A hook that refuses sets no errno of its own, so a definite code is given for the
        // message.
        errno = EINTR;
        return abandon("write of " + file.string() + " interrupted");
    }
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return fail(error, "cannot close " + temporary, code);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return fail(error, "cannot replace " + file.string(), code);
    }
    syncFolder(folder);
    return true;
}

void AtomicFile::setBeforeReplaceHook(Hook hook) {
    std::lock_guard lock(hookMutex);
    beforeReplace = std::move(hook);
}

} // namespace flx
