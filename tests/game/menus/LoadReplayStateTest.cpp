/*
 * Checks the replay browser: how it lists a folder of replays, what it shows about the highlighted
 * one, and what accept hands to PlayState. Most cases write small files into a ScratchRun folder
 * before building the screen, because the listing they expect has to be there when it opens.
 * Accepting a replay loads its chart and fills the static rep, loadRep, difficulty and week; a
 * refused one leaves the browser on screen. The last case calls the song table's own methods
 * without any harness.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "gameplay/PlayState.h"
#include "gameplay/Replay.h"
#include "menus/LoadReplayState.h"
#include "game/menus/HandOverFixture.h"
#include "game/menus/ScratchRun.h"

namespace {

using flx::KeyCode;

// Song and difficulty are taken as JSON values, not as text and int, so a case can store a wrong
// type, such as the number 42 for the name. The key lists stay empty.
std::string replayText(const nlohmann::json& song, const nlohmann::json& diff, const std::string& version = "1.0") {
    return nlohmann::json{{"songName", song},     {"songDiff", diff},
                          {"keyPresses", nlohmann::json::array()}, {"keyReleases", nlohmann::json::array()},
                          {"replayGameVer", version}, {"timestamp", "2026-12-30 10:11:12"}}
        .dump();
}

class LoadReplayTest : public HandOverFixture {
protected:
    // Reads the rows that are really displayed, to compare them with the strings the browser keeps
    // beside them.
    static std::vector<std::string> rowTexts(const LoadReplayState& browser) {
        std::vector<std::string> texts;
        for (const auto& row : browser.grpControls->members) texts.push_back(row->text);
        return texts;
    }
};

TEST_F(LoadReplayTest, EveryEntryIsListedInCharacterOrderWithItsDifficulty) {
    flx::test::ScratchRun run({"assets/replays"});
    run.write("assets/replays/replay-Tutorial-time1700000000000.orvelReplay", replayText("tutorial", 0));
    run.write("assets/replays/replay-Moon-High-time1700000000001.orvelReplay", replayText("moon-high", 2));
    run.write("assets/replays/Zed.orvelReplay", replayText("galaxy", 1));
    run.write("assets/replays/bad.txt", "not a replay");
    run.write("assets/replays/odd-time.orvelReplay", replayText("galaxy", 7));
    // Writing a file one level down creates the folder "sub", which is then listed as an entry of
    // its own.
    run.write("assets/replays/sub/inner", "");

    flx::test::Harness h(screen<LoadReplayState>());
    auto* browser = h.stateAs<LoadReplayState>();
    // The order goes by character code, so the capital Z comes before every lower-case name.
    EXPECT_EQ(browser->actualNames,
              (std::vector<std::string>{"Zed.orvelReplay", "bad.txt", "odd-time.orvelReplay",
                                        "replay-Moon-High-time1700000000001.orvelReplay",
                                        "replay-Tutorial-time1700000000000.orvelReplay", "sub"}));
    // The label is cut where "time" begins, which keeps the hyphen: "odd-time.orvelReplay" becomes
    // "odd-". Difficulty 0 reads EASY and 2 reads HARD. The unknown 7, the unreadable text file
    // and the folder fall back to NORMAL.
    EXPECT_EQ(browser->controlsStrings,
              (std::vector<std::string>{"Zed.orvelReplay NORMAL", "bad.txt NORMAL", "odd- NORMAL",
                                        "replay-Moon-High- HARD", "replay-Tutorial- EASY", "sub NORMAL"}));
    EXPECT_EQ(rowTexts(*browser), browser->controlsStrings);
}

TEST_F(LoadReplayTest, DetailsShowTheHighlightedReplayAndItsVersion) {
    flx::test::ScratchRun run({"assets/replays"});
    // Version 0.9 differs from the 1.0 that replayText writes by default, so one file reads
    // OUTDATED and the other Latest.
    run.write("assets/replays/a-time1.orvelReplay", replayText("galaxy", 1, "0.9"));
    run.write("assets/replays/b-time2.orvelReplay", replayText("tutorial", 1));
    flx::test::Harness h(screen<LoadReplayState>());
    auto* browser = h.stateAs<LoadReplayState>();
    EXPECT_EQ(browser->poggerDetails->text(),
              "Replay Details - \nDate Created: 2026-12-30 10:11:12\nSong: galaxy\nReplay Version: OUTDATED");
    press(h, KeyCode::DOWN);
    EXPECT_EQ(browser->poggerDetails->text(),
              "Replay Details - \nDate Created: 2026-12-30 10:11:12\nSong: tutorial\nReplay Version: Latest");
    EXPECT_EQ(browser->grpControls->members[1]->alpha(), 1);
    EXPECT_EQ(browser->grpControls->members[0]->alpha(), 0.6);
    press(h, KeyCode::DOWN);
    EXPECT_EQ(browser->curSelected, 0) << "wraps past the last row";
    // One on entry and one for each of the two presses.
    EXPECT_EQ(countSound("scrollMenu"), 3);
}

TEST_F(LoadReplayTest, AnEmptyOrMissingFolderShowsOneRowThatAcceptIgnores) {
    // The first pass has a replays folder with nothing in it; the second names another folder, for
    // the case where the replays one is missing.
    for (const char* own : {"assets/replays", "assets/elsewhere"}) {
        flx::test::ScratchRun run({own});
        flx::test::Harness h(screen<LoadReplayState>());
        auto* browser = h.stateAs<LoadReplayState>();
        EXPECT_EQ(rowTexts(*browser), std::vector<std::string>{"No Replays..."}) << own;
        EXPECT_TRUE(browser->actualNames.empty()) << own;
        // The default record: normal Tutorial of this version.
        EXPECT_NE(browser->poggerDetails->text().find("\nSong: Tutorial\nReplay Version: Latest"), std::string::npos)
            << own;
        pressTogether(h, {KeyCode::ENTER});
        h.advance(2);
        // The placeholder row has no file name behind it in actualNames, so accept has nothing to
        // load and the same browser object must remain.
        EXPECT_EQ(h.stateAs<LoadReplayState>(), browser) << own;
        EXPECT_FALSE(PlayState::loadRep) << own;
    }
}

TEST_F(LoadReplayTest, AcceptPlaysTheReplayBackOrRefusesWhatCannotBePlayed) {
    // The week comes from the browser's own song table: Moon-High is found there under week 7, and
    // Tutorial, which has no row, gets 0. Difficulty 9 is replaced by 1, normal. The last three
    // names must be refused: one climbs out of the folder, one is a number and one has no chart.
    struct Case {
        const char* name;
        nlohmann::json song;
        nlohmann::json diff;
        bool plays;
        const char* chartSong;  // the loaded chart's "song"
        int difficulty;
        int week;
    } cases[] = {
        {"hard, in the song table", "moon-high", 2, true, "Moon-High", 2, 7},
        {"a difficulty the game lacks plays normal", "moon-high", 9, true, "Moon-High", 1, 7},
        {"a song in no row of the table", "tutorial", 0, true, "Tutorial", 0, 0},
        {"a name that leaves the folder", "../../secret", 1, false, "", 0, 0},
        {"a name that is no text", 42, 1, false, "", 0, 0},
        {"a song without a chart", "nosuchsong", 1, false, "", 0, 0},
    };
    for (const auto& c : cases) {
        flx::test::ScratchRun run({"assets/replays"});
        run.write("assets/replays/replay-x-time1.orvelReplay", replayText(c.song, c.diff));
        flx::test::Harness h(screen<LoadReplayState>());
        auto* browser = h.stateAs<LoadReplayState>();
        pressTogether(h, {KeyCode::ENTER});
        // The trace comes before the replay is judged, so it is expected for the refused cases
        // too.
        EXPECT_TRUE(h.traced("loading replay-x-time1.orvelReplay")) << c.name;
        h.advance(1);
        if (!c.plays) {
            if (c.song == "nosuchsong") {
                EXPECT_TRUE(h.traced("chart load failed: nosuchsong")) << c.name;
            }
            EXPECT_EQ(h.stateAs<LoadReplayState>(), browser) << c.name;
            EXPECT_FALSE(PlayState::loadRep) << c.name;
            // The checks below need a loaded replay and chart, which a refused case does not have.
            continue;
        }
        EXPECT_TRUE(h.stateAs<PlayState>()) << c.name;
        ASSERT_TRUE(PlayState::rep) << c.name;
        // The path holds the bare file name as listed, without its folder.
        EXPECT_EQ(PlayState::rep->path, "replay-x-time1.orvelReplay") << c.name;
        EXPECT_TRUE(PlayState::loadRep) << c.name;
        EXPECT_FALSE(PlayState::isStoryMode) << c.name;
        EXPECT_EQ(PlayState::storyDifficulty, c.difficulty) << c.name;
        EXPECT_EQ(PlayState::storyWeek, c.week) << c.name;
        ASSERT_TRUE(PlayState::SONG) << c.name;
        EXPECT_EQ(PlayState::SONG->value("song", ""), c.chartSong) << c.name;
        // The flag is static, so left at true it would fail the next refused case, which expects
        // false.
        PlayState::loadRep = false;
    }
}

// No harness runs here, so the table holds only the rows added below and the indexes can be
// counted from them.
TEST(LoadReplayWeeks, TheWeekComesFromTheLastMatchingTableRow) {
    LoadReplayState browser;
    browser.addWeek({"Cocoa", "Eggnog", "Winter-Horrorland"}, 5,
                    {"parents-christmas", "parents-christmas", "monster-christmas"});
    browser.addWeek({"SongOne", "Moon-High"}, 7, {"gf", "zev"});
    browser.addSong("Cocoa", 9, "x");
    // Songs and characters are paired by position, so the third song of the first week gets the
    // third character.
    EXPECT_EQ(browser.songs[2].songCharacter, "monster-christmas");
    EXPECT_EQ(browser.getWeekNumbFromSong("moon-high"), 7);
    // Cocoa is in the table twice, first with week 5 and then with 9. The later row wins.
    EXPECT_EQ(browser.getWeekNumbFromSong("cocoa"), 9);
    EXPECT_EQ(browser.getWeekNumbFromSong("Moon-High"), 0) << "only the table side is lower-cased";
}

} // namespace
