/*
 * Ends songs in story mode and free play and checks what is saved and which state follows. A test
 * starts a PlayState, sets its score and calls endSong; campaign score, playlist and save file are
 * checked right after that, while the new state is looked up only after harness->advance(1). Story
 * mode, playlist, campaign score, the bound save and Highscore::songScores are shared by the whole
 * process, so the fixture and the loop over weeks clear what they leave behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/G.h"
#include "engine/game/TransitionableState.h"
#include "engine/graphics/Object.h"
#include "engine/system/Save.h"
#include "game/gameplay/PlayFixture.h"
#include "gameplay/Highscore.h"
#include "gameplay/Week1FinishedState.h"
#include "menus/FreeplayState.h"
#include "menus/StoryMenuState.h"

namespace {

// The song's end, with the record bound to a slot of its own so that flushes can be read back.
class PlayStateSongEndTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself.
        if (IsSkipped()) return;
        flx::Save::forgetAll();
        Highscore::songScores.clear();
    }
    void TearDown() override {
        // The harness goes before the save is unbound and replaced. The file is deleted while the
        // save is still bound, as file() supplies its path, and tests that never bound a slot skip
        // that step.
        harness.reset();
        if (flx::G::save.isBound()) std::filesystem::remove(flx::G::save.file());
        flx::Save::forgetAll();
        flx::G::save = flx::Save();
        Highscore::songScores.clear();
        PlayFixture::TearDown();
    }
    void bindSlot(const std::string& slot) {
        ASSERT_TRUE(flx::G::save.bind(slot, "play-song-end-test"));
        // A file left by an earlier run is removed and the data replaced as a whole, so old scores
        // or progress keys cannot pass for new ones.
        std::filesystem::remove(flx::G::save.file());
        flx::G::save.data() = {{"fpsCap", 120}, {"scrollSpeed", 1}};
    }
    static nlohmann::json onDisk() {
        // Comes before the file is opened, so that a pending flush is part of what is read. A
        // missing file gives an empty object, and lookups then fall back to their defaults.
        flx::Save::settle();
        std::ifstream in(flx::G::save.file());
        if (!in) return nlohmann::json::object();
        return nlohmann::json::parse(in);
    }
    // A story week whose current song is about to end with the given score.
    PlayState& storySong(int week, const std::vector<std::string>& playlist, int score) {
        // The statics are set before start(), so the state comes up in story mode; the score
        // belongs to the new state and can only follow afterwards.
        PlayState::isStoryMode = true;
        PlayState::storyWeek = week;
        PlayState::storyPlaylist = playlist;
        PlayState& p = start(chart({{true, {}}}));
        p.songScore = score;
        return p;
    }
};

TEST_F(PlayStateSongEndTest, TheLastSongOfAWeekStoresTheWeekAndItsProgressAtOnce) {
    // Practice keeps the scores but writes no progress key and shows no picture; autoplay drops
    // the scores as well. Week 2 has no progress key even in a normal run.
    struct Case {
        const char* name;
        int week;
        bool practice;
        bool autoplay;
        const char* flag;  // progress key written, or nullptr
        bool scoresKept;
        bool weekPicture;  // the week-1 picture follows instead of the story menu
    } cases[] = {
        {"tutorialWeek", 0, false, false, "finishedTutorial", true, false},
        {"tutorialWeekPractice", 0, true, false, nullptr, true, false},
        {"firstWeek", 1, false, false, "finishedWeek1", true, true},
        {"firstWeekPractice", 1, true, false, nullptr, true, false},
        {"firstWeekAutoplay", 1, false, true, nullptr, false, false},
        {"secondWeek", 2, false, false, nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bindSlot(std::string("week-end-") + c.name);
        option("practicemode", c.practice);
        option("autoplay", c.autoplay);
        // Set for each row, because endSong adds to it: 1000 + 1234 = 2234, which is also the
        // score stored for the week.
        PlayState::campaignScore = 1000;
        PlayState& p = storySong(c.week, {"Tutorial"}, 1234);
        p.endSong();

        EXPECT_FALSE(p.canPause);
        EXPECT_EQ(PlayState::campaignScore, 2234);
        EXPECT_TRUE(PlayState::storyPlaylist.empty());
        // Read before the harness advances, which proves that endSong itself writes the file and
        // does not leave it to the next state.
        const nlohmann::json disk = onDisk();
        // Both keys are checked in every row, so progress written for the wrong week fails too.
        for (const char* key : {"finishedTutorial", "finishedWeek1"}) {
            const bool expected = c.flag && std::string(c.flag) == key;
            EXPECT_EQ(disk.value(key, false), expected) << key;
        }
        const nlohmann::json scores = disk.value("songScores", nlohmann::json::object());
        const std::string week = "week" + std::to_string(c.week);
        EXPECT_EQ(scores.value(week, 0), c.scoresKept ? 2234 : 0);
        EXPECT_EQ(scores.value("Tutorial", 0), c.scoresKept ? 1234 : 0);

        harness->advance(1);
        if (c.weekPicture) {
            EXPECT_NE(harness->stateAs<Week1FinishedState>(), nullptr);
        } else {
            EXPECT_NE(harness->stateAs<StoryMenuState>(), nullptr);
        }
        // Each row binds its own slot, and TearDown would only remove the last file, so every row
        // cleans up after itself.
        harness.reset();
        std::filesystem::remove(flx::G::save.file());
        flx::Save::forgetAll();
        Highscore::songScores.clear();
    }
}

TEST_F(PlayStateSongEndTest, TheNextSongOfAWeekFollowsWithoutTransitionAndKeepsTheCamera) {
    PlayState::storyDifficulty = 2;
    // The first entry is the song now ending. endSong drops it and loads Galaxy, and difficulty 2
    // makes the chart name galaxy-hard.
    PlayState& p = storySong(1, {"Tutorial", "Galaxy", "Galaxy-X"}, 500);
    const auto camera = p.camFollow;
    p.endSong();

    EXPECT_TRUE(harness->traced("source/PlayState:1571: LOADING NEXT SONG"));
    EXPECT_TRUE(harness->traced("source/PlayState:1572: galaxy-hard"));
    EXPECT_EQ(Song::stringOf(*PlayState::SONG, "song"), "Galaxy");
    EXPECT_EQ(PlayState::storyPlaylist, (std::vector<std::string>{"Galaxy", "Galaxy-X"}));
    EXPECT_EQ(PlayState::campaignScore, 500);
    EXPECT_TRUE(flx::TransitionableState::skipNextTransIn);
    EXPECT_TRUE(flx::TransitionableState::skipNextTransOut);

    harness->advance(1);
    PlayState* next = play();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, &p);
    // The new state takes over the same camera target, and prevCamFollow, which carries it across,
    // is empty again afterwards.
    EXPECT_EQ(next->camFollow, camera);
    EXPECT_EQ(PlayState::prevCamFollow, nullptr);
    EXPECT_EQ(PlayState::curStage, "galaxy");
}

TEST_F(PlayStateSongEndTest, AnUnreadableNextChartReturnsToTheStoryMenu) {
    PlayState& p = storySong(1, {"Tutorial", "No-Such-Song"}, 0);
    const ChartSong played = PlayState::SONG;
    p.endSong();
    // A failed load leaves the finished song in place, and no camera target is kept for a song
    // that will not start.
    EXPECT_EQ(PlayState::SONG, played);
    EXPECT_EQ(PlayState::prevCamFollow, nullptr);
    // Traced from where it happens, not under the line of the next song's name.
    EXPECT_TRUE(harness->traced("PlayStateSongEnd:"));
    EXPECT_TRUE(harness->traced("chart load failed: "));
    EXPECT_FALSE(harness->traced("source/PlayState:1572: chart load failed"));
    harness->advance(1);
    EXPECT_NE(harness->stateAs<StoryMenuState>(), nullptr);
}

TEST_F(PlayStateSongEndTest, FreePlayKeepsTheBestScoreOfChartsReadFromFiles) {
    bindSlot("free-play-end");
    PlayState& p = start(chart({{true, {}}}));
    p.songScore = 777;
    p.endSong();
    EXPECT_EQ(onDisk()["songScores"].value("Tutorial", 0), 777);
    EXPECT_TRUE(harness->traced("source/PlayState:1588: WENT BACK TO FREEPLAY??"));
    harness->advance(1);
    EXPECT_NE(harness->stateAs<FreeplayState>(), nullptr);

    // A chart never read from a file (the editor's new one) stores nothing.
    harness.reset();
    ChartSong fresh = chart({{true, {}}});
    (*fresh)["validScore"] = false;
    PlayState& editorChart = start(fresh);
    // Higher than the stored 777, so it would replace that score if validScore were ignored.
    editorChart.songScore = 9999;
    editorChart.endSong();
    EXPECT_EQ(onDisk()["songScores"].value("Tutorial", 0), 777);
}

} // namespace
