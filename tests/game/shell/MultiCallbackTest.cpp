/*
 * Checks that a callback group runs its final function once, when the last handed-out callback has
 * fired, and that its trace lines and its fired and unfired lists agree. Both tests install a
 * trace sink that writes to a local vector and remove it before that vector goes away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/MultiCallback.h"
#include "engine/core/Trace.h"

TEST(MultiCallback, RunsOnceWhenTheLastIdFiresAndTracesRepeats) {
    std::vector<std::string> lines;
    flx::setTraceSink([&](const std::string& l) { lines.push_back(l); });
    int calls = 0;
    MultiCallback callbacks([&] { calls++; }, "load");
    auto first = callbacks.add("song");
    auto second = callbacks.add();
    first();
    EXPECT_EQ(calls, 0);
    second();
    EXPECT_EQ(calls, 1);
    first();
    flx::setTraceSink({});

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbacks.getFired(), (std::vector<std::string>{"0:song", "1:untitled"}));
    EXPECT_TRUE(callbacks.getUnfired().empty());
    // Four lines: one for each of the two firings, one when none remain, and one for the repeated
    // first().
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "source/LoadingState:304: load: fired 0:song, 1 remaining");
    EXPECT_EQ(lines[2], "source/LoadingState:304: load: all callbacks fired");
    EXPECT_EQ(lines[3], "source/LoadingState:304: load: already fired 0:song");
}

TEST(MultiCallback, SameNameTwiceGivesDistinctIdsAndNoLogWithoutLogId) {
    std::vector<std::string> lines;
    flx::setTraceSink([&](const std::string& l) { lines.push_back(l); });
    MultiCallback callbacks([] {});
    callbacks.add("x");
    callbacks.add("x");
    flx::setTraceSink({});
    EXPECT_EQ(callbacks.getUnfired(), (std::vector<std::string>{"0:x", "1:x"}));
    EXPECT_EQ(callbacks.numRemaining, 2);
    EXPECT_TRUE(lines.empty());
}
