/*
 * Runs jobs from one locked queue on a fixed set of threads. submit() queues a job and counts it
 * as unfinished, a worker in work() takes it off and runs it unlocked, and the one that brings the
 * count to zero wakes wait(). An empty queue wouldn't do as the sign, since a job may still be
 * running after it left the queue.
 */
#include "ThreadPool.h"

#include <algorithm>
#include <utility>

#include "engine/core/Cpus.h"

namespace assetgen {

std::size_t ThreadPool::usableCpus() { return static_cast<std::size_t>(flx::Cpus::usable()); }

ThreadPool::ThreadPool(std::size_t threads) {
    const std::size_t count = std::max<std::size_t>(1, threads);
    workers_.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        workers_.emplace_back([this] { work(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    jobReady_.notify_all();
    for (auto& worker : workers_)
        worker.join();
}

void ThreadPool::submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        ++unfinished_;
    }
    jobReady_.notify_one();
}

void ThreadPool::wait() {
    std::unique_lock lock(mutex_);
    allDone_.wait(lock, [this] { return unfinished_ == 0; });
    // Taking the failure out lets the pool be used for another round of jobs.
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void ThreadPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            jobReady_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping ends a worker only once the queue is empty, so the destructor still runs
            // the jobs left in it.
            if (queue_.empty()) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        std::exception_ptr thrown;
        try {
            job();
        } catch (...) {
            thrown = std::current_exception();
        }
        std::lock_guard lock(mutex_);
        if (thrown && !failure_) failure_ = thrown;
        if (--unfinished_ == 0) allDone_.notify_all();
    }
}

} // namespace assetgen
