/*
 * Runs the play state headless through the fixture's harness and compares what it builds, draws
 * and plays with expected values. A test sets its options and static fields first, builds a chart,
 * calls start(), then moves time on frame by frame and reads the state's members, the Conductor's
 * clock and the sound manager. Timing is asserted to within one frame of 1000 / 120 ms, because
 * events can only land on frame ends. The later tests cover pausing, clock drift, misses and a
 * complete song up to the return to the menu.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/G.h"
#include "engine/audio/Sound.h"
#include "engine/audio/VirtualAudioDevice.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphic.h"
#include "engine/graphics/Sprite.h"
#include "gameplay/Boyfriend.h"
#include "gameplay/Character.h"
#include "gameplay/HealthIcon.h"
#include "gameplay/Note.h"
#include "gameplay/PauseSubState.h"
#include "game/gameplay/PlayFixture.h"
#include "editor/ChartingState.h"
#include "engine/input/KeyCode.h"
#include "menus/FreeplayState.h"

namespace {

// Lookup helpers over a running state. The tests hold references into that state, so once
// harness.reset() has run or the state has been left, they must get a new one from start() before
// reading members again.
class PlayStateTest : public PlayFixture {
protected:
    // Image keys of the state's direct members that are plain pictures, in draw order.
    static std::vector<std::string> pictures(PlayState& p) {
        // Only direct members are examined, so sprites inside a group do not appear. Members
        // without a graphic are skipped, which means a position in this list is not an index into
        // p.members.
        std::vector<std::string> keys;
        for (const auto& member : p.members)
            if (auto sprite = std::dynamic_pointer_cast<flx::Sprite>(member); sprite && sprite->graphic())
                keys.push_back(sprite->graphic()->key());
        return keys;
    }
    static bool hasPicture(PlayState& p, const std::string& image) {
        // The name has to follow "images/" directly and be followed by ".png", so "set" does not
        // match a longer name that merely contains it, while a prefix before "images/" is
        // tolerated.
        for (const std::string& key : pictures(p))
            if (key.find("images/" + image + ".png") != std::string::npos) return true;
        return false;
    }
    // Whether the managed list holds a living sound of this name.
    static bool soundStarted(const std::string& name) {
        // Slots in the list may be null and a destroyed sound may still occupy one, so both are
        // ruled out before the asset id is read.
        return std::ranges::any_of(flx::G::sound.list.members, [&](const auto& sound) {
            return sound && !sound->destroyed() && sound->assetId().find("sounds/" + name + ".ogg") != std::string::npos;
        });
    }
    // The notes of the visible group.
    static std::vector<std::shared_ptr<Note>> visibleNotes(PlayState& p) {
        // The copied pointers keep the notes valid for the caller, but the list is a snapshot:
        // call again after advancing to see notes that entered or died.
        std::vector<std::shared_ptr<Note>> list;
        for (const auto& n : p.notes->members)
            if (n && n->alive) list.push_back(n);
        return list;
    }
};

TEST_F(PlayStateTest, StageCameraZoomAndLayersFollowTheSongName) {
    // "Galaxy-X" and "galaxy" share a stage and differ only in the backdrop, dayinspace or space.
    // The rows also mix upper and lower case in the titles. Only the "Tutorial" row hides the
    // dancer.
    struct Case {
        const char* song;
        const char* stage;
        double zoom;
        std::vector<std::string> layers;
        bool dancerShown;
    } cases[] = {
        {"Galaxy-X", "galaxy", 0.7, {"galaxy/dayinspace", "galaxy/rock", "galaxy/platform"}, true},
        {"galaxy", "galaxy", 0.7, {"galaxy/space", "galaxy/rock", "galaxy/platform"}, true},
        {"Tutorial", "simulation", 0.8, {"tutorialbg"}, false},
        {"Moon-High-X", "daytime", 0.7, {"forestday/bg"}, true},
        {"SongOne", "forest", 0.7, {"forest/chill_vibes_sky", "forest/chill_vibes_grass_and_trees"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song);
        PlayState& p = start(chart({{true, {}}}, c.song, 100, 1, "pico"));
        EXPECT_EQ(PlayState::curStage, c.stage);
        EXPECT_DOUBLE_EQ(p.defaultCamZoom, c.zoom);
        // The camera must already stand at the stage's zoom on arrival; checking defaultCamZoom
        // alone would not show that it was applied.
        EXPECT_DOUBLE_EQ(flx::G::camera->zoom, c.zoom);
        for (const std::string& layer : c.layers) EXPECT_TRUE(hasPicture(p, layer)) << layer;
        EXPECT_EQ(p.gf->visible, c.dancerShown);
        // Headless, a picture that was read keeps its pixels: a hidden dancer's atlas is never read.
        EXPECT_EQ(p.gf->graphic()->holdsPixels(), c.dancerShown);
        // Ends this row's run so that the next title builds its stage from the beginning; p is not
        // used after this.
        harness.reset();
    }
}

TEST_F(PlayStateTest, TheDancerSingingHidesHerselfAndHerAtlasIsReadForTheOpponent) {
    PlayState& p = start(chart({{true, {}}}, "SongOne", 100, 1, "gf"));
    EXPECT_FALSE(p.gf->visible);
    // Both characters point at one graphic. That is why its pixels are present although the dancer
    // is hidden, whereas a hidden dancer whose atlas nobody else uses leaves it unread.
    EXPECT_EQ(p.dad->graphic(), p.gf->graphic());
    EXPECT_TRUE(p.dad->graphic()->holdsPixels());
}

TEST_F(PlayStateTest, GalaxyDrawsRockDancerPlatformPlayerThenOpponent) {
    PlayState& p = start(chart({{true, {}}}, "Galaxy", 100, 1, "pico"));
    // Compares pointers, not contents, and gives the position in draw order: a higher index is
    // drawn later and so lies on top. -1 means the object is not a direct member.
    auto indexOf = [&](const std::shared_ptr<flx::Basic>& object) {
        for (std::size_t i = 0; i < p.members.size(); ++i)
            if (p.members[i] == object) return static_cast<int>(i);
        return -1;
    };
    // The layers have no named field to look up, so they are found by image key among the members.
    int rock = -1, platform = -1;
    for (std::size_t i = 0; i < p.members.size(); ++i) {
        auto sprite = std::dynamic_pointer_cast<flx::Sprite>(p.members[i]);
        if (!sprite || !sprite->graphic()) continue;
        if (sprite->graphic()->key().find("galaxy/rock") != std::string::npos) rock = static_cast<int>(i);
        if (sprite->graphic()->key().find("galaxy/platform") != std::string::npos) platform = static_cast<int>(i);
    }
    const int dancer = indexOf(p.gf), player = indexOf(p.boyfriend), opponent = indexOf(p.dad);
    // Together the four comparisons fix one chain, rock < dancer < platform < player < opponent,
    // so the platform covers the dancer but not the two singers.
    EXPECT_LT(rock, dancer);
    EXPECT_LT(dancer, platform);
    EXPECT_LT(platform, player);
    EXPECT_LT(player, opponent);
    EXPECT_DOUBLE_EQ(p.gf->scrollFactor.x, 0.85);
}

TEST_F(PlayStateTest, AltSkinShowsOnlyInPlayAndNeverReachesTheChart) {
    option("altzev", true);
    PlayState& p = start(chart({{true, {}}}, "Tutorial", 100, 1, "zev"));
    // The option changes the drawn character and the health icon. The chart's player2 and iconRPC
    // keep "zev", so the skin cannot be saved with the chart or shown in its place.
    EXPECT_EQ(p.dad->curCharacter, "altzev");
    EXPECT_EQ(p.iconP2->animation.name(), "altzev");
    EXPECT_EQ(Song::stringOf(*PlayState::SONG, "player2"), "zev");
    EXPECT_EQ(p.iconRPC, "zev");
}

TEST_F(PlayStateTest, SevenOpensTheChartEditorOnThePlayedChart) {
    option("altzev", true);
    start(chart({{true, {}}}, "Tutorial", 100, 1, "zev"));
    // Copies the shared pointer, not the chart. The comparison after the switch therefore proves
    // that the editor received the very same object, and the "zev" check that the skin option left
    // its content alone.
    const ChartSong played = PlayState::SONG;
    harness->tap(flx::KeyCode::SEVEN);
    harness->advance(1);
    ASSERT_NE(harness->stateAs<ChartingState>(), nullptr);
    EXPECT_EQ(PlayState::SONG, played);
    EXPECT_EQ(Song::stringOf(*played, "player2"), "zev");
}

TEST_F(PlayStateTest, WithoutAChartTheTutorialIsPlayed) {
    // No chart is handed over and none was set beforehand, so the state has to supply one itself;
    // the notes waiting in unspawnNotes show that it was a real chart and not an empty stand-by.
    PlayState& p = start();
    ASSERT_TRUE(PlayState::SONG);
    EXPECT_EQ(Song::stringOf(*PlayState::SONG, "song"), "Tutorial");
    EXPECT_EQ(PlayState::curStage, "simulation");
    EXPECT_FALSE(p.unspawnNotes.empty());
}

TEST_F(PlayStateTest, DownscrollMovesStrumLineHealthBarAndWatermark) {
    option("downscroll", true);
    PlayState& p = start(chart({{true, {}}}));
    EXPECT_DOUBLE_EQ(p.strumLine->y, 555);
    EXPECT_DOUBLE_EQ(p.healthBarBG->y, 50);
    EXPECT_DOUBLE_EQ(p.watermark->y, 693);
    // Outside story mode the arrows start 10 pixels above their resting place and slide down. On
    // arrival they are at 545, hence 545 + 10 = 555, the strum line's height.
    for (const auto& arrow : p.strumLineNotes->members) EXPECT_DOUBLE_EQ(arrow->y + 10, 555);
}

TEST_F(PlayStateTest, StrumArrowsStandInTwoRowsAndSlideInOutsideStoryMode) {
    PlayState& p = start(chart({{true, {}}}));
    ASSERT_EQ(p.strumLineNotes->length(), 8u);
    ASSERT_EQ(p.playerStrums->length(), 4u);
    // Lanes are 112 pixels apart and the second row is the first one shifted by 640: lane 0 is at
    // 50 and 50 + 640 = 690, lane 3 at 50 + 3 * 112 = 386 and 1026.
    const double xs[] = {50, 162, 274, 386, 690, 802, 914, 1026};
    for (std::size_t i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(p.strumLineNotes->members[i]->x, xs[i]) << i;
    EXPECT_DOUBLE_EQ(p.strumLineNotes->members[0]->alpha(), 0);
    // Long enough for the last arrow to finish fading in and sliding, so index 7 stands for the
    // completed animation while index 0 above was read at its very start.
    harness->advanceSeconds(2.5);
    EXPECT_DOUBLE_EQ(p.strumLineNotes->members[7]->alpha(), 1);
    EXPECT_NEAR(p.strumLineNotes->members[7]->y, 50, 1e-9);

    harness.reset();
    // Has to be set before start(), because the arrows are laid out while the state is created. In
    // story mode they are opaque and at rest from the beginning.
    PlayState::isStoryMode = true;
    PlayState& story = start(chart({{true, {}}}));
    EXPECT_DOUBLE_EQ(story.strumLineNotes->members[0]->alpha(), 1);
    EXPECT_DOUBLE_EQ(story.strumLineNotes->members[0]->y, 50);
}

TEST_F(PlayStateTest, SongNotesTakeTheirSideLaneAndSustainPiecesSortedByTime) {
    // 100 bpm: 150 ms per step, so a 350 ms hold has two pieces.
    PlayState& p = start(chart({{true, {{900, 2, 0}, {600, 6, 0}}}, {false, {{300, 1, 350}, {1200, 5, 0}}}}));
    // Four chart notes plus two hold pieces: 350 / 150 gives 2 whole steps, and the pieces follow
    // the head at 300 + 150 = 450 and 300 + 300 = 600.
    ASSERT_EQ(p.unspawnNotes.size(), 6u);
    // Lanes 0 to 3 belong to the section's owner and 4 to 7 to the other side, with the lane taken
    // modulo 4. Lane 6 in the player's section becomes the opponent's lane 2; lane 5 in the
    // opponent's section becomes the player's lane 1.
    struct Expect {
        double time;
        int lane;
        bool player;
        bool sustain;
    } expect[] = {{300, 1, false, false}, {450, 1, false, true}, {600, 2, false, false},
                  {600, 1, false, true},  {900, 2, true, false}, {1200, 1, true, false}};
    // Stable sort: the piece at 600 stays after the head of the same time built before it.
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const Note& n = *p.unspawnNotes[i];
        EXPECT_DOUBLE_EQ(n.strumTime, expect[i].time);
        EXPECT_EQ(n.noteData, expect[i].lane);
        EXPECT_EQ(n.mustPress, expect[i].player);
        EXPECT_EQ(n.isSustainNote, expect[i].sustain);
        EXPECT_DOUBLE_EQ(n.x >= 640, expect[i].player);
    }
    // The head keeps the chart's exact length and is not rounded to whole steps, and the first
    // piece links back to it.
    EXPECT_DOUBLE_EQ(p.unspawnNotes[0]->sustainLength, 350);
    EXPECT_EQ(p.unspawnNotes[1]->previousNote(), p.unspawnNotes[0]);
}

TEST_F(PlayStateTest, RandomLanesKeepTheChartSideAndHoldPiecesShareTheirHeadsLane) {
    option("randommode", true);
    std::vector<std::vector<double>> entries;
    // Notes are 400 ms apart and cycle through all eight chart lanes; every third one holds for
    // 400 ms. That gives two pieces, at 150 and 300 ms after the head, so both sort in before the
    // next head.
    for (int i = 0; i < 24; ++i) entries.push_back({100.0 * i * 4, static_cast<double>(i % 8), i % 3 == 0 ? 400.0 : 0});
    PlayState& p = start(chart({{true, entries}}));
    int headIndex = -1;
    for (std::size_t i = 0; i < p.unspawnNotes.size(); ++i) {
        const Note& n = *p.unspawnNotes[i];
        EXPECT_GE(n.noteData, 0);
        EXPECT_LE(n.noteData, 3);
        if (!n.isSustainNote) {
            // Since no other head can fall between a head and its pieces, the latest head seen is
            // the owner of the pieces that follow.
            headIndex = static_cast<int>(i);
            // The lane itself is random now, so the original one is recovered from the time: 2000
            // / 400 = 5 means chart lane 5, which is the opponent's in a player section. Only the
            // side can be compared with it.
            const int chartLane = static_cast<int>(std::lround(n.strumTime / 400)) % 8;
            EXPECT_EQ(n.mustPress, chartLane <= 3) << n.strumTime;
        } else {
            EXPECT_EQ(n.noteData, p.unspawnNotes[static_cast<std::size_t>(headIndex)]->noteData);
            EXPECT_EQ(n.mustPress, p.unspawnNotes[static_cast<std::size_t>(headIndex)]->mustPress);
        }
    }
}

TEST_F(PlayStateTest, CountInTicksOneBeatApartAndTheSongStartsWhenTheClockReachesZero) {
    PlayState& p = start(chart({{true, {}}}));  // 100 bpm: 600 ms per beat
    EXPECT_TRUE(p.startingSong);
    EXPECT_TRUE(p.startedCountdown);
    // Five beats of 600 ms lie before the song: four ticks and one more beat until the clock
    // reaches 0.
    EXPECT_DOUBLE_EQ(Conductor::songPosition, -3000);

    const char* const ticks[] = {"intro3", "intro2", "intro1", "introGo"};
    // Parallel to ticks; the first tick has no picture, so its entry is null and must not be
    // passed to hasPicture.
    const char* const images[] = {nullptr, "ready", "set", "go"};
    std::vector<double> heard;
    // The frame limit keeps a song that never starts from hanging the test; 3000 ms take about 360
    // frames.
    for (int frame = 0; frame < 1000 && p.startingSong; ++frame) {
        harness->advance(1);
        // Only the next expected tick is looked for, so a tick still sounding from an earlier beat
        // is not counted twice and the order of the four is enforced.
        const std::size_t next = heard.size();
        if (next < 4 && soundStarted(ticks[next])) {
            heard.push_back(Conductor::songPosition);
            if (images[next]) {
                EXPECT_TRUE(hasPicture(p, images[next])) << images[next];
            }
        }
        // Read again in each frame, because the music may not exist yet. Before the clock reaches
        // 0 it is either absent or silent.
        const auto& music = flx::G::sound.music;
        if (Conductor::songPosition < 0) {
            EXPECT_TRUE(!music || !music->playing());
        }
    }
    ASSERT_EQ(heard.size(), 4u);
    // The expected clock values are -2400, -1800, -1200 and -600. A tick is noticed at the end of
    // its frame, so it may appear up to one frame late.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(heard[i], -3000 + 600.0 * (i + 1), 1000.0 / 120 + 1e-6) << i;

    // The frame in which the clock first reaches 0 starts the instrumental.
    EXPECT_FALSE(p.startingSong);
    EXPECT_GE(Conductor::songPosition, 0);
    EXPECT_LT(Conductor::songPosition, 1000.0 / 120 + 1e-6);
    ASSERT_TRUE(flx::G::sound.music);
    EXPECT_TRUE(flx::G::sound.music->playing());
    EXPECT_NE(flx::G::sound.music->assetId().find("tutorial/Inst.ogg"), std::string::npos);
    EXPECT_TRUE(p.vocals->playing());
}

TEST_F(PlayStateTest, NotesEnterOnePerFrameWithinTheirLastSecondAndAHalf) {
    PlayState& p = start(chart({{true, {{4000, 0, 0}, {4000, 1, 0}}}}));
    // The clock starts at -3000: the notes are 7 s away.
    ASSERT_TRUE(harness->advanceUntil([&] { return !visibleNotes(p).empty(); }, 2000));
    // A note enters in the first frame whose distance to it is under 1500 ms, so the distance seen
    // is at most one frame short of that. With both notes due at 4000, the clock is then just past
    // 2500.
    EXPECT_LT(4000 - Conductor::songPosition, 1500);
    EXPECT_GE(4000 - Conductor::songPosition, 1500 - 1000.0 / 120 - 1e-6);
    EXPECT_EQ(visibleNotes(p).size(), 1u);
    EXPECT_EQ(p.unspawnNotes.size(), 1u);
    // The second note was due just as early but had to wait: one note leaves unspawnNotes per
    // frame, even when several share a time.
    harness->advance(1);
    EXPECT_EQ(visibleNotes(p).size(), 2u);
    EXPECT_TRUE(p.unspawnNotes.empty());
}

TEST_F(PlayStateTest, NotesMoveTowardTheStrumLineAtTheSpeedRules) {
    // A saved speed of 1 means "use the chart's", and another value overrides it. The result is
    // rounded to two decimals either way: 2.456 becomes 2.46 and 2.004 becomes 2.
    struct Case {
        double savedSpeed;
        double chartSpeed;
        bool downscroll;
        double expectedSpeed;
    } cases[] = {{1, 2.456, false, 2.46}, {1.5, 2.456, false, 1.5}, {1, 2.456, true, 2.46}, {2.004, 1, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.savedSpeed << " " << c.downscroll);
        option("scrollSpeed", c.savedSpeed);
        option("downscroll", c.downscroll);
        PlayState& p = start(chart({{false, {{1000, 0, 0}}}}, "Tutorial", 100, c.chartSpeed));
        ASSERT_TRUE(harness->advanceUntil([&] { return !visibleNotes(p).empty(); }, 2000));
        harness->advance(3);
        const Note& n = *visibleNotes(p).front();
        // Negative until the note is due. 1000 ms early at speed 1.5 it is -1000 * 0.45 * 1.5 =
        // -675, which puts the note 675 pixels below the line in upscroll and 675 above it in
        // downscroll.
        const double travel = (Conductor::songPosition - 1000) * 0.45 * c.expectedSpeed;
        EXPECT_NEAR(n.y, c.downscroll ? p.strumLine->y + travel : p.strumLine->y - travel, 1e-6);
        // Before its time a note is below the line in upscroll and above it in downscroll.
        EXPECT_EQ(n.y > p.strumLine->y, !c.downscroll);
        harness.reset();
    }
}

TEST_F(PlayStateTest, CameraFollowsTheSingerOfEachSection) {
    // Section 0 the opponent's, section 1 the player's; 100 bpm: 2400 ms per section.
    PlayState& p = start(chart({{false, {}}, {true, {}}, {false, {}}}, "SongOne", 100, 1, "pico"));
    // The count-in's last steps already count as section 0 (-15 / 16 is 0 toward zero).
    harness->advanceUntil([] { return Conductor::songPosition > -2200; }, 2000);
    // The opponent is framed 150 pixels right of his midpoint and 100 above it; the player further
    // down 100 pixels to the left and 100 above.
    flx::Point dadMid = p.dad->getMidpoint();
    EXPECT_DOUBLE_EQ(p.camFollow->x, dadMid.x + 150);
    EXPECT_DOUBLE_EQ(p.camFollow->y, dadMid.y - 100);
    EXPECT_EQ(flx::G::camera->target, p.camFollow);

    runToSongStart();
    // Section 1 begins at 2400 ms, so 2500 lies just inside it and the camera target must have
    // moved to the player.
    harness->advanceUntil([] { return Conductor::songPosition > 2500; }, 2000);
    const flx::Point bfMid = p.boyfriend->getMidpoint();
    EXPECT_DOUBLE_EQ(p.camFollow->x, bfMid.x - 100);
    EXPECT_DOUBLE_EQ(p.camFollow->y, bfMid.y - 100);

    harness.reset();
    // The "zev" opponent is looked at from a fixed height.
    PlayState& zev = start(chart({{false, {}}}, "SongOne", 100, 1, "zev"));
    harness->advanceUntil([] { return Conductor::songPosition > -2200; }, 2000);
    EXPECT_DOUBLE_EQ(zev.camFollow->x, zev.dad->getMidpoint().x + 150);
    EXPECT_DOUBLE_EQ(zev.camFollow->y, 500);
}

TEST_F(PlayStateTest, TheClockIsPulledBackToTheMusicWhenTheyDriftApart) {
    PlayState& p = start(chart({{true, {}}, {true, {}}}));
    runToSongStart();
    harness->advanceSeconds(0.5);
    // Advancing the device directly moves the audio forward without a game frame, which creates a
    // drift of known size between music and clock.
    auto* device = flx::G::sound.virtualDevice();
    ASSERT_NE(device, nullptr);
    const auto& music = flx::G::sound.music;

    // A small drift is left alone.
    device->advance(0.008);
    // Two steps of 150 ms pass here, so the drift check had its chance to act. A gap that is still
    // above 0.5 ms shows the clock was deliberately not corrected.
    harness->advanceSeconds(0.3);
    const double small = music->time() - Conductor::songPosition;
    EXPECT_GT(std::abs(small), 0.5);
    EXPECT_LE(std::abs(small), 20);

    // A larger one is taken back at the next step: the clock jumps to the music, the voices follow.
    device->advance(0.05);
    harness->advanceSeconds(0.3);
    // The extra 50 ms push the gap beyond the 20 ms tolerance, and a step passes within the 0.3 s.
    // What remains may be one frame at most.
    EXPECT_NEAR(music->time(), Conductor::songPosition, 1000.0 / 120 + 1e-6);
    EXPECT_NEAR(p.vocals->time(), music->time(), 1000.0 / 120 + 1e-6);
}

TEST_F(PlayStateTest, EnterPausesMusicAndCountInAndResumingTakesTheVoicesBackToTheMusic) {
    flx::G::random.setSeed(123456789);  // not the one-in-a-thousand rare pause screen
    PlayState& p = start(chart({{true, {}}, {true, {}}}));
    harness->advanceSeconds(1);
    harness->tap(flx::KeyCode::ENTER);
    harness->advance(1);
    ASSERT_NE(harness->subStateAs<PauseSubState>(), nullptr);
    EXPECT_TRUE(p.paused);
    EXPECT_FALSE(p.startTimer->active);
    // Taken while the pause menu is open; a whole second later the clock must show exactly the
    // same value, so the count-in is frozen and not merely silent.
    const double countIn = Conductor::songPosition;
    harness->advanceSeconds(1);
    EXPECT_DOUBLE_EQ(Conductor::songPosition, countIn);
    harness->tap(flx::KeyCode::ENTER);  // "Resume"
    harness->advance(3);
    EXPECT_EQ(harness->subStateAs<PauseSubState>(), nullptr);
    EXPECT_FALSE(p.paused);
    EXPECT_TRUE(p.startTimer->active);

    runToSongStart();
    harness->advanceSeconds(1);
    harness->tap(flx::KeyCode::ENTER);
    harness->advance(1);
    ASSERT_NE(harness->subStateAs<PauseSubState>(), nullptr);
    const auto& music = flx::G::sound.music;
    // The second pause comes during the song, where music and voices are separate sounds: both
    // must stop, and both must run again after the resume.
    EXPECT_FALSE(music->playing());
    EXPECT_FALSE(p.vocals->playing());
    harness->tap(flx::KeyCode::ENTER);
    harness->advance(3);
    EXPECT_TRUE(music->playing());
    EXPECT_TRUE(p.vocals->playing());
    // Three frames ran after the key press, so the clock and the music may differ by that much.
    EXPECT_NEAR(Conductor::songPosition, music->time(), 1000.0 / 120 * 3 + 1e-6);
}

TEST_F(PlayStateTest, APauseInTheFrameTheSongStartsHoldsTheInstrumentalForTheResume) {
    flx::G::random.setSeed(123456789);
    PlayState& p = start(chart({{true, {}}, {true, {}}}));
    // Stops one frame short of 0. The tap below runs the next frame itself, so the key press and
    // the start of the song fall into the same frame.
    ASSERT_TRUE(harness->advanceUntil([] { return Conductor::songPosition + 1000.0 / 120 >= 0; }, 2000));
    harness->tap(flx::KeyCode::ENTER);
    ASSERT_FALSE(p.startingSong);
    const auto& music = flx::G::sound.music;
    ASSERT_TRUE(music);
    EXPECT_NE(music->assetId().find("tutorial/Inst.ogg"), std::string::npos);
    // The instrumental is loaded but held back; the resume has to start it, and as a track that
    // plays once and does not loop.
    EXPECT_FALSE(music->playing());
    harness->advance(1);
    harness->tap(flx::KeyCode::ENTER);  // "Resume"
    harness->advance(3);
    EXPECT_TRUE(flx::G::sound.music->playing());
    EXPECT_FALSE(flx::G::sound.music->looped);
}

TEST_F(PlayStateTest, OpponentSingsItsNotesAndPassedPlayerNotesCostHealth) {
    option("practicemode", true);
    // The player's section has two notes at the same time in the same lane, the second with a 300
    // ms hold that adds two pieces of 150 ms.
    PlayState& p = start(chart({{false, {{600, 2, 0}}, {}}, {true, {{2400, 1, 0}, {2400, 1, 300}}}}));
    runToSongStart();
    ASSERT_TRUE(harness->advanceUntil([] { return Conductor::songPosition >= 600; }, 2000));
    harness->advance(1);
    EXPECT_EQ(p.dad->animation.name(), "singUP");
    EXPECT_TRUE(p.camZooming == false);  // "Tutorial" never zooms on the beat

    // The player's notes are not pressed: they scroll past and count as misses.
    ASSERT_TRUE(harness->advanceUntil([&] { return p.unspawnNotes.empty() && visibleNotes(p).empty(); }, 4000));
    // Asks for at least three misses at 0.075 each: 1 - 0.225 = 0.775. The wait above also needs
    // unspawnNotes to be empty, since no note is visible before the first one enters either.
    EXPECT_LE(p.health, 1 - 3 * 0.075 + 1e-9);
}

TEST_F(PlayStateTest, AChartPlaysFromItsCountInToItsEnd) {
    option("practicemode", true);
    // Set directly, so that start() without an argument plays this chart.
    PlayState::SONG = Song::loadFromJson("tutorial", "tutorial");
    PlayState& p = start();
    const std::size_t total = p.unspawnNotes.size();
    ASSERT_GT(total, 0u);
    // Latched with |= below, because a singing pose or a camera position lasts only for some of
    // the frames.
    bool opponentSang = false;
    bool followedPlayer = false, followedOpponent = false;
    const bool done = harness->advanceUntil(
        [&] {
            // Fetched anew in each frame: it becomes null when the song ends and another state
            // takes over, which is the signal to stop. From then on p must not be read, so the
            // checks below use statics and the harness.
            PlayState* now = play();
            if (!now) return true;
            opponentSang |= now->dad->animation.name().starts_with("sing");
            followedPlayer |= now->camFollow->x == now->boyfriend->getMidpoint().x - 100;
            followedOpponent |= now->camFollow->x == now->dad->getMidpoint().x + 150;
            return false;
        },
        120 * 300, 1.0 / 60);
    ASSERT_TRUE(done);
    EXPECT_GT(Conductor::songPosition, 20000);
    EXPECT_NE(harness->stateAs<FreeplayState>(), nullptr);
    EXPECT_TRUE(harness->traced("WENT BACK TO FREEPLAY??"));
    EXPECT_TRUE(opponentSang);
    EXPECT_TRUE(followedPlayer);
    EXPECT_TRUE(followedOpponent);
}

} // namespace
