/*
 * Checks that one dispatch runs the exit listeners in the order they were added and then writes
 * the bound save slots. Listeners and bound records are held statically, so the fixture empties
 * both before and after each test. XDG_DATA_HOME points into a temporary folder for the length of
 * a test, which keeps the writes out of the user's real data.
 */
#include "engine/system/ExitEvent.h"

#include <gtest/gtest.h>

#include "engine/system/Save.h"
#include "engine/core/Trace.h"
#include "support/TempFolder.h"

namespace flx {
namespace {

class ExitEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        ExitEvent::clear();
        Save::forgetAll();
        setTraceSink([](const std::string&) {});
    }
    void TearDown() override {
        setTraceSink({});
        ExitEvent::clear();
        Save::forgetAll();
    }
    test::TempFolder home;
    // Must stay below home: its initializer reads home.path(), and members are initialized in
    // declaration order.
    test::ScopedEnv xdg{"XDG_DATA_HOME", home.path().string()};
};

TEST_F(ExitEventTest, ListenersRunInOrderThenEverySlotIsWritten) {
    Save game, other;
    ASSERT_TRUE(game.bind("zev-limited", "tuk"));
    ASSERT_TRUE(other.bind("second"));
    game.data()["finishedTutorial"] = true; // written since the last flush
    other.data()["x"] = 1;

    std::vector<std::string> calls;
    ExitEvent::add([&](int code) {
        calls.push_back("presence " + std::to_string(code));
        game.data()["lastWord"] = "bye"; // a listener's own write still reaches the disk
    });
    ExitEvent::add([&](int) { throw std::runtime_error("broken listener"); });
    ExitEvent::add([&](int) {
        calls.push_back("after the broken one");
        // A listener added while a dispatch is running is not called by that dispatch, so calls
        // ends with two entries.
        ExitEvent::add([&](int) { calls.push_back("added during dispatch"); });
    });
    ExitEvent::dispatch(0);

    EXPECT_EQ(calls, (std::vector<std::string>{"presence 0", "after the broken one"}));
    EXPECT_EQ(test::TempFolder::read(game.file()), R"({"finishedTutorial":true,"lastWord":"bye"})");
    EXPECT_EQ(test::TempFolder::read(other.file()), R"({"x":1})");
}

TEST_F(ExitEventTest, NothingIsWrittenWithoutTheEvent) {
    Save save;
    ASSERT_TRUE(save.bind("zev-limited", "tuk"));
    save.data()["finishedWeek1"] = true;
    Save::forgetAll(); // the fatal path: the process ends without the event
    EXPECT_FALSE(std::filesystem::exists(save.file()));
}

} // namespace
} // namespace flx
