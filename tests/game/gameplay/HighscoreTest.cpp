#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "gameplay/Highscore.h"
#include "engine/G.h"
#include "engine/system/Save.h"

namespace {

using nlohmann::json;

// Binds the game's record to a slot of its own, so every flush can be read back from disk.
class HighscoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        flx::Save::forgetAll();
        // One slot per test: ctest runs the cases side by side.
        const std::string slot = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ASSERT_TRUE(flx::G::save.bind(slot, "highscore-test"));
        std::filesystem::remove(flx::G::save.file());
        flx::G::save.data() = json::object();
        Highscore::songScores.clear();
    }
    void TearDown() override {
        flx::Save::settle();
        std::filesystem::remove(flx::G::save.file());
        flx::Save::forgetAll();
        flx::G::save = flx::Save();
        Highscore::songScores.clear();
    }
    // The record as it stands on disk.
    static json onDisk() {
        flx::Save::settle();
        std::ifstream in(flx::G::save.file());
        if (!in) return nullptr;
        return json::parse(in);
    }
    // A change that only a later flush can carry to disk.
    static void markUnflushed() { flx::G::save.data()["probe"] = true; }
    static bool flushedSinceMark() { return onDisk().value("probe", false); }
};

TEST_F(HighscoreTest, KeysCarryTheDifficultySuffixAndKeepTheCase) {
    struct Case {
        const char* song;
        int difficulty;
        const char* key;
    } cases[] = {{"Tutorial", 0, "Tutorial-easy"}, {"Tutorial", 1, "Tutorial"}, {"Tutorial", 2, "Tutorial-hard"},
                 {"Tutorial", 5, "Tutorial"},      {"Tutorial", -1, "Tutorial"}, {"tutorial", 2, "tutorial-hard"}};
    for (const auto& c : cases) EXPECT_EQ(Highscore::formatSong(c.song, c.difficulty), c.key) << c.difficulty;

    Highscore::saveWeekScore(1, 10, 1);
    Highscore::saveWeekScore(2, 20, 0);
    Highscore::saveScore("Tutorial", 30, 2);
    Highscore::saveScore("tutorial", 40, 2);
    EXPECT_EQ(onDisk()["songScores"],
              (json{{"week1", 10}, {"week2-easy", 20}, {"Tutorial-hard", 30}, {"tutorial-hard", 40}}));
}

TEST_F(HighscoreTest, OnlyAStrictlyBetterScoreIsStoredAndFlushed) {
    Highscore::saveScore("Moon-High", 1000, 1);
    EXPECT_EQ(onDisk()["songScores"]["Moon-High"], 1000);

    markUnflushed();
    Highscore::saveScore("Moon-High", 1000, 1);
    Highscore::saveScore("Moon-High", 999, 1);
    EXPECT_FALSE(flushedSinceMark());
    EXPECT_EQ(Highscore::songScores["Moon-High"], 1000);

    Highscore::saveScore("Moon-High", 1001, 1);
    EXPECT_TRUE(flushedSinceMark());
    EXPECT_EQ(onDisk()["songScores"]["Moon-High"], 1001);
}

TEST_F(HighscoreTest, WeekScoresFollowTheSameRule) {
    Highscore::saveWeekScore(2, 500, 2);
    Highscore::saveWeekScore(2, 400, 2);
    EXPECT_EQ(Highscore::getWeekScore(2, 2), 500);
    Highscore::saveWeekScore();  // week 1, score 0, easy
    EXPECT_EQ(Highscore::songScores.at("week1-easy"), 0);
}

TEST_F(HighscoreTest, LookingUpAnUnplayedSongStoresAZero) {
    EXPECT_EQ(Highscore::getScore("Tutorial", 1), 0);
    EXPECT_EQ(onDisk()["songScores"], (json{{"Tutorial", 0}}));

    // Once the menu's 0 is there, a negative score is no longer an improvement...
    Highscore::saveScore("Tutorial", -50, 1);
    EXPECT_EQ(Highscore::getScore("Tutorial", 1), 0);
    // ...while a song without an entry takes it as its first best.
    Highscore::saveScore("Fresh", -50, 1);
    EXPECT_EQ(Highscore::getScore("Fresh", 1), -50);

    markUnflushed();
    EXPECT_EQ(Highscore::getScore("Fresh", 1), -50);
    EXPECT_FALSE(flushedSinceMark()) << "a known key is read without writing";
}

TEST_F(HighscoreTest, LoadTakesASavedMapOnly) {
    Highscore::songScores = {{"kept", 7}};
    struct Case {
        json saved;
        std::map<std::string, int> expected;
    } cases[] = {
        {json::object(), {{"kept", 7}}},                            // no key
        {{{"songScores", nullptr}}, {{"kept", 7}}},                 // null
        {{{"songScores", "garbage"}}, {{"kept", 7}}},               // damaged: not a map
        {{{"songScores", {{"a", "x"}}}}, {}},                       // damaged entries only: dropped
        {{{"songScores", {{"Tutorial", 120}, {"week1-hard", 3.7}}}}, {{"Tutorial", 120}, {"week1-hard", 3}}},
    };
    for (const auto& c : cases) {
        flx::G::save.data() = c.saved;
        Highscore::load();
        EXPECT_EQ(Highscore::songScores, c.expected) << c.saved.dump();
    }
}

TEST_F(HighscoreTest, LoadWithoutAMapKeepsTheEmptyMapUntilTheFirstLookUp) {
    Highscore::load();
    EXPECT_TRUE(Highscore::songScores.empty());
    EXPECT_EQ(Highscore::getWeekScore(1, 1), 0);
    EXPECT_EQ(Highscore::songScores.size(), 1u);
}

TEST_F(HighscoreTest, OneDamagedEntryCostsOnlyItself) {
    // Once, one value that was not a number made the whole saved map count as unreadable; the next
    // look-up then wrote the empty map over it, and every best was lost.
    const std::filesystem::path fixture =
        std::filesystem::path(FLX_SOURCE_DIR) / "tests/fixtures/save/one-bad-best-score.json";
    std::filesystem::copy_file(fixture, flx::G::save.file(), std::filesystem::copy_options::overwrite_existing);
    flx::Save::forgetAll();
    const std::string slot = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_TRUE(flx::G::save.bind(slot, "highscore-test"));

    Highscore::load();
    EXPECT_EQ(Highscore::songScores, (std::map<std::string, int>{{"Tutorial", 5000}, {"week1-hard", 1200}}));
    EXPECT_EQ(Highscore::getScore("Fresh", 1), 0);
    EXPECT_EQ(onDisk()["songScores"], (json{{"Tutorial", 5000}, {"week1-hard", 1200}, {"Fresh", 0}}));
    EXPECT_EQ(onDisk()["fpsCap"], 120);
}

} // namespace
