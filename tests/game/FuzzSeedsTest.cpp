// The fuzz targets' seeds in fuzz/corpus/ sit on both sides of each reader's nesting limit, so every
// fuzz run starts from inputs the limit lets through and inputs it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/core/Trace.h"
#include "engine/system/Json.h"
#include "gameplay/Replay.h"
#include "gameplay/Song.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Reads a seed byte for byte. A file that can't be opened fails the test but still returns empty
// text, since a fatal assertion can't be used in a function that returns a value.
std::string seed(const std::string& target, const std::string& name) {
    std::ifstream in(fs::path(FLX_SOURCE_DIR) / "fuzz/corpus" / target / name, std::ios::binary);
    EXPECT_TRUE(in) << target << "/" << name;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool recordReads(const std::string& text) { return flx::Json::parseBounded(text).has_value(); }

// A ChartLoadError counts as a refusal. Other exceptions pass through and fail the test.
bool chartReads(const std::string& text) {
    try {
        return Song::parseJSONshit(text) != nullptr;
    } catch (const ChartLoadError&) {
        return false;
    }
}

// LoadReplay takes a file name, so the text is first written to a replay folder. Success is judged
// by the song name, which the deepest replay seed therefore has to contain.
bool replayReads(const std::string& text) {
    flx::test::TempFolder run{true};
    run.write("assets/replays/seed.orvelReplay", text);
    return Replay::LoadReplay("seed.orvelReplay").replay.songName == "Moon-High";
}

TEST(FuzzSeeds, SitOnBothSidesOfEveryNestingLimit) {
    // Keeps the readers' traces out of the test output. The expectations below don't leave the
    // function when they fail, so the reset at the end is still reached.
    flx::setTraceSink([](const std::string&) {});
    struct Case {
        const char* target;
        const char* deepest;
        const char* tooDeep;
        std::function<bool(const std::string&)> reads;
    } cases[] = {
        {"SaveFuzz", "deepest.json", "too-deep.json", recordReads},
        {"SettingsFuzz", "deepest.json", "too-deep.json", recordReads},
        {"ChartFuzz", "deepest.json", "too-deep.json", chartReads},
        {"ReplayFuzz", "deepest.orvelReplay", "too-deep.orvelReplay", replayReads},
    };
    for (const auto& c : cases) {
        // Both checks are needed: a reader without a limit would pass the first, and one that
        // refuses everything would pass the second.
        EXPECT_TRUE(c.reads(seed(c.target, c.deepest))) << c.target << ": the deepest seed is read";
        EXPECT_FALSE(c.reads(seed(c.target, c.tooDeep))) << c.target << ": one level more is refused";
    }
    flx::setTraceSink({});
}

} // namespace
