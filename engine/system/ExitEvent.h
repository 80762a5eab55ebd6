#pragma once

#include <functional>

namespace flx {

// The application's exit event. A normal close dispatches it once: the listeners run in the order
// they were added, then every save slot bound during the run is written. The fatal-error path never
// dispatches it.
class ExitEvent {
public:
    using Listener = std::function<void(int exitCode)>;

    static void add(Listener listener);
    // A listener that throws is traced and the rest still run, so the saves are still written.
    static void dispatch(int exitCode = 0);
    // Removes every listener (tests).
    static void clear();
};

} // namespace flx
