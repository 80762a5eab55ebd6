/*
 * Loads settings from JSON files and checks what Settings::get returns, including where an
 * environment variable wins over the file. Settings and the trace sink are shared by the whole
 * process, so the fixture sets a sink before each test and resets both afterwards. Trace lines
 * pile up in one string that the tests search, because a setting's value must not show up there.
 */
#include "engine/system/Settings.h"

#include <fstream>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "support/TempFolder.h"

namespace flx {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setTraceSink([this](const std::string& line) { traces += line + "\n"; });
    }
    void TearDown() override {
        setTraceSink({});
        // A missing file leaves each setting empty, so values loaded by one test don't carry over
        // into the next.
        Settings::load("absent-settings.json");
    }
    std::string file(const std::string& content) { return folder.write("settings.json", content).string(); }

    test::TempFolder folder;
    std::string traces;
};

TEST_F(SettingsTest, FileValuesWithEnvironmentOverrides) {
    test::ScopedEnv client("ZEV_DISCORD_CLIENT_ID", "from-env");
    test::ScopedEnv page("ZEV_GAME_PAGE_URL", ""); // set but empty: switched off
    Settings::load(file(R"({"versionCheckUrl":"https://example.invalid/version.downloadMe",
        "discordClientId":"from-file","gamePageUrl":"https://example.invalid/game",
        "portalEncKey":"s3cr3t-key","portalAppId":7,"bogus":"x"})"));

    EXPECT_EQ(Settings::get("versionCheckUrl"), "https://example.invalid/version.downloadMe");
    EXPECT_EQ(Settings::get("discordClientId"), "from-env");
    EXPECT_EQ(Settings::get("gamePageUrl"), "");
    EXPECT_EQ(Settings::get("portalEncKey"), "s3cr3t-key");
    EXPECT_EQ(Settings::get("portalAppId"), ""); // not a text
    EXPECT_EQ(Settings::get("releasePageUrl"), "");
    EXPECT_EQ(Settings::get("bogus"), "");
    EXPECT_EQ(traces.find("s3cr3t"), std::string::npos);
    // The file's and the environment's client ids share this prefix, so one search covers both.
    EXPECT_EQ(traces.find("from-"), std::string::npos);
}

TEST_F(SettingsTest, MissingOrBrokenFileLeavesEverythingEmptyWithoutTracingItsContent) {
    // Three kinds of failure: no file (empty content picks a path that is not written), JSON cut
    // off after a comma, and valid JSON whose root is an array.
    for (const std::string& content : {std::string(), std::string(R"({"portalEncKey":"s3cr3t-key",)"),
                                      std::string(R"(["s3cr3t-key"])")}) {
        traces.clear();
        Settings::load(content.empty() ? (folder / "none.json").string() : file(content));
        for (const auto& key : Settings::keys()) EXPECT_EQ(Settings::get(key.name), "") << key.name;
        EXPECT_EQ(traces.find("s3cr3t"), std::string::npos) << traces;
    }
}

TEST_F(SettingsTest, NumberOutOfRangeLeavesSettingsEmptyAndTracesOnlyWhere) {
    // 1e400 used to escape the reader as an exception that ended start-up, printing the file.
    Settings::load(std::string(FLX_SOURCE_DIR) + "/tests/fixtures/settings/number-out-of-range.json");
    for (const auto& key : Settings::keys()) EXPECT_EQ(Settings::get(key.name), "") << key.name;
    // 1e400 is well-formed JSON but beyond a double's limit of about 1.8e308. The trace may give
    // the position, not the number.
    EXPECT_NE(traces.find("number out of range at byte"), std::string::npos) << traces;
    EXPECT_EQ(traces.find("s3cr3t"), std::string::npos) << traces;
    EXPECT_EQ(traces.find("1e400"), std::string::npos) << traces;
}

TEST(SettingsDefaults, TheShippedFileHoldsEveryKeyAndNoValue) {
    std::ifstream in(std::string(FLX_SOURCE_DIR) + "/config/settings.json");
    ASSERT_TRUE(in);
    const auto shipped = nlohmann::json::parse(in);
    // Equal counts, plus at() throwing on a missing key, rule out extra keys as well as absent
    // ones.
    ASSERT_EQ(shipped.size(), Settings::keys().size());
    for (const auto& key : Settings::keys()) EXPECT_EQ(shipped.at(std::string(key.name)), "") << key.name;
}

} // namespace
} // namespace flx
