#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

namespace flx {

// Hands work from any thread to the main thread. Workers (HTTP, file dialogs) post their results here;
// the frame loop runs what is pending at the start of each step, so callbacks touch game state only
// on the main thread.
class MainThread {
public:
    using Task = std::function<void()>;

    // Queues a task; safe from any thread.
    static void post(Task task);

    // Runs, in posting order, the tasks posted before this call (tasks they post wait for the next
    // call). Returns how many ran. A task that throws propagates; the tasks after it stay queued.
    static std::size_t runPending();

    // Blocks until at least one task is pending or the time is up; true when one is pending.
    // For tests and blocking waits; the frame loop never needs it.
    static bool waitPending(std::chrono::milliseconds timeout);

    static std::size_t pendingCount();
};

} // namespace flx
