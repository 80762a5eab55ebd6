/*
 * Checks the free play list: which songs the save unlocks, how selection and difficulty move, how
 * the shown best score catches up, and what accept hands to PlayState. Each case prepares the
 * static stores first (save data, Highscore, PlayState), then builds the screen, presses keys and
 * reads the menu's members or those statics. The order matters, because the cases expect the list
 * and the first score to match what was stored before the screen was built. State changes are
 * looked for one frame after the key that asked for them.
 */
#include <gtest/gtest.h>

#include "gameplay/Highscore.h"
#include "gameplay/PlayState.h"
#include "menus/FreeplayState.h"
#include "menus/MainMenuState.h"
#include "game/menus/HandOverFixture.h"
#include "game/menus/ScratchRun.h"
#include "shell/Paths.h"

namespace {

using flx::KeyCode;

class FreeplayTest : public HandOverFixture {
protected:
    static std::vector<std::string> listed(const FreeplayState& menu) {
        std::vector<std::string> names;
        for (const auto& song : menu.songs) names.push_back(song.songName);
        return names;
    }
};

TEST_F(FreeplayTest, TheListGrowsWithTheStoryProgress) {
    const std::vector<std::string> base{"Tutorial", "SongOne"};
    const std::vector<std::string> week1{"Moon-High", "Far-Heaven", "Space-Duel", "Galaxy"};
    const std::vector<std::string> week2{"Moon-High-X", "Far-Heaven-X", "Space-Duel-X", "Galaxy-X"};
    const auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The two save keys work independently: finishedWeek1 alone adds the second set of songs
    // without the first. A non-zero number counts as progress just as true does, while a text such
    // as "yes" does not.
    struct Case {
        const char* name;
        nlohmann::json save;
        std::vector<std::string> songs;
    } cases[] = {
        {"fresh save", {}, base},
        {"week 0 done", {{"finishedTutorial", true}}, join(base, week1)},
        {"both weeks done", {{"finishedTutorial", true}, {"finishedWeek1", true}}, join(join(base, week1), week2)},
        {"only the second key", {{"finishedWeek1", 1}}, join(base, week2)},
        {"a text is no progress", {{"finishedTutorial", "yes"}}, base},
    };
    for (const auto& c : cases) {
        // Replacing the whole save drops the keys of the case before. Otherwise "only the second
        // key" would still see finishedTutorial and list four songs too many.
        flx::G::save.data() = {{"fpsCap", 120}};
        for (const auto& [key, value] : c.save.items()) flx::G::save.data()[key] = value;
        flx::test::Harness h(screen<FreeplayState>());
        auto* menu = h.stateAs<FreeplayState>();
        EXPECT_EQ(listed(*menu), c.songs) << c.name;
        // These two stop the test on a wrong count, because the loop below indexes both arrays by
        // the expected length.
        ASSERT_EQ(menu->grpSongs->members.size(), c.songs.size()) << c.name;
        ASSERT_EQ(menu->iconArray.size(), c.songs.size()) << c.name;
        for (std::size_t i = 0; i < c.songs.size(); ++i) {
            EXPECT_EQ(menu->grpSongs->members[i]->text, c.songs[i]) << c.name;
            // Each icon must track the row object at its own index; a shifted pairing would put a
            // song's icon beside another title.
            EXPECT_EQ(menu->iconArray[i]->sprTracker, menu->grpSongs->members[i]) << c.name;
        }
    }
    // Weeks and icons of the entries.
    flx::G::save.data()["finishedTutorial"] = true;
    flx::test::Harness h(screen<FreeplayState>());
    const auto& songs = h.stateAs<FreeplayState>()->songs;
    EXPECT_EQ(songs[0].week, 0);
    EXPECT_EQ(songs[0].songCharacter, "zev");
    EXPECT_EQ(songs[1].week, 1);
    EXPECT_EQ(songs[1].songCharacter, "bf-pixel");
    // Index 5 is Galaxy, the last of the first week: two base songs take 0 and 1, and the four
    // songs of the week take 2 to 5.
    EXPECT_EQ(songs[5].week, 1);
    EXPECT_EQ(songs[5].songCharacter, "zev");
}

// A fresh save lists two rows, so one step up from row 0 already wraps to row 1.
TEST_F(FreeplayTest, SelectionWrapsWithAQuietScrollSoundAndHighlightsItsRow) {
    flx::test::Harness h(screen<FreeplayState>());
    auto* menu = h.stateAs<FreeplayState>();
    EXPECT_EQ(countSound("scrollMenu"), 1) << "entering the screen scrolls too";
    ASSERT_FALSE(flx::G::sound.list.members.empty());
    EXPECT_DOUBLE_EQ(flx::G::sound.list.members.back()->volume(), 0.4);

    press(h, KeyCode::UP);
    EXPECT_EQ(menu->curSelected, 1) << "up on the first row selects the last";
    press(h, KeyCode::DOWN);
    EXPECT_EQ(menu->curSelected, 0) << "down on the last row selects the first";
    press(h, KeyCode::DOWN);
    // One sound on entry plus one for each of the three presses.
    EXPECT_EQ(countSound("scrollMenu"), 4);
    EXPECT_EQ(menu->grpSongs->members[1]->targetY, 0);
    // targetY is the row's index minus the selected index, so with row 1 selected, row 0 gets 0 -
    // 1 = -1.
    EXPECT_EQ(menu->grpSongs->members[0]->targetY, -1);
    EXPECT_EQ(menu->grpSongs->members[1]->alpha(), 1);
    EXPECT_EQ(menu->grpSongs->members[0]->alpha(), 0.6);
    EXPECT_EQ(menu->iconArray[1]->alpha(), 1);
    EXPECT_EQ(menu->iconArray[0]->alpha(), 0.6);
}

TEST_F(FreeplayTest, DifficultyWrapsAndTheBestScoreFollowsIt) {
    // The normal difficulty is stored under the bare song name; the other two add "-easy" or
    // "-hard" to it.
    Highscore::songScores = {{"Tutorial", 300}, {"Tutorial-hard", 900}, {"Tutorial-easy", 50}};
    flx::test::Harness h(screen<FreeplayState>());
    auto* menu = h.stateAs<FreeplayState>();
    EXPECT_EQ(menu->diffText->text(), "NORMAL");
    EXPECT_EQ(menu->intendedScore, 300);
    struct Step {
        int key;
        const char* text;
        int score;
    } steps[] = {{KeyCode::RIGHT, "HARD", 900}, {KeyCode::RIGHT, "EASY", 50}, {KeyCode::LEFT, "HARD", 900}};
    for (const auto& s : steps) {
        press(h, s.key);
        EXPECT_EQ(menu->diffText->text(), s.text);
        EXPECT_EQ(menu->intendedScore, s.score) << s.text;
    }
}

TEST_F(FreeplayTest, TheShownBestCatchesUpByFortyPercentAndSnapsWithinTen) {
    Highscore::songScores["Tutorial"] = 1000;
    flx::test::Harness h(screen<FreeplayState>());
    auto* menu = h.stateAs<FreeplayState>();
    std::vector<int> shown;
    for (int i = 0; i < 10; ++i) {
        h.advance(1);
        shown.push_back(menu->lerpScore);
    }
    // Every frame adds 40 percent of the remaining gap and drops the fraction: 784 + 86.4 gives
    // 870. The snap looks at the value after the step: 989 is still 11 short and stays, while the
    // next step reaches 993, which is within ten, and becomes 1000.
    EXPECT_EQ(shown, (std::vector<int>{400, 640, 784, 870, 922, 953, 971, 982, 989, 1000}));
    EXPECT_EQ(menu->scoreText->text(), "PERSONAL BEST:1000");
    EXPECT_EQ(FreeplayState::nextLerpScore(1000, 0), 600) << "a lower score comes down the same way";
    // 8 would step down to 4, which is within ten of the target, so it lands on 0 at once.
    EXPECT_EQ(FreeplayState::nextLerpScore(8, 0), 0);
}

TEST_F(FreeplayTest, AcceptLoadsTheChartAndHandsOverWithTheMusicPlaying) {
    struct Case {
        const char* name;
        nlohmann::json save;
        std::vector<int> keys;
        const char* chart;  // the traced chart name
        const char* song;
        int week;
        int difficulty;
    } cases[] = {
        {"Tutorial on normal", {}, {}, "tutorial", "Tutorial", 0, 1},
        {"Moon-High on easy", {{"finishedTutorial", true}}, {KeyCode::DOWN, KeyCode::DOWN, KeyCode::LEFT},
         "moon-high-easy", "Moon-High", 1, 0},
    };
    for (const auto& c : cases) {
        flx::G::save.data() = {{"fpsCap", 120}};
        for (const auto& [key, value] : c.save.items()) flx::G::save.data()[key] = value;
        flx::G::sound.playMusic(Paths::music("freakyMenu"));
        // Starting from true makes the later check meaningful, since the fixture has already set
        // the flag to false.
        PlayState::isStoryMode = true;  // as a story run would have left it
        flx::test::Harness h(screen<FreeplayState>());
        for (int key : c.keys) press(h, key);
        pressTogether(h, {KeyCode::ENTER});
        EXPECT_TRUE(h.traced(std::string("source/FreeplayState:")) && h.traced(c.chart)) << c.name;
        EXPECT_TRUE(h.traced("CUR WEEK" + std::to_string(c.week))) << c.name;
        // SONG is dereferenced on the next line, so a null one has to end the test here.
        ASSERT_TRUE(PlayState::SONG) << c.name;
        EXPECT_EQ(PlayState::SONG->value("song", ""), c.song) << c.name;
        EXPECT_FALSE(PlayState::isStoryMode) << c.name;
        EXPECT_EQ(PlayState::storyWeek, c.week) << c.name;
        EXPECT_EQ(PlayState::storyDifficulty, c.difficulty) << c.name;
        EXPECT_EQ(Paths::currentLevel, "week" + std::to_string(c.week)) << c.name;
        h.advance(1);
        EXPECT_TRUE(h.stateAs<PlayState>()) << c.name;
    }
}

TEST_F(FreeplayTest, BackAndAcceptTogetherEndInPlayBackAloneInTheMainMenu) {
    {
        // The inner block destroys this harness before the second one is built, so the two games
        // do not overlap.
        flx::test::Harness h(screen<FreeplayState>());
        pressTogether(h, {KeyCode::ESCAPE, KeyCode::ENTER});
        h.advance(1);
        EXPECT_TRUE(h.stateAs<PlayState>()) << "the later request wins";
    }
    flx::test::Harness h(screen<FreeplayState>());
    pressTogether(h, {KeyCode::ESCAPE});
    h.advance(1);
    EXPECT_TRUE(h.stateAs<MainMenuState>());
}

TEST_F(FreeplayTest, AChartThatCannotBeReadKeepsTheListOnScreen) {
    // No chart is written into this folder, so accepting SongOne has nothing to load. The menu
    // must then request no switch at all.
    flx::test::ScratchRun run({"assets/data/songone"});
    flx::test::Harness h(screen<FreeplayState>());
    auto* menu = h.stateAs<FreeplayState>();
    press(h, KeyCode::DOWN);
    pressTogether(h, {KeyCode::ENTER});
    EXPECT_TRUE(h.traced("chart load failed: songone"));
    // The fixture cleared SONG before the test, so null here shows that the failed load stored
    // nothing.
    EXPECT_EQ(PlayState::SONG, nullptr);
    h.advance(2);
    // Comparing the pointer, not just the type, shows that the same menu object stayed and was not
    // rebuilt.
    EXPECT_EQ(h.stateAs<FreeplayState>(), menu);
    press(h, KeyCode::UP);
    EXPECT_EQ(menu->curSelected, 0) << "the list still answers";
}

} // namespace
