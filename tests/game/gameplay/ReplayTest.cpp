/*
 * Saves replay records to disk, loads them again and feeds the loader damaged files and names that
 * lead elsewhere. The fixture works in a temporary folder and collects trace lines, since the
 * loader reports a failure by trace and by returning the default record, not by throwing. Tests
 * write a file or save a record, load it by name and compare the fields.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "gameplay/PlayState.h"
#include "gameplay/Replay.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;

// A working directory with an empty replay folder; trace lines are collected.
class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories("assets/replays");
        // The sink captures this fixture, so TearDown has to remove it before the object and its
        // list of lines are gone.
        flx::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override { flx::setTraceSink({}); }

    void writeReplay(const std::string& name, const std::string& text) { run.write("assets/replays/" + name, text); }
    bool traced(const std::string& part) const {
        for (const auto& line : traces)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // Built before SetUp runs, so the relative "assets/replays" paths already resolve inside this
    // folder.
    flx::test::TempFolder run{true};
    std::vector<std::string> traces;
};

// What a record holds before anything is read into it, and so also what a failed load must return.
void expectDefaultRecord(const ReplayRecord& record) {
    EXPECT_EQ(record.songName, "Tutorial");
    EXPECT_EQ(record.songDiff, 1);
    EXPECT_TRUE(record.keyPresses.empty());
    EXPECT_TRUE(record.keyReleases.empty());
    EXPECT_EQ(record.replayGameVer, "1.0");
}

TEST_F(ReplayTest, SavedRunReadsBackUnderItsCleanedName) {
    Replay run("na");
    expectDefaultRecord(run.replay);
    // Two presses at the same time form a chord; both must survive the round trip in their order.
    run.replay.keyPresses = {{"left", 100.5}, {"up", 100.5}};
    run.replay.keyReleases = {{"left", 180}};

    const auto file = run.saveReplay("Moon-High", 2);
    ASSERT_TRUE(file);
    const std::string name = file->filename().string();
    // The file name keeps the title's capitals, while the record inside stores it in lower case.
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(replay-Moon-High-time\d{13}\.orvelReplay)"))) << name;
    EXPECT_EQ(file->parent_path(), Replay::folder());

    const std::string text = flx::test::TempFolder::read(*file);
    // The timestamp's value contains a space between date and time. If that is the first blank in
    // the whole text, nothing before it was indented or spaced.
    EXPECT_EQ(text.find_first_of(" \n"), text.find(' ', text.find("timestamp"))) << "compact JSON: " << text;
    const json written = json::parse(text);
    EXPECT_EQ(written["songName"], "moon-high");
    EXPECT_TRUE(std::regex_match(written["timestamp"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));

    const Replay loaded = Replay::LoadReplay(name);
    EXPECT_EQ(loaded.replay.songName, "moon-high");
    EXPECT_EQ(loaded.replay.songDiff, 2);
    EXPECT_EQ(loaded.replay.keyPresses, run.replay.keyPresses);
    EXPECT_EQ(loaded.replay.keyReleases, run.replay.keyReleases);
    EXPECT_EQ(loaded.replay.keyPresses[1].lane(), 2);
    EXPECT_TRUE(traced("Song Name: moon-high\nSong Diff: 2\nKeys Length: 2"));
}

TEST_F(ReplayTest, SaveReplayWritesForThePlayingChart) {
    PlayState::SONG = std::make_shared<json>(json{{"song", "Dad/Battle"}, {"bpm", 100}});
    PlayState::storyDifficulty = 0;
    Replay("na").SaveReplay();
    // Both are static and outlive the test, so they are put back before the assertions, which may
    // end the test early.
    PlayState::SONG.reset();
    PlayState::storyDifficulty = 1;

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(Replay::folder())) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    // The slash would split the path and becomes "_" in the file name; the record needs no such
    // change.
    EXPECT_TRUE(files[0].filename().string().starts_with("replay-Dad_Battle-time"));
    const json written = json::parse(flx::test::TempFolder::read(files[0]));
    EXPECT_EQ(written["songName"], "dad/battle") << "the record keeps the title";
    EXPECT_EQ(written["songDiff"], 0);
}

TEST(ReplayFileName, TitlePartKeepsOnlySafeCharacters) {
    // A pair of dots and each unsuitable character turn into one "_", while a single dot stays.
    // "../../" gives four of them, and "..." gives "_" for the first two dots plus the remaining
    // ".".
    struct Case {
        const char* title;
        const char* part;
    } cases[] = {{"Tutorial", "Tutorial"},        {"Moon-High", "Moon-High"}, {"Song One_2.x", "Song One_2.x"},
                 {"../../etc/passwd", "____etc_passwd"}, {"a:b?*\\c", "a_b___c"},  {"...", "_."},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(Replay::fileName(c.title, 42), std::string("replay-") + c.part + "-time42.orvelReplay") << c.title;
}

TEST_F(ReplayTest, DamagedRecordsReadFieldByField) {
    // A field of the wrong type falls back on its own without spoiling the others: 2.9 is cut to
    // 2, the text "2" leaves the default 1, and a list that is no array counts as empty. Broken
    // entries inside an array stay as blank events, so the count and order of the rest are kept.
    struct Case {
        const char* text;
        std::optional<std::string> song;
        int diff;
        std::vector<ReplayKeyEvent> presses;
        std::size_t releases;
    } cases[] = {
        {R"({"songName":"fresh","songDiff":2.9,"keyPresses":[{"key":"down","time":5}],"keyReleases":[{}]})",
         "fresh", 2, {{"down", 5.0}}, 1},
        {R"({"songName":7,"songDiff":"2","keyPresses":{"key":"up"},"keyReleases":"none"})", std::nullopt, 1, {}, 0},
        {R"({"keyPresses":[5,{"key":3,"time":"12"},{"key":"sideways","time":1e308},null]})", std::nullopt, 1,
         {{"", std::nullopt}, {"", std::nullopt}, {"sideways", 1e308}, {"", std::nullopt}}, 0},
        {R"({})", std::nullopt, 1, {}, 0},
    };
    for (const auto& c : cases) {
        writeReplay("r", c.text);
        const Replay rep = Replay::LoadReplay("r");
        EXPECT_EQ(rep.replay.songName, c.song) << c.text;
        EXPECT_EQ(rep.replay.songDiff, c.diff) << c.text;
        EXPECT_EQ(rep.replay.keyPresses, c.presses) << c.text;
        EXPECT_EQ(rep.replay.keyReleases.size(), c.releases) << c.text;
        // Blank and unknown keys such as "sideways" have no lane and must give -1.
        for (const auto& event : rep.replay.keyPresses)
            if (event.key != "down") {
                EXPECT_EQ(event.lane(), -1) << c.text;
            }
    }
    // The file still holds the last row, an empty object, so the timestamp is the word "null".
    EXPECT_EQ(Replay::LoadReplay("r").replay.timestamp, "null");
}

TEST_F(ReplayTest, UnreadableFilesKeepTheDefaultRecord) {
    // Covers an empty file, plain text, JSON that is not an object, and objects cut off midway.
    // The readable songName "x" in the last two must not be taken over.
    const std::vector<std::string> texts = {"", "not json", "[1,2]", "\"text\"", R"({"songName":"x")",
                                            R"({"songName":"x","keyPresses":)" + std::string(200, '[')};
    for (const auto& text : texts) {
        writeReplay("bad", text);
        traces.clear();
        expectDefaultRecord(Replay::LoadReplay("bad").replay);
        EXPECT_TRUE(traced("failed!\n")) << text;
    }
}

TEST_F(ReplayTest, NoNameReachesOutsideTheReplayFolder) {
    // Name and difficulty both differ from the defaults, so a file that was read after all would
    // show in the record.
    const std::string valid = R"({"songName":"outside","songDiff":2})";
    run.write("outside.orvelReplay", valid);
    run.write("assets/outside.orvelReplay", valid);
    std::filesystem::create_directories("assets/replays/sub");
    run.write("assets/replays/sub/inner", valid);
    // The link itself lies in the replay folder, but its target does not.
    std::filesystem::create_symlink(run / "outside.orvelReplay", "assets/replays/link");
    const std::string absolute = (run / "outside.orvelReplay").string();

    // Even "sub/inner", which is below the folder, is refused: only files directly inside it
    // count.
    for (const std::string name : {"../outside.orvelReplay", "../../outside.orvelReplay", absolute.c_str(),
                                   "sub/inner", "sub", "link", "", ".", "..", "missing"}) {
        // Emptied so that the failure line found below belongs to this name and not to an earlier
        // one.
        traces.clear();
        expectDefaultRecord(Replay::LoadReplay(name).replay);
        EXPECT_TRUE(traced("failed!\n")) << name;
    }
}

} // namespace
