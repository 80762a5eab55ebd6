/*
 * Puts a PlayState through hits, misses, key presses and replays, and checks what each judgement
 * does to rating, score, health, combo, accuracy and pop-ups. Some tests call goodNoteHit or
 * noteMiss directly to pin the numbers of one judgement; others send keys or replay events and run
 * judgeFrame to see which note a press reaches. The timing error is Conductor::songPosition
 * against the time given to addNote, so the clock, options, health and combo are set before the
 * judgement. Tallies such as PS::sicks and the replay cursors are static and add up across hits
 * until they are reset.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/Sound.h"
#include "engine/graphics/Graphic.h"
#include "engine/graphics/Text.h"
#include "game/gameplay/JudgingFixture.h"

namespace {

using PS = PlayState;

class PlayStateJudgingTest : public JudgingFixture {
protected:
    // Sprites the judgement put on the play state (rating, timing text, shown digits).
    int popUpsShown() const {
        // The notes group is a member of the state too but no pop-up, so it is left out. Null
        // slots and destroyed members are skipped because the list can still hold them.
        int count = 0;
        for (const auto& member : playState->members) {
            if (member && member != playState->notes && !member->destroyed()) ++count;
        }
        return count;
    }
};

TEST_F(PlayStateJudgingTest, EveryPictureAndSoundIsOpenedBeforeTheSong) {
    playState->loadJudgingAssets();
    std::vector<std::string> images;
    // The rating pictures are looked up in the "shared" library, while the combo and digit
    // pictures below use the default one. The ids must be built just as here, or the cache lookup
    // asks for a different picture.
    for (const char* rating : {"sick", "good", "bad", "shit"}) images.push_back(Paths::image(rating, "shared"));
    images.push_back(Paths::image("combo"));
    for (int digit = 0; digit <= 9; ++digit) images.push_back(Paths::image("num" + std::to_string(digit)));
    for (const std::string& id : images) EXPECT_TRUE(flx::Graphic::isCached(id)) << id;
    // Matched on a part of the asset id, so the three variants of the miss sound count together
    // whatever their full names are.
    int missSounds = 0;
    for (const auto& sound : flx::G::sound.list.members) {
        if (sound && !sound->empty() && sound->assetId().find("missnote") != std::string::npos) ++missSounds;
    }
    EXPECT_EQ(missSounds, 3);
}

TEST_F(PlayStateJudgingTest, TimingErrorDecidesRatingScoreAndHealth) {
    struct Case {
        double ms;
        const char* rating;
        int score;
        double health;
        int combo;
    };
    // The rows sit on both sides of each border: 75 is still sick and 75.1 good, 83.3 good and
    // 83.4 bad, 116.6 bad and 116.7 shit. The -60 row shows that an early hit is rated by the size
    // of its error. With the combo at 4 before the hit, a kept combo ends at 5, and a broken one
    // restarts at 1.
    const std::vector<Case> cases = {
        {73.2, "sick", 350, 1.1, 5},  {74, "sick", 350, 1.1, 5},    {75, "sick", 350, 1.1, 5},
        {75.1, "good", 200, 1.04, 5}, {83.3, "good", 200, 1.04, 5}, {83.4, "bad", 0, 0.94, 5},
        {116.6, "bad", 0, 0.94, 5},   {116.7, "shit", -300, 0.8, 1}, {-60, "sick", 350, 1.1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ms) + " ms");
        // The rating tallies are static, so without a reset the second sick row would find 2 in
        // PS::sicks and fail the check for exactly 1.
        resetCounters();
        playState->songScore = 0;
        playState->health = 1;
        playState->combo = 4;
        const auto note = addNote(1000, 0);
        Conductor::songPosition = 1000 + c.ms;
        playState->goodNoteHit(note);
        EXPECT_EQ(note->rating, c.rating);
        EXPECT_EQ(playState->songScore, c.score);
        EXPECT_NEAR(playState->health, c.health, 1e-9);
        EXPECT_EQ(playState->combo, c.combo);
        EXPECT_TRUE(note->wasGoodHit);
        EXPECT_TRUE(note->destroyed());
        EXPECT_FALSE(playState->notes->contains(note));
        // Picks the tally that belongs to the expected rating, with shits as the fallback when no
        // other name matches.
        const int counted = std::string(c.rating) == "sick"   ? PS::sicks
                            : std::string(c.rating) == "good" ? PS::goods
                            : std::string(c.rating) == "bad"  ? PS::bads
                                                              : PS::shits;
        EXPECT_EQ(counted, 1);
    }
}

TEST_F(PlayStateJudgingTest, ShitHitBreaksTheComboAndCountsAsAMissWithoutTheMissPose) {
    playState->combo = 12;
    Conductor::songPosition = 1000;
    playState->goodNoteHit(addNote(1000, 1));
    const auto note = addNote(1000, 2);
    // 130 ms late lies beyond the 116.7 ms row of the rating table, so this hit is a shit. The
    // first hit had raised the combo from 12 to 13.
    Conductor::songPosition = 1130;
    playState->goodNoteHit(note);
    // The combo starts over with this hit.
    EXPECT_EQ(playState->combo, 1);
    EXPECT_EQ(PS::misses, 1);
    EXPECT_EQ(PS::shits, 1);
    // Lane 2 sings its normal pose: the hit adds to the misses without going through the miss
    // animation.
    EXPECT_EQ(playState->boyfriend->animation.name(), "singUP");
    // Only the six characters of the prefix are compared, which keeps the accuracy grade behind it
    // out of this test.
    EXPECT_EQ(playState->generateRanking().substr(0, 6), "(SDCB)");
}

TEST_F(PlayStateJudgingTest, HealthGainsOnlyBelowFull) {
    // The limit is checked before the gain and does not clamp the result. At 2.0 a sick hit adds
    // nothing, but at 1.95 the full 0.1 goes on and health ends at 2.05.
    for (const auto& [before, after] : std::vector<std::pair<double, double>>{{2.0, 2.0}, {1.95, 2.05}}) {
        playState->health = before;
        Conductor::songPosition = 1000;
        playState->goodNoteHit(addNote(1000, 1));
        EXPECT_NEAR(playState->health, after, 1e-9) << before;
    }
}

TEST_F(PlayStateJudgingTest, ComboDigitsShowFromTenAndAtZero) {
    EXPECT_EQ(PS::comboDigits(0), (std::vector<int>{0}));
    EXPECT_EQ(PS::comboDigits(7), (std::vector<int>{7}));
    // From ten on the digits are padded to three places, so 42 becomes 0, 4, 2, while a single
    // digit stays alone.
    EXPECT_EQ(PS::comboDigits(42), (std::vector<int>{0, 4, 2}));
    EXPECT_EQ(PS::comboDigits(123), (std::vector<int>{1, 2, 3}));

    // Rating sprite and timing text always; the digits of the combo before the hit when shown.
    struct Case {
        int comboBefore;
        int shown;
    };
    // Each row counts the rating, the timing text and the digits: 0 shows one digit (3), 7 shows
    // none (2), 10 and 150 show three (5). The digits follow the combo before the hit, which is
    // why 0 still gets one.
    for (const Case& c : std::vector<Case>{{0, 3}, {7, 2}, {10, 5}, {150, 5}}) {
        playState->combo = c.comboBefore;
        Conductor::songPosition = 1000;
        // The clock is not advanced between rows, so sprites of earlier hits are still there and
        // only the difference says what this hit added. For 7 that is 2 new ones less the replaced
        // timing text, so 1.
        const int before = popUpsShown();
        playState->goodNoteHit(addNote(1000, 0));
        // The previous timing text gives way to the new one.
        EXPECT_EQ(popUpsShown() - before, c.shown - (before > 0 ? 1 : 0)) << c.comboBefore;
        EXPECT_EQ(playState->combo, c.comboBefore + 1);
    }
}

// Conductor::crochet is in milliseconds, so crochet * 0.002 is two beats in seconds; the extra
// half second leaves room for the fade.
TEST_F(PlayStateJudgingTest, PopUpsFadeAndLeaveTheState) {
    Conductor::songPosition = 1000;
    playState->goodNoteHit(addNote(1000, 0));
    ASSERT_GT(popUpsShown(), 0);
    // Has to be an ASSERT, because the next line dereferences the pointer.
    ASSERT_TRUE(playState->currentTimingShown);
    EXPECT_EQ(playState->currentTimingShown->text(), "0ms");
    // Digits go after two beats plus their fade; the rating after one beat plus its fade.
    harness->advanceSeconds(Conductor::crochet * 0.002 + 0.5);
    // Stricter than popUpsShown: a destroyed sprite that still sits in the member list counts
    // here, so pop-ups must be removed from the state and not just destroyed.
    int alive = 0;
    for (const auto& member : playState->members) {
        if (member && member != playState->notes && member != playState->currentTimingShown) ++alive;
    }
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(playState->currentTimingShown);
}

TEST_F(PlayStateJudgingTest, ThreeLanesOnOneNoteIsAMashTwoAreAccepted) {
    const auto note = addNote(1000, 0);
    Conductor::songPosition = 1000;
    playState->health = 1;
    // Three lanes against a single hittable note cost 0.2 health and leave the note unhit, so the
    // same note can be used again below.
    pressLanes({0, 1, 2});
    EXPECT_FALSE(note->wasGoodHit);
    EXPECT_NEAR(playState->health, 0.8, 1e-9);
    EXPECT_TRUE(harness->traced("mash 3"));
    EXPECT_EQ(playState->mashing, 0);

    judgeFrame(); // the keys go up
    // One lane too many is tolerated: lane 0 matches the note, and the extra lane 1 does not spoil
    // the hit.
    pressLanes({0, 1});
    EXPECT_TRUE(note->wasGoodHit);
    EXPECT_EQ(PS::sicks, 1);
}

// A key sent down and up before the same step (a quick tap on a slow frame) hits like any press,
// and its release is recorded in the step after.
TEST_F(PlayStateJudgingTest, ATapShorterThanAStepIsJudgedLikeAnyPress) {
    const auto note = addNote(1000, 0);
    Conductor::songPosition = 1000;
    // Both events are queued before a single judgeFrame, so the step has to notice the press
    // although the key is already up again.
    harness->press(kLaneKeys[0]);
    harness->release(kLaneKeys[0]);
    judgeFrame();
    EXPECT_TRUE(note->wasGoodHit);
    EXPECT_EQ(PS::sicks, 1);
    EXPECT_EQ(PS::misses, 0);
    // Moving the clock gives the release its own time, 1010, and so shows that it was recorded one
    // step after the press at 1000.
    Conductor::songPosition = 1010;
    judgeFrame();
    EXPECT_EQ(PS::rep->replay.keyPresses, (std::vector<ReplayKeyEvent>{{"left", 1000}}));
    EXPECT_EQ(PS::rep->replay.keyReleases, (std::vector<ReplayKeyEvent>{{"left", 1010}}));
}

TEST_F(PlayStateJudgingTest, PressWithoutAHittableNoteCostsNothing) {
    const auto note = addNote(5000, 0);
    // Cleared by hand, since notes from addNote are hit in the other tests without touching this
    // flag.
    note->canBeHit = false;
    playState->health = 1;
    // Four lanes would be a mash if a note could be hit. Unchanged health shows that the penalty
    // needs a hittable note.
    pressLanes({0, 1, 2, 3});
    EXPECT_EQ(playState->health, 1);
    EXPECT_EQ(PS::misses, 0);
    EXPECT_FALSE(note->wasGoodHit);
}

TEST_F(PlayStateJudgingTest, ChordHitsEveryPressedLaneWithoutTheMashRule) {
    const auto left = addNote(1000, 0);
    const auto right = addNote(1000, 3);
    const auto up = addNote(1000, 2);
    Conductor::songPosition = 1010;
    playState->health = 1;
    // Lane 1 has no note and lane 2 has one but is not pressed. Only lanes 0 and 3 score, each
    // adding 0.1, so health goes from 1 to 1.2, and the stray third lane brings no penalty.
    pressLanes({0, 1, 3});
    EXPECT_TRUE(left->wasGoodHit);
    EXPECT_TRUE(right->wasGoodHit);
    EXPECT_FALSE(up->wasGoodHit);
    EXPECT_EQ(PS::sicks, 2);
    EXPECT_NEAR(playState->health, 1.2, 1e-9);
    EXPECT_FALSE(harness->traced("mash"));
}

TEST_F(PlayStateJudgingTest, NotesOfDifferentTimesAndLanesAreEachCheckedAgainstTheirLane) {
    const auto early = addNote(1000, 0);
    const auto later = addNote(1050, 1);
    Conductor::songPosition = 1000;
    // The note in lane 1 is still 50 ms away, within the sick range, while the one due right now
    // is in a lane nobody pressed and must stay unhit.
    pressLanes({1});
    EXPECT_FALSE(early->wasGoodHit);
    EXPECT_TRUE(later->wasGoodHit);
    EXPECT_EQ(later->rating, "sick");
}

TEST_F(PlayStateJudgingTest, HeldLaneTakesItsSustainPiecesWithoutPopUps) {
    const auto head = addNote(1000, 1);
    const auto piece = addNote(1150, 1, true);
    const auto other = addNote(1150, 2, true);
    // Keeps both pieces out of the first frame, so that only the head is judged by the press
    // itself.
    piece->canBeHit = other->canBeHit = false;
    Conductor::songPosition = 1000;
    harness->press(kLaneKeys[1]);
    judgeFrame();
    ASSERT_TRUE(head->wasGoodHit);
    const int shown = popUpsShown();

    piece->canBeHit = other->canBeHit = true;
    Conductor::songPosition = 1150;
    judgeFrame(); // still held
    // No new press is sent, so the piece is taken because lane 1 is still down; the piece in lane
    // 2 stays. Head and piece each add 1 to totalNotesHit and totalPlayed, but combo and sicks
    // count the head alone.
    EXPECT_TRUE(piece->wasGoodHit);
    EXPECT_FALSE(other->wasGoodHit);
    EXPECT_EQ(playState->combo, 1);
    EXPECT_EQ(PS::sicks, 1);
    EXPECT_DOUBLE_EQ(playState->totalNotesHit, 1 + 1);
    EXPECT_EQ(popUpsShown(), shown);
    EXPECT_EQ(playState->totalPlayed, 2);
}

TEST_F(PlayStateJudgingTest, MissCostsHealthScoreAndTheComboAndPlaysAMissSound) {
    playState->loadJudgingAssets();
    playState->combo = 8;
    playState->health = 1;
    const auto note = addNote(1000, 3);
    Conductor::songPosition = 1400;
    playState->noteMiss(3, note);
    EXPECT_NEAR(playState->health, 0.96, 1e-9);
    EXPECT_EQ(playState->combo, 0);
    EXPECT_EQ(PS::misses, 1);
    EXPECT_EQ(playState->songScore, -10);
    // The sum drops below zero here, yet the accuracy checked further down must not turn negative
    // with it.
    EXPECT_DOUBLE_EQ(playState->totalNotesHit, -5.5);
    EXPECT_EQ(playState->boyfriend->animation.name(), "singRIGHTmiss");
    EXPECT_EQ(playState->gf->animation.name(), "sad");
    // A first judgement that is a miss leaves the accuracy at 0.
    EXPECT_EQ(playState->accuracy, 0);
    EXPECT_EQ(playState->generateRanking(), "N/A");
    // Three miss sounds are loaded but exactly one may play. Which one it is does not matter, so
    // the id is matched in part.
    int playing = 0;
    for (const auto& sound : flx::G::sound.list.members) {
        if (sound && sound->playing() && sound->assetId().find("missnote") != std::string::npos) ++playing;
    }
    EXPECT_EQ(playing, 1);
}

TEST_F(PlayStateJudgingTest, StunnedSingerIgnoresMissesAndPresses) {
    playState->boyfriend->stunned = true;
    const auto note = addNote(1000, 0);
    Conductor::songPosition = 1000;
    // Both ways in are tried: a miss reported directly and a key press on a note that could be
    // hit.
    playState->noteMiss(0, note);
    pressLanes({0});
    EXPECT_EQ(PS::misses, 0);
    EXPECT_FALSE(note->wasGoodHit);
}

TEST_F(PlayStateJudgingTest, PracticeModeKeepsTheScoreButNotTheRest) {
    setOption("practicemode");
    playState->health = 1;
    Conductor::songPosition = 1000;
    playState->goodNoteHit(addNote(1000, 0));
    playState->noteMiss(1, addNote(800, 1));
    EXPECT_EQ(playState->songScore, 0);
    EXPECT_EQ(PS::sicks, 1);
    EXPECT_EQ(PS::misses, 1);
    // Health still moves in practice mode: 1 + 0.1 for the sick hit - 0.04 for the miss = 1.06.
    // The score would otherwise be 350 - 10 = 340.
    EXPECT_NEAR(playState->health, 1.06, 1e-9);
}

TEST_F(PlayStateJudgingTest, InstantDeathEmptiesTheHealthOnAMiss) {
    setOption("instantDeathMode");
    playState->health = 2;
    Conductor::songPosition = 1000;
    playState->goodNoteHit(addNote(1000, 0));
    EXPECT_EQ(playState->health, 2);
    // An ordinary miss would take 0.04 and leave 1.96; in this mode it takes everything.
    playState->noteMiss(0, addNote(800, 0));
    EXPECT_EQ(playState->health, 0);
}

TEST_F(PlayStateJudgingTest, EtternaScoreSaturatesWhereThePointsNearZero) {
    setOption("etternaMode");
    // 65 ms is where the stricter curve crosses 0: the points are about 1e-9.
    for (int i = 0; i < 3; ++i) {
        Conductor::songPosition = 1065;
        playState->goodNoteHit(addNote(1000, 0));
    }
    // The total stops at the largest 32-bit value instead of wrapping round, even as further hits
    // are added. The normal score is untouched: 65 ms is still sick, so 350 each time.
    EXPECT_EQ(playState->etternaModeScore, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(playState->songScore, 3 * 350);
}

TEST_F(PlayStateJudgingTest, AccuracyAndFullComboFlagFollowTheJudgements) {
    EXPECT_TRUE(playState->fc);
    Conductor::songPosition = 1000;
    playState->goodNoteHit(addNote(1000, 0));
    // Judged on the accuracy before the hit, which was 0.
    EXPECT_FALSE(playState->fc);
    EXPECT_DOUBLE_EQ(playState->accuracy, 100);
    EXPECT_EQ(playState->generateRanking(), "(MFC) AAAAA");
    // The accuracy before this second hit is 100, so the flag comes back.
    playState->goodNoteHit(addNote(1000, 1));
    EXPECT_TRUE(playState->fc);

    Conductor::songPosition = 1050; // about 0.95 points on the normal curve
    playState->goodNoteHit(addNote(1000, 2));
    // Two full hits and one worth about 0.951 over three notes give roughly 98.4 percent.
    EXPECT_NEAR(playState->accuracy, (2 + 0.951) / 3 * 100, 0.1);
    EXPECT_EQ(playState->totalPlayed, 3);
}

// --- Replays ---

TEST_F(PlayStateJudgingTest, RecordingKeepsEveryPressAndReleaseInLaneOrder) {
    Conductor::songPosition = 500;
    harness->press(kLaneKeys[0]);
    harness->press(kLaneKeys[2]);
    judgeFrame();
    harness->release(kLaneKeys[0]);
    harness->release(kLaneKeys[2]);
    Conductor::songPosition = 520;
    judgeFrame();

    const auto& presses = PS::rep->replay.keyPresses;
    ASSERT_EQ(presses.size(), 2u);
    // Left went down first, yet up is stored first, so entries with the same time do not follow
    // the order of the key events.
    EXPECT_EQ(presses[0], (ReplayKeyEvent{"up", 500}));
    EXPECT_EQ(presses[1], (ReplayKeyEvent{"left", 500}));
    const auto& releases = PS::rep->replay.keyReleases;
    ASSERT_EQ(releases.size(), 2u);
    EXPECT_EQ(releases[0], (ReplayKeyEvent{"up", 520}));
    EXPECT_EQ(releases[1], (ReplayKeyEvent{"left", 520}));
    // The press cursor moves on every frame with a press, the release cursor per released lane.
    EXPECT_EQ(PS::repPresses, 1);
    EXPECT_EQ(PS::repReleases, 2);
}

TEST_F(PlayStateJudgingTest, PlaybackFiresEachPressOnceTheClockPassesItAndNeverReadsPastTheEnd) {
    PS::loadRep = true;
    PS::rep->replay.keyPresses = {{"left", 1000}, {"down", 1400}};
    PS::rep->replay.keyReleases = {{"left", 1100}, {"down", 1500}};
    const auto first = addNote(1000, 0);
    const auto second = addNote(1400, 1);
    // Held back until its own press is due, so the first press has just one candidate.
    second->canBeHit = false;

    Conductor::songPosition = 1000.5; // not yet 1 ms past the press
    judgeFrame();
    EXPECT_FALSE(first->wasGoodHit);
    Conductor::songPosition = 1001;
    judgeFrame();
    EXPECT_TRUE(first->wasGoodHit);
    EXPECT_EQ(PS::repPresses, 1);

    // A release that lies ahead keeps its lane held; playback never moves the release cursor.
    Conductor::songPosition = 1050;
    judgeFrame();
    EXPECT_TRUE(playState->leftHold);
    // At 1 ms before its release at 1100 left is already let go. The next release ahead is down at
    // 1500, so down counts as held although its press at 1400 has not come yet.
    Conductor::songPosition = 1099;
    judgeFrame();
    EXPECT_FALSE(playState->leftHold);
    EXPECT_TRUE(playState->downHold);
    EXPECT_EQ(PS::repReleases, 0);

    // The last press: there is no next event to compare the note with.
    second->canBeHit = true;
    Conductor::songPosition = 1401;
    judgeFrame();
    EXPECT_TRUE(second->wasGoodHit);
    // The cursor now equals the number of presses, so there is nothing left to read.
    EXPECT_EQ(PS::repPresses, 2);
    EXPECT_FALSE(harness->traced("force note hit"));
}

TEST_F(PlayStateJudgingTest, PlaybackForcesAHitWhenTheNextPressMatchesTheNote) {
    PS::loadRep = true;
    PS::rep->replay.keyPresses = {{"right", 900}, {"left", 1010}};
    PS::rep->replay.keyReleases = {{"right", 2000}};
    const auto note = addNote(1000, 0);
    // The right press at 900 fires now, but the note is in lane 0. The following press is left at
    // 1010, the note's own lane and 10 ms from its time, so the note is hit already, 99 ms early.
    Conductor::songPosition = 901;
    judgeFrame();
    EXPECT_TRUE(note->wasGoodHit);
    EXPECT_TRUE(harness->traced("force note hit"));
}

} // namespace
