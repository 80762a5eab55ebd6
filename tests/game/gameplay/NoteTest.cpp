/*
 * Exercises Note objects directly, without a running play state: the hit window, placement and
 * animation by lane, the chaining of held trails and the look each stage gives them. What a note
 * does depends on shared statics (the conductor's clock and tempo, the current stage, the chart
 * and the saved downscroll option). Each test therefore sets these first and only then builds or
 * updates its notes. The fixture gives every test the same starting values and clears them
 * afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/G.h"
#include "engine/core/Numbers.h"
#include "engine/graphics/Frame.h"
#include "engine/graphics/Graphic.h"
#include "game/gameplay/StageFixture.h"
#include "gameplay/Conductor.h"
#include "gameplay/Note.h"
#include "gameplay/PlayState.h"
#include "shell/Paths.h"

namespace {

// Notes on the default stage of a chart at scroll speed 2 and 100 bpm.
class NoteTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // A skip inside the base SetUp only returns from that function, so this one has to stop by
        // itself.
        if (IsSkipped()) return;
        Paths::setCurrentLevel("week1");
        PlayState::curStage = "daytime";
        PlayState::SONG = std::make_shared<nlohmann::json>(nlohmann::json{{"speed", 2}, {"bpm", 100}});
        // At 100 bpm a beat lasts 600 ms and a step 150 ms, which is the spacing of the trail
        // pieces built below.
        Conductor::changeBPM(100);
        flx::G::save.data()["downscroll"] = false;
    }
    // The statics outlive the test object, so values left here would leak into whichever test runs
    // next in the process.
    void TearDown() override {
        Paths::currentLevel.reset();
        PlayState::curStage.clear();
        PlayState::SONG.reset();
        Conductor::songPosition = 0;
        flx::G::save.data().erase("downscroll");
        StageFixture::TearDown();
    }

    static std::shared_ptr<Note> playerNote(double time) {
        auto note = std::make_shared<Note>(time, 0);
        note->mustPress = true;
        return note;
    }
    // Updates with no elapsed time, so the outcome depends on the song position alone.
    static void at(Note& note, double songPosition) {
        Conductor::songPosition = songPosition;
        note.update(0);
    }
};

// Both ends of the window are excluded. If the zone were 160 ms, a note at 0 could be hit after
// -80 and before 160. At exactly 160 it is neither hittable nor late, and it turns late only
// beyond that.
TEST_F(NoteTest, PlayersNoteIsHittableInsideTheOpenWindowOnly) {
    const double zone = Conductor::safeZoneOffset;
    struct Case {
        double offset;  // song position minus note time
        bool hittable;
        bool late;
    } cases[] = {{-0.5 * zone, false, false}, {-0.5 * zone + 0.01, true, false}, {0, true, false},
                 {zone - 0.01, true, false},  {zone, false, false},             {zone + 0.01, false, true}};
    for (const auto& c : cases) {
        // A fresh note for each case, because lateness sticks and would carry over into the next
        // one.
        auto note = playerNote(0);
        at(*note, c.offset);
        EXPECT_EQ(note->canBeHit, c.hittable) << c.offset;
        EXPECT_EQ(note->tooLate, c.late) << c.offset;
        EXPECT_EQ(note->alpha(), c.late ? 0.3 : 1) << c.offset;
    }

    // Once the clock has passed the window, moving it back to the note's time reopens canBeHit but
    // does not clear tooLate.
    auto late = playerNote(1000);
    at(*late, 1000 + zone + 1);
    at(*late, 1000);
    EXPECT_TRUE(late->tooLate) << "a missed note stays late";
    EXPECT_TRUE(late->canBeHit);

    auto hit = playerNote(1000);
    hit->wasGoodHit = true;
    at(*hit, 5000);
    EXPECT_FALSE(hit->tooLate) << "a hit note is never late";
}

// mustPress is left unset, so the player's window does not apply: canBeHit stays false and
// wasGoodHit turns true at 1000 exactly. The positions rise, so one note can go through them all.
TEST_F(NoteTest, OpponentsNoteIsHitWhenTheClockReachesIt) {
    Note note(1000, 2);
    for (const double position : {900.0, 999.9, 1000.0, 1200.0}) {
        at(note, position);
        EXPECT_FALSE(note.canBeHit) << position;
        EXPECT_EQ(note.wasGoodHit, position >= 1000) << position;
    }
}

TEST_F(NoteTest, DefaultArrowsComeFromTheAtlasPlacedByLane) {
    for (int lane = 0; lane < 4; ++lane) {
        Note note(0, lane);
        EXPECT_EQ(note.x, 50 + Note::swagWidth * lane);
        EXPECT_EQ(note.y, -2000);
        EXPECT_TRUE(note.antialiasing);
        const char* heads[] = {"purpleScroll", "blueScroll", "greenScroll", "redScroll"};
        EXPECT_EQ(note.animation.name(), heads[lane]);
        ASSERT_NE(note.frame(), nullptr);
        // The scaled width is cut to a whole pixel, not rounded: a frame 157 wide gives 109.9 and
        // so 109.
        EXPECT_EQ(note.width, flx::truncInt(note.frameWidth * 0.7) * 1.0) << lane;
    }
    Note outside(0, 5);
    EXPECT_EQ(outside.x, 50) << "a lane outside 0..3 is neither shifted nor animated";
    EXPECT_EQ(outside.animation.name(), "");
}

// Building a piece also changes the one before it. Each piece starts as the end cap, and when
// another is built with it as the previous note it becomes a stretched middle piece. Pieces must
// therefore be created in time order.
TEST_F(NoteTest, HeldTrailStretchesEveryPieceButTheLast) {
    auto head = std::make_shared<Note>(0, 1);
    auto first = std::make_shared<Note>(150, 1, head, true);
    EXPECT_EQ(head->scale.y, head->scale.x) << "the head is not a held piece and keeps its scale";
    EXPECT_EQ(first->animation.name(), "blueholdend");
    EXPECT_DOUBLE_EQ(first->alpha(), 0.6);
    // Taken before the second piece exists, since building that one rescales the first.
    const double firstScale = first->scale.y;
    EXPECT_DOUBLE_EQ(first->x + first->width / 2, head->x + head->width / 2) << "centred under the head";

    auto second = std::make_shared<Note>(300, 1, first, true);
    EXPECT_EQ(first->animation.name(), "bluehold");
    // With a 150 ms step and the chart's speed of 2, the factor is 150 / 100 * 1.8 * 2 = 5.4.
    EXPECT_DOUBLE_EQ(first->scale.y, firstScale * Conductor::stepCrochet / 100 * 1.8 * 2);
    EXPECT_EQ(second->animation.name(), "blueholdend");
    EXPECT_EQ(second->previousNote(), first);

    // With no previous note given, the piece acts as its own predecessor and turns itself from cap
    // into middle piece, while previousNote() still reports null.
    Note alone(0, 3, nullptr, true);
    EXPECT_EQ(alone.animation.name(), "redhold") << "its own previous note";
    EXPECT_EQ(alone.previousNote(), nullptr);
}

TEST_F(NoteTest, DownscrollFlipsHeldPiecesOnly) {
    // Must be set before the notes are built, as the flip is already expected right after
    // construction.
    flx::G::save.data()["downscroll"] = true;
    auto head = std::make_shared<Note>(0, 0);
    EXPECT_FALSE(head->flipY);
    EXPECT_TRUE(Note(0, 0, head, true).flipY);
}

// "schoolyard" keeps the two rules apart: it gets the sideways shift of the school stages but not
// their pixel sheet.
TEST_F(NoteTest, PixelSheetOnlyOnTheTwoPixelStagesTheirShiftOnEverySchoolStage) {
    struct Case {
        const char* stage;
        bool pixel;
        bool shifted;
    } cases[] = {{"school", true, true}, {"schoolEvil", true, true}, {"schoolyard", false, true}, {"daytime", false, false}};
    for (const auto& c : cases) {
        PlayState::curStage = c.stage;
        auto head = std::make_shared<Note>(0, 2);
        auto piece = std::make_shared<Note>(0, 2, head, true);
        EXPECT_EQ(head->antialiasing, !c.pixel) << c.stage;
        if (c.pixel) {
            EXPECT_EQ(head->frameWidth, 17);
            // Pixel cells are enlarged six times, so 17 px become 102.
            EXPECT_EQ(head->width, 17 * 6);
            EXPECT_EQ(piece->frameWidth, 7);
        }
        EXPECT_EQ(piece->animation.name(), "greenholdend") << c.stage;
        // Atlas pieces are centred under the head; pixel pieces keep their own cell's centre.
        const double placed = c.pixel ? 50 + 2 * Note::swagWidth : head->x + head->width / 2 - piece->width / 2;
        // The shift is 30 px to the right, so a pixel piece in lane 2 lands at 50 + 2 * swagWidth
        // + 30.
        EXPECT_DOUBLE_EQ(piece->x, placed + (c.shifted ? 30 : 0)) << c.stage;
    }
}

TEST_F(NoteTest, NotesOfAStyleShareTheirFramesButEachPlaysItsOwnLane) {
    for (const char* stage : {"daytime", "school"}) {
        PlayState::curStage = stage;
        auto purple = std::make_shared<Note>(0, 0);
        auto blue = std::make_shared<Note>(0, 1);
        EXPECT_EQ(purple->frames(), blue->frames()) << stage;
        EXPECT_EQ(purple->animation.name(), "purpleScroll") << stage;
        EXPECT_EQ(blue->animation.name(), "blueScroll") << stage;
        EXPECT_NE(purple->frameIndex(), blue->frameIndex()) << stage;

        // Only the first piece gets a follower, so it alone becomes a middle piece. The other
        // trail hangs directly from the head and keeps its cap, although both trails share that
        // head.
        auto first = std::make_shared<Note>(150, 1, blue, true);
        auto second = std::make_shared<Note>(300, 1, first, true);
        auto otherTrail = std::make_shared<Note>(300, 1, blue, true);
        EXPECT_EQ(first->frames(), second->frames()) << stage;
        EXPECT_EQ(first->animation.name(), "bluehold") << stage;
        EXPECT_EQ(second->animation.name(), "blueholdend") << stage;
        EXPECT_EQ(otherTrail->animation.name(), "blueholdend") << stage;
        EXPECT_NE(first->frameIndex(), second->frameIndex()) << stage;
        EXPECT_EQ(blue->animation.name(), "blueScroll") << "a trail's head stays an arrow on " << stage;

        // Pictures let go between screens are loaded anew; later notes show the new one.
        flx::Graphic::clearCache();
        auto later = std::make_shared<Note>(0, 0);
        // Fatal on failure, because the graphic is dereferenced for its key below.
        ASSERT_NE(later->graphic(), nullptr) << stage;
        EXPECT_NE(later->graphic(), purple->graphic()) << stage;
        EXPECT_EQ(later->graphic(), flx::Graphic::fromAsset(later->graphic()->key())) << stage;
        EXPECT_EQ(later->animation.name(), "purpleScroll") << stage;
    }
}

} // namespace
