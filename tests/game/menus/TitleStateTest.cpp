/*
 * Drives the title state frame by frame and checks the timed intro, skipping and confirming,
 * start-up repairs of saved data, and the version check that decides which screen follows. One
 * fixture owns a harness that runs the title, and its helpers bring the title to a known moment
 * before a test looks at it. A derived fixture adds a local HTTPS server for the version check.
 * Much of the state involved is static or global and outlives a test, so set-up, restart and
 * tear-down put it back in a fixed order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/Conductor.h"
#include "shell/Discord.h"
#include "menus/MainMenuState.h"
#include "menus/OutdatedState.h"
#include "menus/StoryMenuState.h"
#include "menus/TitleState.h"
#include "engine/G.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"
#include "engine/core/MainThread.h"
#include "engine/graphics/PictureDecoder.h"
#include "engine/system/Settings.h"
#include "engine/audio/Sound.h"
#include "support/TempFolder.h"
#include "engine/game/TransitionableState.h"
#include "support/LocalHttpsServer.h"
#include "support/GeneratedAssets.h"
#include "support/Harness.h"

namespace {

using flx::KeyCode;

// Holds one running game at a time. Tests reach the current title through the harness, so a
// pointer to it must not be kept across a state switch.
class Title : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_ASSETS();
        // These statics keep their values from the test before, so they are set before the harness
        // is built and the title state starts.
        TitleState::initialized = false;
        TitleState::versionCheckOptions = {};
        flx::Settings::set("versionCheckUrl", "");
        // A fixed seed makes random choices, such as the intro entry, the same in each run.
        flx::G::random.setSeed(7);
        harness = std::make_unique<flx::test::Harness>([] { return flx::makeState<TitleState>(); });
    }
    // A new run of the game on a fresh title (one game at a time).
    void restart() {
        // The old harness is destroyed first; assigning the new one directly would build it while
        // the old game was still alive.
        harness.reset();
        TitleState::initialized = false;
        harness = std::make_unique<flx::test::Harness>([] { return flx::makeState<TitleState>(); });
    }
    void TearDown() override {
        // Runs after a skipped set-up as well, where the harness is still null and the reset does
        // nothing. The music hangs on a global and is stopped separately.
        harness.reset();
        if (flx::G::sound.music) flx::G::sound.music->stop();
        DiscordClient::shutdown();
    }

    // Null as soon as another state runs, which is why tests use the result itself to check that
    // the title is still there.
    TitleState* title() const { return harness->stateAs<TitleState>(); }

    // Runs frames until the menu music has played to `ms` (the intro's clock).
    void playMusicTo(double ms) {
        // Stops after 3600 frames even if the music has not started or does not get that far; the
        // assertion below then reports it.
        for (int i = 0; i < 120 * 30 && !(flx::G::sound.music && flx::G::sound.music->time() >= ms); ++i)
            harness->advance();
        ASSERT_GE(flx::G::sound.music->time(), ms);
    }

    // The texts come in the order of the group's members, so a comparison checks both the wording
    // and the order from top to bottom.
    std::vector<std::string> introLines() const {
        std::vector<std::string> lines;
        title()->textGroup->forEach([&](const std::shared_ptr<Alphabet>& a) { lines.push_back(a->text); });
        return lines;
    }

    // The skip flag alone is not enough: the intro's group must also be absent from the members.
    // If the intro had not begun, credGroup is null and the search finds nothing, so an early skip
    // passes too.
    bool titleScreenShows() const { return title()->skippedIntro && !title()->members.empty() &&
                                           std::find(title()->members.begin(), title()->members.end(),
                                                     title()->credGroup) == title()->members.end(); }

    // From a fresh title: past the one-second wait, intro skipped, confirmed.
    void confirmOnTitleScreen() {
        // 1.1 s gets past the wait, the first ENTER skips the intro and the second one confirms.
        // The frame in between keeps the two presses apart.
        harness->advanceSeconds(1.1);
        harness->tap(KeyCode::ENTER);
        harness->advance();
        harness->tap(KeyCode::ENTER);
        ASSERT_TRUE(title()->transitioning);
    }

    std::unique_ptr<flx::test::Harness> harness;
};

TEST_F(Title, IntroLinesFollowTheMenuMusicBeats) {
    // 0.9 s and then 0.2 s more put one check on either side of the one-second wait.
    harness->advanceSeconds(0.9);
    EXPECT_FALSE(title()->credGroup) << "the intro waits a second";
    harness->advanceSeconds(0.2);
    ASSERT_TRUE(title()->credGroup);
    ASSERT_TRUE(flx::G::sound.music);
    EXPECT_TRUE(flx::TransitionableState::defaultTransIn);
    EXPECT_DOUBLE_EQ(flx::TransitionableState::defaultTransOut->duration, 0.7);
    EXPECT_EQ(flx::rectText(flx::TransitionableState::defaultTransIn->region), "(x: -200 | y: -200 | w: 1792 | h: 1008)");
    const auto entries = TitleState::getIntroTextShit();
    // The chosen entry must be one of those read from the intro text, whichever one the seed
    // picks.
    EXPECT_NE(std::find(entries.begin(), entries.end(), title()->curWacky), entries.end());
    // A pair without its second half still takes the second line's place.
    title()->curWacky = {"four lanes"};
    // Expected text of the replaced entry: its one half first, then an empty string for the half
    // it lacks. The empty line still counts, so the row at 7250 ms expects two lines.
    const auto part = [&](std::size_t i) { return i == 0 ? std::string("four lanes") : std::string(); };

    struct Beat {
        double ms;  // a moment after the beat (tempo 100: a beat every 600 ms)
        std::vector<std::string> lines;
    };
    const std::vector<std::string> names = TitleState::introNames;
    std::vector<std::string> presented = names;
    presented.push_back("present");
    // Times must rise from row to row, because the music is only played forward. At 600 ms a beat,
    // 2450 lies 50 ms after beat 4 (2400), 3650 after beat 6 (3600) and 10850 after beat 18
    // (10800), while 2300 is still before beat 4 and expects no lines.
    const Beat beats[] = {
        {2300, {}},
        {2450, names},
        {3650, presented},
        {4800 + 200, {}},  // faded and removed 0.15 s after beat 8
        {6050, {part(0)}},
        {7250, {part(0), part(1)}},
        {8400 + 200, {}},
        {9650, {"Zev"}},
        {10250, {"Zev", "Full"}},
        {10850, {"Zev", "Full", "Week"}},
    };
    for (const Beat& beat : beats) {
        playMusicTo(beat.ms);
        EXPECT_EQ(introLines(), beat.lines) << "at " << beat.ms << " ms";
        // Index 1 exists only when the row has a second line; that line must sit at 200 + 60 =
        // 260.
        if (beat.lines.size() > 1) {
            EXPECT_DOUBLE_EQ(title()->textGroup->members[1]->y, 260);
        }
    }
    // Lines stack from y 200, 60 apart, centred.
    auto first = title()->textGroup->members[0], third = title()->textGroup->members[2];
    EXPECT_DOUBLE_EQ(first->y, 200);
    EXPECT_DOUBLE_EQ(third->y, 320);
    EXPECT_NEAR(first->x + first->width / 2, 640, 1);
    EXPECT_FALSE(title()->skippedIntro);

    // Beat 20 falls at 12000 ms. No key has been pressed, so the intro must have ended by itself.
    playMusicTo(12050);
    EXPECT_TRUE(titleScreenShows());
}

TEST_F(Title, IntroFileEntriesKeepEveryCharacter) {
    using Entries = std::vector<std::vector<std::string>>;
    // Lines are split at the newline and then at each double hyphen. The newline at the end opens
    // one more entry, which holds a single empty string.
    EXPECT_EQ(TitleState::splitIntroText("arrows up--arrows down\nfour lanes\n"),
              (Entries{{"arrows up", "arrows down"}, {"four lanes"}, {""}}));
    // Empty text gives one entry with one empty string, not an empty list.
    EXPECT_EQ(TitleState::splitIntroText(""), (Entries{{""}}));
    // Spaces around the separator and a carriage return stay part of the text, since nothing is
    // trimmed.
    EXPECT_EQ(TitleState::splitIntroText(" a -- b\r"), (Entries{{" a ", " b\r"}}));
    EXPECT_EQ(TitleState::splitIntroText("a--b--c"), (Entries{{"a", "b", "c"}}));
}

TEST_F(Title, ConfirmDuringTheIntroOnlySkipsIt) {
    struct Input {
        const char* name;
        std::function<void(flx::test::Harness&)> press;
    };
    const Input inputs[] = {
        {"ENTER", [](flx::test::Harness& h) { h.tap(KeyCode::ENTER); }},
        {"gamepad START",
         [](flx::test::Harness& h) {
             // The frame after connecting lets the game take note of the pad, and the frame before
             // the release lets the press be seen.
             const int pad = h.connectGamepad();
             h.advance();
             h.pressButton(pad, flx::Gamepad::START);
             h.advance();
             h.releaseButton(pad, flx::Gamepad::START);
         }},
    };
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.name);
        restart();
        // 1.5 s is past the one-second wait, so the intro is running when the input comes.
        harness->advanceSeconds(1.5);
        ASSERT_FALSE(title()->skippedIntro);
        input.press(*harness);
        EXPECT_TRUE(titleScreenShows());
        EXPECT_FALSE(title()->transitioning);
        // After a real confirm the title would be gone by now: two seconds of waiting and the 0.7
        // s wipe make 2.7 s.
        harness->advanceSeconds(3);
        EXPECT_TRUE(title()) << "no version check after a skip";
    }
}

TEST_F(Title, ConfirmsFromTheFirstFrameBringUpTheTitleScreen) {
    // Two confirms before the intro had started used to reach a press-enter sprite that did not
    // exist yet (a crash), and one left the intro's black backdrop over the title for good.
    for (const int frame : {0, 1, 2, 10, 60, 118, 119, 120, 121, 122, 180, 239}) {
        SCOPED_TRACE("first confirm in frame " + std::to_string(frame));
        restart();
        // The values around 120 lie close to the end of the one-second wait, where the skip and
        // the start of the intro can meet; 0 confirms before any further frame has run.
        harness->advance(frame);
        harness->tap(KeyCode::ENTER);
        ASSERT_TRUE(titleScreenShows());
        EXPECT_FALSE(title()->transitioning) << "the first confirm only skips";
        harness->advance();
        harness->tap(KeyCode::ENTER);
        EXPECT_TRUE(title()->transitioning);
        EXPECT_EQ(title()->titleText->animation.name(), "press");
        // Long enough to pass the moment at which the intro would have begun, but short of the two
        // seconds after which the title leaves.
        harness->advanceSeconds(1.5);
        ASSERT_TRUE(title());
        EXPECT_TRUE(titleScreenShows()) << "the intro is never added over the title screen";
        EXPECT_TRUE(flx::G::sound.music);
    }
}

TEST_F(Title, ConfirmInEveryFrameReachesTheMainMenu) {
    // Each tap is counted as two frames, so this makes at most 120 taps. The loop ends early once
    // the title is gone, so that no ENTER is sent on to the screen after it.
    for (int frame = 0; frame < 240 && harness->stateAs<TitleState>(); frame += 2) harness->tap(KeyCode::ENTER);
    harness->advanceSeconds(3);
    EXPECT_TRUE(harness->stateAs<MainMenuState>());
}

TEST_F(Title, FTogglesFullScreen) {
    harness->tap(KeyCode::F);
    EXPECT_TRUE(flx::G::fullscreen());
    harness->advance();
    harness->tap(KeyCode::F);
    EXPECT_FALSE(flx::G::fullscreen());
}

TEST_F(Title, ConfirmFlashesAndWithoutAnAddressGoesToTheMainMenu) {
    confirmOnTitleScreen();
    EXPECT_EQ(title()->titleText->animation.name(), "press");
    harness->tap(KeyCode::ENTER);  // ignored while transitioning
    // Together with the 0.2 s further down this brackets the two-second wait: at 1.9 s nothing has
    // been traced yet, at 2.1 s the missing address has been.
    harness->advanceSeconds(1.9);
    EXPECT_TRUE(title());
    EXPECT_FALSE(harness->traced("error:"));
    harness->advanceSeconds(0.2);
    EXPECT_TRUE(harness->traced("source/TitleState:"));
    EXPECT_TRUE(harness->traced("error: no version URL"));
    harness->advanceSeconds(1);  // the exit wipe
    EXPECT_TRUE(harness->stateAs<MainMenuState>());
}

TEST_F(Title, PicturesAskedForAheadAreTakenByTheScreensThatShowThem) {
    // A picture asked for under another id than the one the screen loads would be decoded for
    // nothing and held until the switch after.
    EXPECT_EQ(flx::PictureDecoder::pendingCount(), 5u) << "the title screen's and the lettering's";
    confirmOnTitleScreen();
    EXPECT_EQ(flx::PictureDecoder::pendingCount(), 3u) << "the main menu's, asked for at the confirm";
    ASSERT_TRUE(harness->advanceUntil([&] { return harness->stateAs<MainMenuState>() != nullptr; }, 120 * 4));
    // None left means the menu took all three. A picture requested under an id that the menu does
    // not load would still be counted here.
    EXPECT_EQ(flx::PictureDecoder::pendingCount(), 0u);
}

TEST_F(Title, LaterVisitsShowTheTitleScreenAtOnceWithTheMusicRunning) {
    harness->advanceSeconds(1.1);
    harness->tap(KeyCode::ENTER);
    // The shared pointer is kept so that the later visit can be checked to use the same music
    // object, not merely some music.
    const auto music = flx::G::sound.music;
    ASSERT_TRUE(music);
    harness->advanceSeconds(0.5);
    const double played = music->time();

    flx::G::switchState(flx::makeState<TitleState>());
    harness->advanceSeconds(0.7 + 1.1);  // the exit wipe, then the title's one-second wait
    ASSERT_TRUE(title());
    EXPECT_TRUE(titleScreenShows());
    EXPECT_EQ(flx::G::sound.music, music);
    EXPECT_GT(music->time(), played) << "the music was not restarted";
    EXPECT_TRUE(std::filesystem::is_directory("assets/replays"));
}

TEST_F(Title, EveryVisitReportsPresence) {
    // Counts matching lines over the traces of the whole harness run, so a second visit raises the
    // number from 1 to 2.
    const auto count = [&](const std::string& text) {
        return std::count_if(harness->traces().begin(), harness->traces().end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_EQ(count("source/Discord:65: Discord Client initialized"), 1);
    flx::G::switchState(flx::makeState<TitleState>());
    harness->advanceSeconds(1);
    ASSERT_TRUE(title());
    EXPECT_EQ(count("source/Discord:65: Discord Client initialized"), 2) << "a later visit reports too";
    EXPECT_TRUE(DiscordClient::running());
}

TEST_F(Title, ReplayFolderFailureIsTracedAndStartUpGoesOn) {
    flx::test::TempFolder folder(true);
    // A plain file under the name assets stands in the way of the folder assets/replays, which
    // gives makeReplayFolder a failure to trace. An exception that got out of it would fail the
    // test.
    folder.write("assets", "a file where the folder should be");
    TitleState::makeReplayFolder();
    EXPECT_TRUE(harness->traced("could not create replay folder: "));
}

TEST_F(Title, VolumeSetInAnEarlierRunComesBackFromTheGamesRecord) {
    flx::Save record;
    ASSERT_TRUE(record.bind("zev-limited", "tuk"));
    // Written before the restart, because the values are picked up when the new game starts.
    record.data()["volume"] = 0.3;
    record.data()["mute"] = true;
    restart();
    EXPECT_DOUBLE_EQ(flx::G::sound.volume(), 0.3);
    EXPECT_TRUE(flx::G::sound.muted());
    // The record and the sound settings outlast this test, so both are put back for the ones after
    // it.
    record.data().erase("volume");
    record.data().erase("mute");
    flx::G::sound.setVolume(1);
    flx::G::sound.setMuted(false);
}

TEST_F(Title, StartUpRepairsTheUnlocksOnlyForRecordsThatCarryTheOldKey) {
    flx::Save record;
    ASSERT_TRUE(record.bind("zev-limited", "tuk"));
    StoryMenuState::weekUnlocked = {true, false, false};
    restart();
    EXPECT_EQ(StoryMenuState::weekUnlocked, (std::vector<bool>{true, false, false})) << "no key: untouched";

    // The value is deliberately not a list: the presence of the key sets off the repair, not its
    // content.
    record.data()["weekUnlocked"] = "anything";
    restart();
    EXPECT_EQ(StoryMenuState::weekUnlocked, (std::vector<bool>{true, true, false, false}));
    // The key is still in the record, so the repair runs again and must leave a list of four as it
    // is.
    restart();
    EXPECT_EQ(StoryMenuState::weekUnlocked.size(), 4u) << "later visits keep the length";

    // Removes the key and restores the three-entry list, so that later tests do not start with
    // repaired unlocks.
    record.data().erase("weekUnlocked");
    StoryMenuState::weekUnlocked = {true, false, false};
}

TEST_F(Title, OldSavesGetTheFirstWeekBack) {
    struct Case {
        std::vector<bool> before, after;
    };
    // A list shorter than four gets an open week put in front, and the first week is open in every
    // result. So {true, false, false} becomes {true, true, false, false}, a list of four keeps its
    // length, and an empty list becomes {true}.
    const Case cases[] = {
        {{true, false, false}, {true, true, false, false}},
        {{true, true, false, false}, {true, true, false, false}},
        {{false, false, false, false}, {true, false, false, false}},
        {{}, {true}},
    };
    // Each case is copied, since fixWeekUnlocks changes the vector it is given.
    for (Case c : cases) {
        TitleState::fixWeekUnlocks(c.before);
        EXPECT_EQ(c.before, c.after);
    }
}

// The version check against a local HTTPS server.
class VersionCheck : public Title {
protected:
    // One server is shared by the whole suite: created before its first test and deleted after its
    // last, instead of being started for each test.
    static void SetUpTestSuite() { server = new flx::test::LocalHttpsServer; }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        if (!server->ready()) GTEST_SKIP() << "openssl is needed for the local HTTPS server";
        Title::SetUp();
        // A skip inside Title::SetUp returns from that function alone, so it has to be asked for
        // here before going on.
        if (IsSkipped()) return;
        // Must follow Title::SetUp, which resets these options to their defaults and would drop
        // the certificate file.
        TitleState::versionCheckOptions.caFile = server->caFile();
        OutdatedState::needVer.reset();
    }

    // Confirms, lets the two seconds pass, waits for the answer and the exit wipe.
    void checkAgainst(const std::string& url) {
        flx::Settings::set("versionCheckUrl", url);
        confirmOnTitleScreen();
        // Just past the two-second wait, so the request has been sent but its answer has not been
        // handled yet.
        harness->advanceSeconds(2.05);
        ASSERT_TRUE(title()) << "the title stays while the answer is on its way";
        // Harness seconds are simulated frames, whereas the answer takes real time. This waits up
        // to ten real seconds for it before frames go on.
        ASSERT_TRUE(flx::MainThread::waitPending(std::chrono::seconds(10)));
        harness->advanceSeconds(1);
    }

    static inline flx::test::LocalHttpsServer* server = nullptr;
    // Keeps a proxy set in the environment from being used for requests to the local address.
    flx::test::ScopedEnv noProxy{"no_proxy", "127.0.0.1"};
};

TEST_F(VersionCheck, NewerVersionShowsTheUpdateNoticeWithTheBodyAsReceived) {
    server->serve("version.downloadMe", flx::test::LocalHttpsServer::ok("1.3\n"));
    checkAgainst(server->url("version.downloadMe"));
    // The trace shows the version without its line break, while needVer below keeps the body
    // exactly as it was served.
    EXPECT_TRUE(harness->traced("outdated lmao! 1.3 != " + MainMenuState::gameVer));
    EXPECT_EQ(OutdatedState::needVer, "1.3\n");
    EXPECT_TRUE(harness->stateAs<OutdatedState>());
}

TEST_F(VersionCheck, VersionsContainedInOursGoToTheMainMenu) {
    // Three bodies that must not count as newer: our own version with a line break, blank text,
    // and just the first character of our version.
    for (const std::string& body : {MainMenuState::gameVer + "\n", std::string(" \n"), MainMenuState::gameVer.substr(0, 1)}) {
        SCOPED_TRACE(body);
        // Each body needs a fresh title, as the round before ended in the main menu. The restart
        // leaves versionCheckOptions alone, so the certificate file stays set.
        restart();
        server->serve("version.downloadMe", flx::test::LocalHttpsServer::ok(body));
        checkAgainst(server->url("version.downloadMe"));
        EXPECT_FALSE(harness->traced("outdated"));
        EXPECT_TRUE(harness->stateAs<MainMenuState>());
    }
}

TEST_F(VersionCheck, NightlyBuildsNeverShowTheNotice) {
    const std::string nightly = MainMenuState::nightly;
    MainMenuState::nightly = "N1";
    server->serve("version.downloadMe", flx::test::LocalHttpsServer::ok("9.9"));
    checkAgainst(server->url("version.downloadMe"));
    // Restored before the expectation. A failed assertion inside checkAgainst returns from that
    // helper only, so this line is reached even then.
    MainMenuState::nightly = nightly;
    EXPECT_TRUE(harness->stateAs<MainMenuState>());
}

TEST_F(VersionCheck, ErrorStatusIsTracedAndGoesToTheMainMenu) {
    // A complete raw response: status line, no headers, the blank line that ends them, then the
    // body.
    server->serve("gone", "HTTP/1.0 404 Not Found\r\n\r\nnot here");
    checkAgainst(server->url("gone"));
    EXPECT_TRUE(harness->traced("error: Http Error #404"));
    EXPECT_TRUE(harness->stateAs<MainMenuState>());
}

TEST_F(VersionCheck, SilentHostTimesOutWhileTheTitleKeepsRunning) {
    flx::test::SilentListener silent;
    // Well below the ten seconds allowed by waitPending further down, so the request's own timeout
    // is what ends the wait.
    TitleState::versionCheckOptions.totalTimeoutMs = 1500;
    flx::Settings::set("versionCheckUrl", "https://127.0.0.1:" + std::to_string(silent.port()) + "/version.downloadMe");
    confirmOnTitleScreen();
    harness->advanceSeconds(2.05);
    // The song position serves as a clock: if it has moved 0.1 s later, the waiting request did
    // not block the frames.
    const double clock = Conductor::songPosition;
    harness->advanceSeconds(0.1);
    ASSERT_TRUE(title());
    EXPECT_GT(Conductor::songPosition, clock) << "frames go on while the request waits";
    EXPECT_FALSE(harness->traced("error:"));

    ASSERT_TRUE(flx::MainThread::waitPending(std::chrono::seconds(10)));
    harness->advanceSeconds(1);
    EXPECT_TRUE(harness->traced("error: timeout"));
    EXPECT_TRUE(harness->stateAs<MainMenuState>());
}

} // namespace
