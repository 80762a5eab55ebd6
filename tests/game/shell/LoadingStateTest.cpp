/*
 * Drives the loading screen through a harness that advances time by hand, and checks which loads
 * it waits for and when it switches to the target state. The fixture sets the shared song, week
 * and asset libraries that the screen reads, so tests adjust these before calling start. Two tests
 * go around the harness: one uses a screen that was not created yet, the other calls the songs
 * manifest loader directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/G.h"
#include "engine/audio/Sound.h"
#include "engine/game/State.h"
#include "engine/graphics/Sprite.h"
#include "engine/system/Assets.h"
#include "gameplay/PlayState.h"
#include "shell/LoadingState.h"
#include "shell/Paths.h"
#include "support/GeneratedAssets.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;

// The generated libraries, a chart with voices, and menu music playing.
class LoadingStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_ASSETS();
        flx::Assets::init("./");
        PlayState::SONG = std::make_shared<json>(json{{"song", "Tutorial"}, {"bpm", 100}, {"needsVoices", true}});
        PlayState::storyWeek = 1;
    }
    // The harness goes first, since its state works with the song and the assets that are cleared
    // after it.
    void TearDown() override {
        harness.reset();
        PlayState::SONG.reset();
        PlayState::storyWeek = 0;
        flx::Assets::reset();
    }

    // Builds the screen and starts the menu music, which stopMusic later decides about. The
    // returned reference belongs to the harness and dangles once that is reset.
    LoadingState& start(bool stopMusic) {
        // Set before the harness is built, because the factory reads target through this.
        target = std::make_shared<flx::State>();
        harness = std::make_unique<flx::test::Harness>([this, stopMusic] {
            return std::make_shared<LoadingState>(target, stopMusic);
        });
        flx::G::sound.playMusic(Paths::music("freakyMenu"));
        return *harness->stateAs<LoadingState>();
    }

    std::shared_ptr<flx::State> target;
    std::unique_ptr<flx::test::Harness> harness;
};

TEST_F(LoadingStateTest, LoadsTheSongAndSwitchesAfterTheFadeAndMinimumTime) {
    for (const bool stopMusic : {true, false}) {
        LoadingState& screen = start(stopMusic);
        ASSERT_TRUE(screen.callbacks);
        // The numbers in the names follow the order in which the callbacks were added: the intro
        // is 0, the song 1 and the voices 2. The song and voices are already loaded here, so only
        // the intro holds the screen.
        EXPECT_EQ(screen.callbacks->getFired(), (std::vector<std::string>{"1:song:" + LoadingState::getSongPath(),
                                                                        "2:song:" + LoadingState::getVocalPath()}));
        EXPECT_EQ(screen.callbacks->getUnfired(), (std::vector<std::string>{"0:introComplete"}));
        EXPECT_TRUE(harness->traced("source/LoadingState:95: true"));

        // The two steps pin the switch between 1.45 and 1.55 seconds after the start.
        harness->advanceSeconds(1.45);
        EXPECT_NE(harness->state(), target.get()) << "the screen stays up for the fade and MIN_TIME";
        harness->advanceSeconds(0.1);
        EXPECT_EQ(harness->state(), target.get());
        EXPECT_EQ(flx::G::sound.music->playing(), !stopMusic);
        // Ends this run before the next pass replaces target and plays the music again.
        harness.reset();
    }
}

TEST_F(LoadingStateTest, LoadsAWeekLibraryFromItsManifestPath) {
    PlayState::storyWeek = 3;
    // Points week3 at a manifest that exists, so the library can load under that name.
    flx::Assets::setLibraryPath("week3", "manifest/shared.json");
    // Without this key no voices are requested, so the library takes number 2.
    PlayState::SONG->erase("needsVoices");
    LoadingState& screen = start(false);
    EXPECT_TRUE(flx::Assets::hasLibrary("week3"));
    EXPECT_EQ(screen.callbacks->getFired(),
              (std::vector<std::string>{"1:song:" + LoadingState::getSongPath(), "2:library:week3"}));
    EXPECT_TRUE(harness->advanceUntil([&] { return harness->state() == target.get(); }, 400));
}

TEST_F(LoadingStateTest, ALibraryWithoutManifestPathIsMissing) {
    // Week 0 asks for the tutorial library, for which no manifest path is set here.
    PlayState::storyWeek = 0;
    LoadingState& screen = start(false);
    EXPECT_TRUE(harness->traced("Missing library: tutorial"));
    // About twice the usual 1.55 seconds, so it is the unfinished load and not the minimum time
    // that keeps the screen up.
    harness->advanceSeconds(3);
    EXPECT_NE(harness->state(), target.get()) << "nothing is left to finish the loads";

    try {
        // Called directly, the check throws to its caller, whereas during creation the same error
        // appeared as a trace line.
        screen.checkLibrary("week5");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Missing library: week5");
    }
}

TEST_F(LoadingStateTest, DancesTheOtherWayOnEveryBeat) {
    LoadingState& screen = start(false);
    EXPECT_EQ(screen.logo->animation.name(), "bump");
    EXPECT_EQ(screen.gfDance->animation.getByName("danceLeft")->frames.size(), 16u);
    EXPECT_EQ(screen.gfDance->animation.getByName("danceRight")->frames.size(), 15u);
    // The first beat turns to the right and the second back to the left, so the direction is kept
    // between calls.
    screen.beatHit();
    EXPECT_EQ(screen.gfDance->animation.name(), "danceRight");
    screen.beatHit();
    EXPECT_EQ(screen.gfDance->animation.name(), "danceLeft");
}

TEST_F(LoadingStateTest, LoadsAskedForBeforeCreateAreNotCounted) {
    // Built without the harness, so create has not run and callbacks is still null. Both checks
    // below must cope with that and still load.
    LoadingState screen(std::make_shared<flx::State>(), false);
    screen.checkLoadSong(LoadingState::getSongPath());
    flx::Assets::setLibraryPath("week3", "manifest/shared.json");
    screen.checkLibrary("week3");
    EXPECT_TRUE(flx::Assets::hasLibrary("week3"));
    EXPECT_FALSE(screen.callbacks);
}

TEST(LoadingStateSongs, SongsManifestErrorsComeThroughTheFuture) {
    flx::test::TempFolder run(true);
    run.write("good.json", R"({"name":"songs","rootPath":"./","version":2,"assets":[]})");
    run.write("bad.json", "{not json");
    struct Case {
        const char* path;
        // Null means that the load is expected to succeed.
        const char* error;
    } cases[] = {{"good.json", nullptr},
                 {"missing.json", "There is no asset library with an ID of \"songs\""},
                 {"bad.json", "Cannot parse asset manifest for library \"songs\""}};
    for (const auto& c : cases) {
        // Forgets the library of the previous case, which could otherwise satisfy this one without
        // reading its manifest.
        flx::Assets::reset();
        flx::Assets::setLibraryPath("songs", c.path);
        auto songs = LoadingState::initSongsManifest();
        if (!c.error) {
            EXPECT_NO_THROW(songs.get());
            EXPECT_TRUE(flx::Assets::hasLibrary("songs"));
            continue;
        }
        try {
            // The error is stored in the future and thrown here, not by the call that started the
            // load.
            songs.get();
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.path;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
    flx::Assets::reset();
}

} // namespace
