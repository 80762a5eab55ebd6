/*
 * Checks how asset ids are built from a key, a library and the current level, and how the text,
 * number and difficulty helpers behave at their edges. The fixture writes a small asset tree with
 * its manifests into a temporary folder and loads it, so that library lookups run against real
 * entries. The current level and the asset registry are static, which is why they are cleared both
 * before and after a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/PlayState.h"
#include "shell/CoolUtil.h"
#include "shell/Paths.h"
#include "engine/system/Assets.h"
#include "engine/G.h"
#include "support/TempFolder.h"
#include "engine/core/Trace.h"

namespace {

// A run folder with an image only in "shared", one in both libraries, and the empty week libraries.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        flx::Assets::reset();
        Paths::currentLevel.reset();
        run.write("assets/shared/images/onlyShared.png", "x");
        run.write("assets/shared/images/both.png", "x");
        run.write("assets/images/both.png", "x");
        // Holds padding, CRLF endings, one empty line in the middle and empty lines at the end,
        // for the trimming test.
        run.write("assets/data/lines.txt", "  bf\r\n\r\ngf \r\n\n");
        // rootPath is relative to the manifest folder, hence the leading "../".
        run.write("manifest/shared.json", R"({"name":"shared","rootPath":"../assets/shared/","version":2,
            "libraryArgs":[],"libraryType":null,"assets":[
            {"id":"assets/shared/images/onlyShared.png","path":"images/onlyShared.png","type":"IMAGE","size":1},
            {"id":"assets/shared/images/both.png","path":"images/both.png","type":"IMAGE","size":1}]})");
        run.write("manifest/default.json", R"({"name":"default","rootPath":"../assets/","version":2,
            "libraryArgs":[],"libraryType":null,"assets":[
            {"id":"assets/images/both.png","path":"images/both.png","type":"IMAGE","size":1},
            {"id":"assets/data/lines.txt","path":"data/lines.txt","type":"TEXT","size":1}]})");
        run.write("manifest/songs.json", R"({"name":"songs","rootPath":"../assets/songs/","version":2,
            "libraryArgs":[],"libraryType":null,"assets":[]})");
        // Must come after the writes, because it reads the manifests just created.
        flx::Assets::init("./");
    }
    void TearDown() override {
        Paths::currentLevel.reset();
        flx::Assets::reset();
    }

    flx::test::TempFolder run{true};
};

// Without a library name, a set level makes the lookup try shared before falling back to the
// default path. "both" exists in shared and in default, so its row proves that order. "nowhere" is
// in neither and still gets a default path, so a returned id does not prove that the asset exists.
// Ids in the default library carry no "library:" prefix, whether it is named "default" or
// "preload".
TEST_F(PathsTest, ResolutionRuleFollowsTheCurrentLevel) {
    struct Case {
        std::optional<std::string> level;
        std::string key;
        std::string library;
        std::string expected;
    } cases[] = {
        {std::nullopt, "onlyShared", "", "assets/images/onlyShared.png"},  // shared is tried only with a level
        {"week1", "onlyShared", "", "shared:assets/shared/images/onlyShared.png"},
        {"week1", "both", "", "shared:assets/shared/images/both.png"},
        {"week1", "nowhere", "", "assets/images/nowhere.png"},
        {std::nullopt, "x", "week2", "week2:assets/week2/images/x.png"},  // explicit library: no test
        {"week1", "both", "default", "assets/images/both.png"},
        {"week1", "both", "preload", "assets/images/both.png"},
    };
    for (const auto& c : cases) {
        Paths::currentLevel = c.level;
        EXPECT_EQ(Paths::image(c.key, c.library), c.expected) << c.key << " level " << c.level.value_or("-");
    }
}

TEST_F(PathsTest, KindsAndSongTracks) {
    EXPECT_EQ(Paths::sound("scrollMenu"), "assets/sounds/scrollMenu.ogg");
    EXPECT_EQ(Paths::music("freakyMenu"), "assets/music/freakyMenu.ogg");
    EXPECT_EQ(Paths::json("tutorial/tutorial-hard"), "assets/data/tutorial/tutorial-hard.json");
    EXPECT_EQ(Paths::font("vcr.ttf"), "assets/fonts/vcr.ttf");
    // The level is stored in lower case. The checks above run before this call, while no level is
    // set, so they get plain default paths.
    Paths::setCurrentLevel("Week2");
    EXPECT_EQ(Paths::currentLevel, "week2");
    EXPECT_EQ(Paths::inst("Tutorial"), "songs:assets/songs/tutorial/Inst.ogg");
    EXPECT_EQ(Paths::voices("Moon-High"), "songs:assets/songs/moon-high/Voices.ogg");
    EXPECT_EQ(Paths::secVoices("Galaxy"), "songs:assets/songs/galaxy/SecVoices.ogg");

    // A fixed seed makes the draws repeat from run to run.
    flx::G::random.setSeed(7);
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 300; ++i) {
        std::string id = Paths::soundRandom("missnote", 1, 3);
        ASSERT_EQ(id.rfind("assets/sounds/missnote", 0), 0u);
        // "assets/sounds/missnote" is 22 characters long, so index 22 is the digit that was drawn.
        seen[static_cast<std::size_t>(id[22] - '0')]++;
    }
    EXPECT_EQ(seen[0], 0);
    // 300 draws over three values average 100 each; the bound of 60 leaves room for chance. Both
    // ends of the range 1 to 3 can be drawn, and 0 never is.
    for (int n = 1; n <= 3; ++n) EXPECT_GT(seen[static_cast<std::size_t>(n)], 60) << n;
}

TEST_F(PathsTest, SongNamesThatCouldLeaveTheAssetFoldersNameNothing) {
    std::vector<std::string> traces;
    flx::setTraceSink([&](const std::string& l) { traces.push_back(l); });
    for (const std::string bad : {"../../etc", "a/b", "a\\b", "c:x", "tab\there"}) {
        EXPECT_EQ(Paths::inst(bad), "") << bad;
    }
    flx::setTraceSink({});
    // One trace for each of the five refused names. The last one holds a tab, which must not reach
    // the trace as a raw character.
    EXPECT_EQ(traces.size(), 5u);
    EXPECT_EQ(traces.back().find('\t'), std::string::npos);
    // Hyphens are allowed, so an ordinary song name still resolves and is only lowered in case.
    EXPECT_EQ(Paths::inst("Far-Heaven-X"), "songs:assets/songs/far-heaven-x/Inst.ogg");
}

TEST_F(PathsTest, CoolTextFileTrimsEveryLineAndKeepsEmptyOnes) {
    // The trailing empty lines vanish while the one in the middle stays, so three entries come
    // back from "bf", an empty line and "gf".
    EXPECT_EQ(CoolUtil::coolTextFile("assets/data/lines.txt"), (std::vector<std::string>{"bf", "", "gf"}));
    EXPECT_EQ(CoolUtil::coolStringFile("bf\r\ngf\r\n"), (std::vector<std::string>{"bf", "gf"}));
    EXPECT_THROW(CoolUtil::coolTextFile("assets/data/missing.txt"), std::exception);
}

TEST(CoolUtil, NumberArrayAndDifficultyNames) {
    EXPECT_EQ(CoolUtil::numberArray(3), (std::vector<int>{0, 1, 2}));
    // The first argument is the end, which is left out, and the second the start: (5, 2) gives 2,
    // 3, 4, and equal bounds give an empty list.
    EXPECT_EQ(CoolUtil::numberArray(5, 2), (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(CoolUtil::numberArray(2, 2).empty());
    EXPECT_EQ(CoolUtil::difficultyString(0), "EASY");
    EXPECT_EQ(CoolUtil::difficultyString(2), "HARD");
    EXPECT_EQ(CoolUtil::difficultyString(3), "");
    EXPECT_EQ(CoolUtil::difficultyString(-1), "");

    // The two escaped bytes are the UTF-8 form of a capital E with an acute accent; they stay as
    // they are.
    EXPECT_EQ(CoolUtil::lowerCase("Moon-HIGH \xc3\x89"), "moon-high \xc3\x89") << "only ASCII letters change";

    PlayState::storyDifficulty = 0;
    EXPECT_EQ(CoolUtil::difficultyString(), "EASY") << "the difficulty being played";
    PlayState::storyDifficulty = 3;
    EXPECT_EQ(CoolUtil::difficultyString(), "");
    // This test has no fixture, so it leaves the static difficulty at a valid value itself.
    PlayState::storyDifficulty = 1;
}

} // namespace
