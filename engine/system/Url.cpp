/*
 * Starts an external program with a web address as its argument. The program's name is state
 * shared by the whole process; one mutex guards it, so setOpener and openURL may run on different
 * threads.
 */
#include "engine/system/Url.h"

#include <mutex>

#include "engine/system/Process.h"
#include "engine/core/Trace.h"

namespace flx {

namespace {
std::mutex openerMutex;
std::string opener = "xdg-open";

// Returns a copy, so the lock is released before a process is started.
std::string currentOpener() {
    std::lock_guard lock(openerMutex);
    return opener;
}
} // namespace

std::string Url::withScheme(const std::string& url) {
    if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) return url;
    return "http://" + url;
}

bool Url::openURL(const std::string& url) {
    if (url.empty()) {
        FLX_TRACE("no address to open");
        return false;
    }
    const std::string program = currentOpener();
    if (!Process::spawnDetached({program, withScheme(url)})) {
        FLX_TRACE("could not start " + program + " to open a web page");
        return false;
    }
    return true;
}

void Url::setOpener(std::string program) {
    std::lock_guard lock(openerMutex);
    opener = program.empty() ? std::string("xdg-open") : std::move(program);
}

} // namespace flx
