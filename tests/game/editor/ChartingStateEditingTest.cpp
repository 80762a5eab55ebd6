/*
 * Feeds clicks, key chords and wheel turns to a running chart editor and checks the chart's JSON,
 * the selected note, the music time and the traces that result. A test opens its chart with
 * openOn, acts through clickCell, chord or the harness h, then reads notesOf or the state itself.
 * Time and place are tied together: at 150 beats a minute a step lasts 100 ms and fills one 40
 * pixel cell of a 16-step section, so row 3 of the first section means 300 ms. Opening a chart
 * also appends a section, which is why the section counts below are one higher than the charts
 * passed in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/audio/Sound.h"
#include "engine/ui/InputText.h"
#include "game/editor/EditorFixture.h"
#include "gameplay/Conductor.h"
#include "gameplay/Song.h"

namespace {

using flx::KeyCode;
using EditingTest = EditorFixture;

TEST_F(EditingTest, AClickAddsANoteAndUndoTakesItAwayAndBackInItsOwnLane) {
    auto* e = openOn({section(16)});
    // Column 5 lies in the right half, so the entry keeps lane 5 although it shares its arrow with
    // lane 1. Row 3 at 100 ms a step gives the time 300.
    clickCell(5, 3);
    ASSERT_EQ(notesOf(0), (nlohmann::json{{300, 5, 0}}));
    ASSERT_TRUE(e->selectedNote());
    EXPECT_EQ(*e->selectedNote(), (nlohmann::json{300, 5, 0}));

    chord({KeyCode::CONTROL, KeyCode::Z});
    EXPECT_EQ(notesOf(0), nlohmann::json::array());
    EXPECT_TRUE(h->traced("source/ChartingState:665: delete note"));

    // An undo can itself be undone: the second CONTROL+Z reverses the deletion made by the first
    // instead of looking for an older edit.
    chord({KeyCode::CONTROL, KeyCode::Z});
    EXPECT_EQ(notesOf(0), (nlohmann::json{{300, 5, 0}})) << "the right half's note comes back on the right";
    EXPECT_TRUE(h->traced("source/ChartingState:665: add note"));
}

TEST_F(EditingTest, AClickOnANoteRemovesOnlyTheEntryOfThatHalf) {
    // Two entries at the same time and arrow, one in each half, with another note between them.
    openOn({section(16, {{400, 2, 0}, {100, 0, 0}, {400, 6, 0}})});
    // Lanes 2 and 6 both reduce to arrow 2, so a match on time and arrow alone would delete both
    // entries. The full lane number has to decide.
    clickCell(2, 4);
    EXPECT_EQ(notesOf(0), (nlohmann::json{{100, 0, 0}, {400, 6, 0}}));
    clickCell(6, 4);
    EXPECT_EQ(notesOf(0), (nlohmann::json{{100, 0, 0}}));
}

TEST_F(EditingTest, DeleteRemovesEveryCopyOfTheClickedEntryNoneSkipped) {
    // The two equal entries sit next to each other on purpose: a loop that erases one and then
    // steps forward would jump over the second.
    openOn({section(16, {{400, 2, 0}, {400, 2, 0}, {100, 0, 0}})});
    clickCell(2, 4);
    EXPECT_EQ(notesOf(0), (nlohmann::json{{100, 0, 0}}));
}

TEST_F(EditingTest, ControlClickSelectsAndEAndQChangeTheSustainByStepsNotBelowZero) {
    auto* e = openOn({section(16, {{200, 2, 0}, {200, 6, 0}})});
    clickCell(2, 2, {KeyCode::CONTROL});
    EXPECT_EQ(notesOf(0).size(), 2u) << "selecting keeps the note";
    ASSERT_TRUE(e->selectedNote());

    // E lengthens the hold by one step, 100 ms, which is drawn as a bar one cell (40 pixels) high.
    chord({KeyCode::E});
    EXPECT_EQ(notesOf(0), (nlohmann::json{{200, 2, 100}, {200, 6, 0}})) << "only the clicked half's note";
    ASSERT_EQ(e->curRenderedSustains->length(), 1u);
    EXPECT_EQ(e->curRenderedSustains->members[0]->height, 40);

    // The first Q brings the hold from 100 to 0 and the second would make it -100, so it is held
    // at 0. A hold of 0 has no bar at all.
    chord({KeyCode::Q});
    chord({KeyCode::Q});
    EXPECT_EQ(notesOf(0)[0], (nlohmann::json{200, 2, 0}));
    EXPECT_EQ(e->curRenderedSustains->length(), 0u);
}

TEST_F(EditingTest, SustainKeysAfterADeletionChangeTheRemovedEntryNotTheChart) {
    auto* e = openOn({section(16)});
    clickCell(1, 1);
    clickCell(1, 1);  // deletes the selected note again
    ASSERT_EQ(notesOf(0), nlohmann::json::array());
    // The first click selected the note it added, and the selection outlives the deletion as a
    // detached entry. E therefore raises that entry's sustain, at index 2, to 100 while the
    // section stays empty.
    chord({KeyCode::E});
    EXPECT_EQ(notesOf(0), nlohmann::json::array());
    ASSERT_TRUE(e->selectedNote());
    EXPECT_EQ((*e->selectedNote())[2], 100);
}

TEST_F(EditingTest, WritingModeLaneKeysWriteAtThePlayheadReplacingTheSameLane) {
    auto* e = openOn({section(16, {{0, 4, 0}})});
    e->writingNotes = true;
    h->tap(KeyCode::LEFT);
    h->advance();
    // The second tap finds the entry {0, 0, 0} written by the first and replaces it, so no
    // duplicate piles up. Lane 4 has the same arrow and time but belongs to the other half.
    h->tap(KeyCode::LEFT);
    h->advance();
    EXPECT_EQ(notesOf(0), (nlohmann::json{{0, 4, 0}, {0, 0, 0}})) << "the other half's note at that time stays";
    EXPECT_TRUE(h->traced("source/ChartingState:548: GAMING"));
    EXPECT_EQ(e->curSection, 0) << "the lane keys do not change sections while writing";
}

TEST_F(EditingTest, SectionKeysMoveByOneOrFourAndStopAtTheEnds) {
    auto* e = openOn({section(16), section(16), section(16), section(16), section(16), section(16)});
    ASSERT_EQ(e->song()["notes"].size(), 7u);
    struct Step {
        std::initializer_list<int> keys;
        int expected;
    };
    // Each step starts where the one before it ended. A jump that would leave the chart is
    // refused, not shortened: from 6 RIGHT stays at 6, and from 1 a jump of four back would be -3,
    // so the section stays 1 and does not become 0.
    const Step steps[] = {
        {{KeyCode::RIGHT}, 1}, {{KeyCode::D}, 2}, {{KeyCode::SHIFT, KeyCode::RIGHT}, 6},
        {{KeyCode::RIGHT}, 6}, {{KeyCode::SHIFT, KeyCode::A}, 2}, {{KeyCode::LEFT}, 1},
        {{KeyCode::SHIFT, KeyCode::LEFT}, 1},
    };
    for (const Step& s : steps) {
        chord(s.keys);
        EXPECT_EQ(e->curSection, s.expected);
    }
    EXPECT_TRUE(h->traced("bro wtf I AM NULL"));
}

TEST_F(EditingTest, PlayingPastTheLastSectionAddsOneAndMovesOnWithoutSeeking) {
    PlayState::SONG = nullptr;
    auto* e = openOn({section(16)});
    ASSERT_TRUE(flx::G::sound.music);
    // Section 1 is the one added on opening and the last of the chart. It covers 1600 to 3200 ms,
    // so a playhead at 3250 is past its end and forces a third section. Moving there with a seek
    // would put the time at 3200, which the 1 ms tolerance below would catch.
    e->changeSection(1);
    flx::G::sound.music->setTime(3200 + 50);
    h->advance(2);
    EXPECT_EQ(e->curSection, 2);
    EXPECT_EQ(e->song()["notes"].size(), 3u);
    EXPECT_TRUE(h->traced("DUMBSHIT"));
    EXPECT_NEAR(flx::G::sound.music->time(), 3250, 1) << "no seek to the section start";
}

TEST_F(EditingTest, WheelAndWAndSMoveTheTimeAndPause) {
    auto* e = openOn({section(16), section(16)});
    flx::G::sound.music->setTime(1000);
    struct Move {
        std::function<void()> input;
        double expected;
    };
    // The expected times build on each other from 1000. A wheel notch is worth 40 ms, upwards
    // being back in time, and a single SHIFT+S or SHIFT+W press moves by 200 ms.
    const Move moves[] = {
        {[&] { h->wheel(1); }, 960},
        {[&] { h->wheel(-2); }, 1040},
        {[&] { chord({KeyCode::SHIFT, KeyCode::S}); }, 1240},
        {[&] { chord({KeyCode::SHIFT, KeyCode::W}); }, 1040},
    };
    for (const Move& m : moves) {
        m.input();
        h->advance();
        EXPECT_NEAR(flx::G::sound.music->time(), m.expected, 0.01);
        EXPECT_FALSE(flx::G::sound.music->playing());
    }
    // Held W runs the time back 700 ms per second.
    h->press(KeyCode::W);
    // The expected 350 ms means that 60 frames are half a second. One frame then moves the time by
    // 700 / 120, about 5.8 ms, so a tolerance of 7 allows for one frame more or less.
    h->advance(60);
    h->release(KeyCode::W);
    h->advance();
    EXPECT_NEAR(flx::G::sound.music->time(), 1040 - 350, 7);
    (void)e;
}

TEST_F(EditingTest, SpacePlaysAndPausesBothTracksAndRGoesBackToTheSectionOrSongStart) {
    auto* e = openOn({section(16), section(16)}, "Tutorial");
    chord({KeyCode::SPACE});
    EXPECT_TRUE(flx::G::sound.music->playing());
    EXPECT_TRUE(e->vocals->playing());
    chord({KeyCode::SPACE});
    EXPECT_FALSE(flx::G::sound.music->playing());
    EXPECT_FALSE(e->vocals->playing());

    e->changeSection(1);
    flx::G::sound.music->setTime(2000);
    chord({KeyCode::R});
    EXPECT_NEAR(flx::G::sound.music->time(), 1600, 0.01);
    EXPECT_EQ(e->curSection, 1);
    chord({KeyCode::SHIFT, KeyCode::R});
    EXPECT_NEAR(flx::G::sound.music->time(), 0, 0.01);
    EXPECT_EQ(e->curSection, 0);
}

// The voices start at the playhead with the instrumental on the first play after a seek, whether
// the editor was just opened, its audio reloaded, or both tracks had already played to their ends.
TEST_F(EditingTest, TheFirstPlayAfterASeekStartsBothTracksAtThePlayhead) {
    // Starting from time 0 each seek lands beyond 1500 ms: two sections are 3200 ms, 300 frames of
    // S at 700 ms a second are about 1750 ms, and 40 wheel notches are 1600 ms. Voices that
    // wrongly began at 0 would thus be far from the music.
    const struct {
        const char* name;
        std::function<void()> seek;
    } seeks[] = {
        {"two sections on", [&] { chord({KeyCode::D}); chord({KeyCode::D}); }},
        {"S held", [&] { h->press(KeyCode::S); h->advance(300); h->release(KeyCode::S); h->advance(); }},
        {"wheel", [&] { h->wheel(-40); h->advance(2); }},
    };
    const struct {
        const char* name;
        std::function<void(ChartingState&)> before;
    } starts[] = {
        {"opened", [](ChartingState&) {}},
        {"audio reloaded",
         [&](ChartingState& e) {
             chord({KeyCode::SPACE});
             h->advance(30);
             // This copy of the pointer keeps the old voices alive after loadSong puts a new sound
             // in e.vocals, so they can still be asked whether they play.
             const std::shared_ptr<flx::Sound> before = e.vocals;
             e.loadSong("Tutorial");
             h->advance();
             EXPECT_FALSE(before->playing()) << "the reloaded voices replace the old ones";
         }},
        {"played to the end",
         [&](ChartingState& e) {
             // The tracks may differ in length, so the position is taken from the longer one.
             // Twelve frames are about 100 ms, enough to run through the last 20 ms and end both.
             flx::G::sound.music->setTime(std::max(flx::G::sound.music->length(), e.vocals->length()) - 20);
             e.vocals->setTime(flx::G::sound.music->time());
             chord({KeyCode::SPACE});
             h->advance(12);
         }},
    };
    for (const auto& start : starts)
        for (const auto& seek : seeks) {
            auto* e = openOn({section(16), section(16), section(16), section(16)}, "Tutorial");
            const flx::Sound& music = *flx::G::sound.music;
            start.before(*e);
            seek.seek();
            const double playhead = music.time();
            ASSERT_GT(playhead, 1500) << start.name << ", " << seek.name;
            chord({KeyCode::SPACE});
            h->advance(10);
            ASSERT_TRUE(music.playing()) << start.name << ", " << seek.name;
            EXPECT_GT(music.time(), playhead) << start.name << ", " << seek.name;
            EXPECT_TRUE(e->vocals->playing()) << start.name << ", " << seek.name;
            EXPECT_NEAR(e->vocals->time(), music.time(), 1) << start.name << ", " << seek.name;
        }
}

TEST_F(EditingTest, AltTogglesWritingModeOnlyFromTheNoteTab) {
    auto* e = openOn({section(16)});
    for (const int tab : {-1, 1, 2}) {
        e->selectTab(tab);
        chord({KeyCode::ALT});
        EXPECT_FALSE(e->writingNotes) << tab;
    }
    e->selectTab(0);
    chord({KeyCode::ALT});
    EXPECT_TRUE(e->writingNotes);
    chord({KeyCode::ALT});
    EXPECT_FALSE(e->writingNotes);
}

TEST_F(EditingTest, TabCyclesThroughTheTabsBothWays) {
    auto* e = openOn({section(16)});
    struct Step {
        int from;
        bool shift;
        int to;
    };
    // With no tab picked (-1) a step forward gives the first tab and a step back the last. Plain
    // wrapping by three would turn -1 - 1 into 1, so going back from -1 needs its own treatment to
    // reach 2.
    for (const Step s : {Step{-1, false, 0}, Step{0, false, 1}, Step{2, false, 0}, Step{-1, true, 2},
                         Step{0, true, 2}, Step{2, true, 1}}) {
        e->selectTab(s.from);
        if (s.shift) {
            chord({KeyCode::SHIFT, KeyCode::TAB});
        } else {
            chord({KeyCode::TAB});
        }
        EXPECT_EQ(e->selectedTab(), s.to) << s.from << (s.shift ? " with shift" : "");
    }
}

TEST_F(EditingTest, TheStatusTextShowsTimeSectionAndStep) {
    auto* e = openOn({section(16), section(16)});
    e->changeSection(1);
    flx::G::sound.music->setTime(1625);
    h->advance();
    // 1625 ms is 1.625 s, rounded to 1.63. The step is 1625 / 100 rounded down to 16, counted from
    // the start of the song; counted from the start of section 1 it would be 0.
    EXPECT_EQ(e->bpmTxt->text(), "1.63 / 0\nSection: 1\nCurStep: 16");
}

TEST_F(EditingTest, EnterHandsTheEditedChartObjectToANewPlayState) {
    auto* e = openOn({section(16), section(16)});
    // Taken before ENTER, because e belongs to the state that ENTER leaves. The later comparison
    // is between handles, so an equal copy of the chart would not pass.
    const ChartSong edited = e->chart();
    e->changeSection(1);
    clickCell(1, 1);
    h->tap(KeyCode::ENTER);
    h->advance(2);
    EXPECT_TRUE(h->stateAs<PlayState>());
    EXPECT_EQ(PlayState::SONG, edited);
    EXPECT_EQ(ChartingState::lastSection, 1);
    EXPECT_EQ((*PlayState::SONG)["notes"][1]["sectionNotes"].size(), 1u);
}

TEST_F(EditingTest, SevenInPlayComesBackToTheSameChartAtTheSectionLeft) {
    PlayState::SONG = Song::loadFromJson("tutorial", "tutorial");
    const ChartSong chart = PlayState::SONG;
    h = std::make_unique<flx::test::Harness>(editor());
    auto* e = h->stateAs<ChartingState>();
    e->changeSection(4);
    clickCell(7, 15);
    // A copy of the contents, not of the handle: play and editor share the one chart object, and
    // reopening the editor appends a section to it.
    const nlohmann::json edited = *chart;
    h->tap(KeyCode::ENTER);
    ASSERT_TRUE(h->advanceUntil([&] { return h->stateAs<PlayState>() != nullptr; }, 10));
    h->advance(30);
    h->tap(KeyCode::SEVEN);
    ASSERT_TRUE(h->advanceUntil([&] { return h->stateAs<ChartingState>() != nullptr; }, 10));
    auto* back = h->stateAs<ChartingState>();
    EXPECT_EQ(back->chart(), chart);
    EXPECT_EQ(back->curSection, 4);
    EXPECT_EQ(back->song()["notes"][4], edited["notes"][4]);
    EXPECT_EQ(back->song()["notes"].size(), edited["notes"].size() + 1) << "every opening adds a section";
}

} // namespace
