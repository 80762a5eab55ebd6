/*
 * Exercises the online portal session without a real portal: the tests call the handlers that an
 * answer would trigger and count the requests made. The session state, the core object, the event
 * lists and the timers are static, so the fixture clears most of them and collects traces.
 * Listeners that capture local counters are removed inside the test that added them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/VQio.h"
#include "engine/G.h"
#include "engine/core/Trace.h"

namespace {

class VQioTest : public ::testing::Test {
protected:
    void SetUp() override {
        VQio::isLoggedIn = false;
        VQio::gotOnlineVer = false;
        VQio::GAME_VER = VQio::GAME_VER_NUMS = "";
        // With no core left over, a test can tell whether the call it makes creates one.
        VQio::core.reset();
        flx::G::timers.clear();
        flx::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override {
        flx::setTraceSink({});
        VQio::isLoggedIn = false;
        VQio::core.reset();
        flx::G::timers.clear();
    }

    std::vector<std::string> traces;
};

TEST_F(VQioTest, SessionNeverLogsInAndKeysAreNeverTraced) {
    VQio session("app-id-321", "secret-key-654");
    EXPECT_EQ(traces, (std::vector<std::string>{"source/VQio:63: connecting to vantor", "source/VQio:71: false"}));
    ASSERT_TRUE(VQio::core);
    EXPECT_FALSE(VQio::core->verbose);
    EXPECT_EQ(VQio::core->requestsMade(), 1); // the login request, never answered
    EXPECT_FALSE(VQio::isLoggedIn);

    // Matching entries are filled in so that the missing login is the only reason why no request
    // follows.
    VQio::core->boards[1] = {1, "Tutorial"};
    VQio::core->medals[7] = {7, "Friday", false};
    VQio::postScore(1000, "Tutorial");
    VQio::unlockMedal(7);
    EXPECT_EQ(VQio::core->requestsMade(), 1);

    traces.clear();
    VQio withSession("app-id-321", "secret-key-654", "session-987");
    // A third argument turns the second trace to "true" and adds the login attempt; the values
    // themselves must not appear in any line.
    EXPECT_EQ(traces, (std::vector<std::string>{"source/VQio:63: connecting to vantor", "source/VQio:71: true",
                                                "source/VQio:78: attempting login"}));
    for (const auto& line : traces)
        for (const char* secret : {"app-id-321", "secret-key-654", "session-987"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(VQioTest, LoggedInPostsOnlyToBoardsOfTheSongAndUnlocksOnlyLockedMedals) {
    VQio session("app", "key");
    int dataLoaded = 0;
    const auto handle = VQio::vqDataLoaded.add([&] { ++dataLoaded; });
    // Stands in for the portal's answer: it sets the logged-in flag and raises the data event
    // once.
    VQio::onVQLogin();
    VQio::vqDataLoaded.remove(handle);
    EXPECT_TRUE(VQio::isLoggedIn);
    EXPECT_EQ(dataLoaded, 1);
    // Read after the login, so requests made up to here are not counted below.
    const int before = VQio::core->requestsMade();

    VQio::core->boards = {{1, {1, "Tutorial"}}, {2, {2, "Bopeebo"}}, {3, {3, "Tutorial"}}};
    VQio::core->medals = {{7, {7, "Friday", true}}, {8, {8, "Week", false}}};
    VQio::postScore(1000, "Tutorial");
    VQio::postScore(1000, "Fresh");
    VQio::unlockMedal(7);
    VQio::unlockMedal(8);
    VQio::unlockMedal(99);
    // Two boards carry the name "Tutorial", which makes two requests, and locked medal 8 makes the
    // third. "Fresh" has no board, medal 7 is already unlocked and 99 is unknown, so they add
    // nothing.
    EXPECT_EQ(VQio::core->requestsMade() - before, 3);
}

TEST_F(VQioTest, VersionCheckWithoutLogin) {
    VQio::applicationVersion = std::nullopt;
    VQio::noLogin("");
    // A missing version is written as "null" after the "v". An empty app id stops the call before
    // it makes a core or a timer.
    EXPECT_EQ(VQio::GAME_VER, "vnull");
    EXPECT_FALSE(VQio::core);
    EXPECT_EQ(flx::G::timers.size(), 0u);

    VQio::applicationVersion = "0.2.7.1";
    VQio::noLogin("app");
    EXPECT_EQ(VQio::GAME_VER, "v0.2.7.1");
    ASSERT_TRUE(VQio::core);
    // The check waits for a timer: nothing is sent after 1.5 seconds, and one request has gone out
    // when the total reaches 2.
    flx::G::timers.update(1.5);
    EXPECT_EQ(VQio::core->requestsMade(), 0);
    flx::G::timers.update(0.5);
    EXPECT_EQ(VQio::core->requestsMade(), 1);
    EXPECT_FALSE(VQio::gotOnlineVer); // the portal never answers
    EXPECT_EQ(traces.front(), "source/VQio:38: INIT NOLOGIN");
}

TEST_F(VQioTest, PortalVersionIsCutAtItsFirstSpace) {
    VQio::onCurrentVersion(" 0.3.0 hotfix");
    EXPECT_EQ(VQio::GAME_VER, " 0.3.0 hotfix");
    // The first space is at index 0, so nothing stands before it. In the next call the cut leaves
    // "0.3.0" and a tab, and the tab is trimmed off, while GAME_VER keeps the full text.
    EXPECT_EQ(VQio::GAME_VER_NUMS, "");
    VQio::onCurrentVersion("0.3.0\t hotfix 2");
    EXPECT_EQ(VQio::GAME_VER, "0.3.0\t hotfix 2");
    EXPECT_EQ(VQio::GAME_VER_NUMS, "0.3.0");
    EXPECT_TRUE(VQio::gotOnlineVer);
    EXPECT_EQ(traces.back(), "source/VQio:52: CURRENT VQ VERSION: 0.3.0");
}

TEST_F(VQioTest, HandlersAndEvents) {
    int scores = 0;
    VQio::vqScoresLoaded.add([&] { ++scores; });
    VQio::onVQScoresFetch();
    EXPECT_TRUE(VQio::scoreboardsLoaded);
    EXPECT_EQ(scores, 1);
    VQio::vqScoresLoaded.removeAll();

    VQio::onVQBoardsFetch();
    VQio::logEvent("Week 1 done");
    // The score handler adds no line of its own, and logEvent writes its text to the trace.
    EXPECT_EQ(traces, (std::vector<std::string>{"source/VQio:143: shoulda got score by NOW!",
                                                "source/VQio:188: should have logged: Week 1 done"}));
}

} // namespace
