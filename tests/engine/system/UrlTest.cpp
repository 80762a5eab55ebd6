/*
 * Checks that an address without a web scheme gets one and is then handed to an opener program.
 * The fixture's tests point the process-wide opener at a fake program that records its arguments,
 * or at a path that doesn't exist, before they call openURL. Traces are collected to show that a
 * failure is reported without the address.
 */
#include "engine/system/Url.h"

#include <gtest/gtest.h>

#include "engine/core/Trace.h"
#include "support/FakeProgram.h"

namespace flx {
namespace {

TEST(UrlScheme, PlainSchemeAddedWhenNoWebSchemeIsThere) {
    const std::pair<const char*, const char*> cases[] = {
        {"example.com/game", "http://example.com/game"},
        {"http://example.com", "http://example.com"},
        {"https://example.com", "https://example.com"},
        {"HTTPS://example.com", "http://HTTPS://example.com"}, // the test is case-sensitive
        {"ftp://example.com", "http://ftp://example.com"},
        {"-n", "http://-n"}, // can never reach the opener as an option
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Url::withScheme(in), out) << in;
}

class UrlOpenTest : public ::testing::Test {
protected:
    void SetUp() override {
        setTraceSink([this](const std::string& line) { traces += line + "\n"; });
    }
    void TearDown() override {
        setTraceSink({});
        Url::setOpener("");
    }
    test::TempFolder folder{true};
    std::string traces;
};

TEST_F(UrlOpenTest, AddressReachesTheOpenerAsOneUntouchedArgument) {
    Url::setOpener(test::writeFakeProgram(folder, "opener").string());
    const std::string address = "example.com/?q=" + test::hostileText;
    ASSERT_TRUE(Url::openURL(address));
    // Comparing the whole list also proves that the address wasn't split: exactly one argument
    // arrived.
    EXPECT_EQ(test::recordedArguments(folder, "opener"), std::vector<std::string>{"http://" + address});
    // Files with these names would turn up if part of the address were run as a command.
    for (const char* trap : {"pwned", "pwned2", "pwned3", "x"}) EXPECT_FALSE(std::filesystem::exists(folder / trap));
}

TEST_F(UrlOpenTest, NothingToOpenOrNoOpenerIsTracedNotThrown) {
    // With a working opener in place, the false below can come only from the empty address.
    Url::setOpener(test::writeFakeProgram(folder, "opener").string());
    EXPECT_FALSE(Url::openURL(""));
    Url::setOpener((folder / "no-such-opener").string());
    EXPECT_FALSE(Url::openURL("https://secret.example/page?token=abc"));
    EXPECT_NE(traces.find("could not start"), std::string::npos);
    EXPECT_EQ(traces.find("token=abc"), std::string::npos) << "addresses are settings: never traced";
}

} // namespace
} // namespace flx
