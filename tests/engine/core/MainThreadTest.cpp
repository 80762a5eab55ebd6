/*
 * Checks the queue that hands work from other threads to the thread calling runPending(). Tasks
 * run there in posting order, a drain leaves tasks posted during it for the next one, and a throw
 * keeps the later tasks queued. The queue is static state shared by the tests, so a test has to
 * drain what it posted, or the counts in the next one would be off.
 */
#include "engine/core/MainThread.h"

#include <thread>

#include <gtest/gtest.h>

namespace flx {
namespace {

TEST(MainThread, TasksFromWorkersRunOnTheCallingThreadInPostingOrder) {
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        // `i` is copied into the task because the loop is over by the time the task runs. The
        // vectors need no lock: only the draining thread touches them.
        for (int i = 0; i < 100; ++i)
            MainThread::post([&, i] {
                ran.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    });
    worker.join();
    EXPECT_EQ(MainThread::runPending(), 100u);
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
    for (const auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(MainThread::runPending(), 0u);
}

TEST(MainThread, TaskPostedByATaskWaitsForTheNextStep) {
    int second = 0;
    MainThread::post([&] { MainThread::post([&] { ++second; }); });
    EXPECT_EQ(MainThread::runPending(), 1u);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(MainThread::runPending(), 1u);
    EXPECT_EQ(second, 1);
}

TEST(MainThread, ThrowingTaskLeavesTheRestQueued) {
    std::vector<std::string> ran;
    MainThread::post([&] { ran.push_back("first"); });
    MainThread::post([] { throw std::runtime_error("boom"); });
    MainThread::post([&] { ran.push_back("third"); });
    EXPECT_THROW(MainThread::runPending(), std::runtime_error);
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    // The throwing task has left the queue as well, so of three tasks only the last is pending.
    EXPECT_EQ(MainThread::pendingCount(), 1u);
    MainThread::runPending();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
}

TEST(MainThread, WaitPendingWakesForAPostFromAnotherThread) {
    EXPECT_FALSE(MainThread::waitPending(std::chrono::milliseconds(1)));
    std::thread late([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        MainThread::post([] {});
    });
    // Ten seconds is just the upper limit; the post after about 20 ms ends the wait. Waiting runs
    // nothing, so the task is still there for runPending().
    EXPECT_TRUE(MainThread::waitPending(std::chrono::seconds(10)));
    late.join();
    EXPECT_EQ(MainThread::runPending(), 1u);
}

} // namespace
} // namespace flx
