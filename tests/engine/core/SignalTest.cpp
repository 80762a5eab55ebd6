/*
 * Checks a signal's listeners: they are called in the order added, a one-time listener drops out
 * after its call, and a handle removes its listener. Adding or removing inside a dispatch leaves
 * that dispatch as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Signal.h"

namespace {

TEST(Signal, DispatchesInOrderUntilRemoved) {
    flx::Signal<const std::string&, int> signal;
    std::vector<std::string> calls;
    const auto first = signal.add([&](const std::string& s, int n) { calls.push_back("1" + s + std::to_string(n)); });
    signal.add([&](const std::string& s, int n) { calls.push_back("2" + s + std::to_string(n)); });
    signal.addOnce([&](const std::string&, int) { calls.push_back("once"); });

    signal.dispatch("a", 1);
    signal.remove(first);
    signal.dispatch("b", 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"1a1", "2a1", "once", "2b2"}));
    EXPECT_FALSE(signal.has(first));
}

TEST(Signal, ChangesDuringADispatchApplyFromTheNextOne) {
    flx::Signal<> signal;
    int second = 0, added = 0;
    flx::Signal<>::Handle secondHandle = 0;
    signal.add([&] {
        signal.remove(secondHandle);
        signal.add([&] { ++added; });
    });
    secondHandle = signal.add([&] { ++second; });
    signal.dispatch();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(added, 0);
    signal.dispatch();
    EXPECT_EQ(second, 1);
    // The second dispatch adds another listener, but only the one added during the first is
    // called, so the count is 1, not 2.
    EXPECT_EQ(added, 1);
}

} // namespace
