#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace assetgen {

// A fixed set of worker threads running submitted jobs in any order. Jobs may submit further jobs;
// they must not call wait() themselves (a worker waiting on its own pool never finishes).
class ThreadPool {
public:
    explicit ThreadPool(std::size_t threads = usableCpus());

    // The CPUs this process may run on (its affinity mask, as taskset sets it), at least 1.
    static std::size_t usableCpus();
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void submit(std::function<void()> job);

    // Blocks until every submitted job has finished; rethrows the first exception a job threw.
    void wait();

private:
    void work();

    std::mutex mutex_;
    std::condition_variable jobReady_;
    std::condition_variable allDone_;
    std::deque<std::function<void()>> queue_;
    std::size_t unfinished_ = 0;
    std::exception_ptr failure_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace assetgen
