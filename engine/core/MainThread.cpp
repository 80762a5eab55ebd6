/*
 * Keeps a mutex-guarded queue that post() fills and runPending() empties. The lock covers queue
 * access but not the running of tasks, and a condition variable wakes waitPending().
 */
#include "engine/core/MainThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace flx {

namespace {

struct Queue {
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<MainThread::Task> tasks;
};

// Never destroyed: a worker may still post while the process shuts down.
Queue& queue() {
    static Queue* q = new Queue;
    return *q;
}

} // namespace

void MainThread::post(Task task) {
    // An empty function would throw when called, so it is not queued.
    if (!task) return;
    Queue& q = queue();
    {
        std::lock_guard lock(q.mutex);
        q.tasks.push_back(std::move(task));
    }
    q.posted.notify_all();
}

std::size_t MainThread::runPending() {
    Queue& q = queue();
    std::deque<Task> batch;
    {
        std::lock_guard lock(q.mutex);
        // Taking the whole batch lets tasks run unlocked; a task calling post() would otherwise
        // lock the same mutex twice.
        batch.swap(q.tasks);
    }
    std::size_t ran = 0;
    while (!batch.empty()) {
        Task task = std::move(batch.front());
        batch.pop_front();
        try {
            task();
        } catch (...) {
            // Put back what did not run, ahead of anything posted meanwhile.
            std::lock_guard lock(q.mutex);
            // With A, B, C queued and B throwing, A has run, B is dropped and C returns to the
            // front.
            q.tasks.insert(q.tasks.begin(), std::make_move_iterator(batch.begin()),
                           std::make_move_iterator(batch.end()));
            throw;
        }
        ++ran;
    }
    return ran;
}

bool MainThread::waitPending(std::chrono::milliseconds timeout) {
    Queue& q = queue();
    std::unique_lock lock(q.mutex);
    return q.posted.wait_for(lock, timeout, [&] { return !q.tasks.empty(); });
}

std::size_t MainThread::pendingCount() {
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    return q.tasks.size();
}

} // namespace flx
