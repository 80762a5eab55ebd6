#include "engine/system/ExitEvent.h"

#include <exception>
#include <vector>

#include "engine/system/Save.h"
#include "engine/core/Trace.h"

namespace flx {

namespace {
std::vector<ExitEvent::Listener> listeners;
} // namespace

void ExitEvent::add(Listener listener) {
    if (listener) listeners.push_back(std::move(listener));
}

void ExitEvent::dispatch(int exitCode) {
    // A listener may add another; only those present when the event fired run.
    const std::vector<Listener> current = listeners;
    for (const Listener& listener : current) {
        try {
            listener(exitCode);
        } catch (const std::exception& e) {
            FLX_TRACE(std::string("exit listener failed: ") + e.what());
        } catch (...) {
            FLX_TRACE("exit listener failed");
        }
    }
    Save::flushAll();
}

void ExitEvent::clear() { listeners.clear(); }

} // namespace flx
