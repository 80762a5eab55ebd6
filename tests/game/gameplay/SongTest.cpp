/*
 * Loads charts through Song and checks which ones the reader accepts, which end in a
 * ChartLoadError and how single fields are read back. The SongTest cases write chart files into a
 * temporary run folder, register them as the default asset library and then load them by file and
 * folder name. The field and lane cases need no files and work on JSON built in place. Asset
 * registration is global state, so the fixture clears it both before and after a case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/system/Assets.h"
#include "gameplay/Section.h"
#include "gameplay/Song.h"
#include "shell/Paths.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;

// Holds values that a load changes or must leave alone: validScore is false so that a load can be
// seen to set it, the tempo has a fraction, and "extra" and "custom" are keys that must survive.
// The last character is the brace closing the outer object, which the cut and tail cases rely on.
const std::string kChart =
    R"({"song":{"song":"Tutorial","bpm":150.7,"speed":1.3,"needsVoices":true,"validScore":false,)"
    R"("player1":"bf","player2":"gf","extra":{"kept":1},)"
    R"("notes":[{"sectionNotes":[[0,5,0]],"lengthInSteps":16,"mustHitSection":true,"custom":"x"}]}})";

// A run folder whose default library lists the chart files the cases read.
class SongTest : public ::testing::Test {
protected:
    // Paths::currentLevel is static, so a level left set by an earlier test would otherwise still
    // be there when these charts are looked up.
    void SetUp() override {
        flx::Assets::reset();
        Paths::currentLevel.reset();
    }
    void TearDown() override { flx::Assets::reset(); }

    // Writes each file under assets/ and lists it in a manifest built to match. Loads go through
    // the library, so a file that is on disk but not listed would not stand for a registered
    // chart.
    void addCharts(const std::vector<std::pair<std::string, std::string>>& files) {
        json assets = json::array();
        for (const auto& [path, text] : files) {
            run.write("assets/" + path, text);
            assets.push_back({{"id", "assets/" + path}, {"path", path}, {"type", "TEXT"}, {"size", text.size()}});
        }
        // The id carries the root path and the path does not: "assets/data/t/t.json" is listed
        // with the path "data/t/t.json" under the root "assets/".
        const json manifest = {{"name", "default"}, {"rootPath", "assets/"}, {"version", 2}, {"assets", assets}};
        flx::Assets::registerLibraryFromText("default", manifest.dump(), "./");
    }

    flx::test::TempFolder run{true};
};

TEST_F(SongTest, LoadsTheChartRecordAsWritten) {
    // An empty folder name still leaves its separator in the path, hence the double slash in
    // "data//tutorial.json". The mixed-case names in the loop must find the same lower-case files.
    addCharts({{"data/tutorial/tutorial-hard.json", kChart}, {"data//tutorial.json", kChart}});
    for (const auto& [file, folder] : std::vector<std::pair<std::string, std::string>>{
             {"tutorial-hard", "tutorial"}, {"Tutorial-HARD", "TUTORIAL"}, {"tutorial", ""}}) {
        const ChartSong chart = Song::loadFromJson(file, folder);
        ASSERT_TRUE(chart) << file;
        EXPECT_EQ(Song::stringOf(*chart, "song"), "Tutorial");
        EXPECT_TRUE((*chart)["validScore"].get<bool>()) << "every load marks the score valid";
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((*chart)["extra"], (json{{"kept", 1}}));
        EXPECT_EQ((*chart)["notes"][0]["custom"], "x");
        EXPECT_EQ(Song::intOf(*chart, "bpm"), 150) << "the tempo is used as an integer";
    }
}

TEST_F(SongTest, DropsWhateverFollowsTheLastBrace) {
    // None of these tails contains a closing brace, so the chart's own last brace stays the last
    // one in the text. The final tail needs its explicit length of 3, because a plain literal
    // would end at the leading zero byte.
    const std::vector<std::string> tails = {"", "  \r\n\t\v\f", "garbage", "\n{\"song\":", std::string("\0\xff\x01", 3)};
    for (const auto& tail : tails) {
        addCharts({{"data/t/t.json", " \n" + kChart + tail}});
        EXPECT_EQ(Song::stringOf(*Song::loadFromJson("t", "t"), "player2"), "gf") << tail;
    }
}

TEST_F(SongTest, EveryUnusableChartIsALoadError) {
    // Each text fails for one reason. In "cut off" the last brace closes the inner object, so what
    // remains after trimming is {"song":{"bpm":100} with the outer object still open. A tempo of
    // 0.9 becomes 0 as an integer and fails like a plain zero. The nested case is well-formed JSON
    // with a valid tempo, so only its 100 levels of arrays can make it fail. In the UTF-8 case the
    // byte c3 opens a two-byte sequence that 28 cannot continue.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"cut off", R"({"song":{"bpm":100})" "\n" R"(  [1,2)"},
        {"no brace at all", "just text"},
        {"empty", ""},
        {"not JSON", R"({"song":{"bpm":100,}})"},
        {"no song", R"({"bpm":100})"},
        {"song not an object", R"({"song":"Tutorial"})"},
        {"top level not an object", R"([{"song":{"bpm":100}}])"},
        {"no tempo", R"({"song":{"song":"x"}})"},
        {"tempo zero", R"({"song":{"bpm":0}})"},
        {"tempo below one", R"({"song":{"bpm":0.9}})"},
        {"tempo negative", R"({"song":{"bpm":-120}})"},
        {"tempo as text", R"({"song":{"bpm":"150"}})"},
        {"tempo overflow", R"({"song":{"bpm":1e999}})"},
        {"nested too deep", R"({"song":{"bpm":100,"x":)" + std::string(100, '[') + std::string(100, ']') + "}}"},
        {"invalid UTF-8", "{\"song\":{\"bpm\":100,\"song\":\"\xc3\x28\"}}"},
    };
    // The index of a case is its file name, so case 3 is loaded as file "3" from folder "bad" and
    // the failure message can look its label up by the same index.
    std::vector<std::pair<std::string, std::string>> files;
    for (std::size_t i = 0; i < cases.size(); ++i) files.push_back({"data/bad/" + std::to_string(i) + ".json", cases[i].second});
    addCharts(files);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_THROW(Song::loadFromJson(std::to_string(i), "bad"), ChartLoadError) << cases[i].first;

    EXPECT_THROW(Song::loadFromJson("missing", "bad"), ChartLoadError);
    for (const auto& [file, folder] : std::vector<std::pair<std::string, std::string>>{
             {"0", "../bad"}, {"../bad/0", ""}, {"0", "/etc"}, {"c:0", "bad"}, {"0", "bad\\.."}})
        EXPECT_THROW(Song::loadFromJson(file, folder), ChartLoadError) << folder << "/" << file;
}

// The library still lists the chart and the linked text is a valid one, so only the place the link
// leads to can cause the error. The relative paths need the run folder as the working directory.
TEST_F(SongTest, AChartLinkedToAFileOutsideTheRunFolderIsALoadError) {
    addCharts({{"data/tutorial/tutorial.json", kChart}});
    flx::test::TempFolder elsewhere;
    const auto outside = elsewhere.write("tutorial.json", kChart);
    std::filesystem::remove("assets/data/tutorial/tutorial.json");
    std::filesystem::create_symlink(outside, "assets/data/tutorial/tutorial.json");
    EXPECT_THROW(Song::loadFromJson("tutorial", "tutorial"), ChartLoadError);
}

// Any shorter prefix lacks at least the outer closing brace, so a parse that succeeds must have
// had the full length. An exception of another type is not caught here and fails the test.
TEST_F(SongTest, NoCutOfAChartCrashesTheReader) {
    for (std::size_t length = 0; length <= kChart.size(); ++length) {
        const std::string text = kChart.substr(0, length);
        try {
            const ChartSong chart = Song::parseJSONshit(text);
            EXPECT_EQ(length, kChart.size());
        } catch (const ChartLoadError&) {
        }
    }
}

TEST(SongFields, WrongTypesReadAsMissing) {
    const json record = json::parse(R"({"n":2.5,"big":1e300,"neg":-7.9,"t":true,"f":false,"zero":0,
        "s":"12","a":[1,"x",null],"o":{},"nul":null})");
    EXPECT_EQ(Song::numberOf(record, "n"), 2.5);
    EXPECT_EQ(Song::numberOf(record, "s", -1), -1) << "text is never a number";
    EXPECT_EQ(Song::numberOf(record, "t", -1), -1) << "a flag is not a number";
    EXPECT_EQ(Song::numberOf(record, "absent"), 0);
    EXPECT_EQ(Song::numberOf(json::array(), "n"), 0);
    // Conversion cuts towards zero, so -7.9 gives -7 and not -8. A value too large for an int,
    // such as 1e300, is held at the largest one, and null yields the caller's fallback.
    EXPECT_EQ(Song::intOf(record, "neg"), -7);
    EXPECT_EQ(Song::intOf(record, "big"), 2147483647);
    EXPECT_EQ(Song::intOf(record, "nul", 16), 16);

    EXPECT_TRUE(Song::boolOf(record, "t"));
    // The fallback is the opposite of the stored value, which shows that a stored false or zero
    // wins over it. An object is no flag, so the "o" check gets its fallback back.
    EXPECT_FALSE(Song::boolOf(record, "f", true));
    EXPECT_TRUE(Song::boolOf(record, "n")) << "a non-zero number is a true flag";
    EXPECT_FALSE(Song::boolOf(record, "zero", true));
    EXPECT_FALSE(Song::boolOf(record, "s"));
    EXPECT_TRUE(Song::boolOf(record, "o", true));

    EXPECT_EQ(Song::stringOf(record, "s"), "12");
    EXPECT_EQ(Song::stringOf(record, "n", "dad"), "dad");

    EXPECT_EQ(Song::arrayOf(record, "a").size(), 3u);
    EXPECT_TRUE(Song::arrayOf(record, "o").empty());
    const json& notes = Song::arrayOf(record, "a");
    EXPECT_EQ(Song::numberAt(notes, 0), 1);
    EXPECT_EQ(Song::numberAt(notes, 1), 0) << "a text element";
    EXPECT_EQ(Song::numberAt(notes, 2), 0) << "a null element";
    EXPECT_EQ(Song::numberAt(notes, 3), 0) << "past the end";
    EXPECT_EQ(Song::numberAt(record, 0), 0) << "an entry that is no array";
}

// Lanes 0 to 3 belong to the side mustHitSection names and lanes 4 to 7 to the other one. Lane 5
// is therefore the opponent's in a must-hit section and the player's otherwise.
TEST(SectionLanes, LanesBelongToTheSideTheSectionNames) {
    for (int lane = 0; lane < 8; ++lane) {
        EXPECT_EQ(Section::isPlayerLane(true, lane), lane < 4) << lane;
        EXPECT_EQ(Section::isPlayerLane(false, lane), lane >= 4) << lane;
    }
    EXPECT_FALSE(Section::isPlayerLane(json{{"mustHitSection", true}}, 5)) << "opponent's down note";
    EXPECT_TRUE(Section::isPlayerLane(json{{"mustHitSection", false}}, 5)) << "player's down note";
    EXPECT_TRUE(Section::isPlayerLane(json::object(), 5)) << "a missing flag reads false";
}

} // namespace
