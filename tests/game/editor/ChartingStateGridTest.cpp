/*
 * Checks how the chart editor lays a section out on its grid and how it changes, copies and clears
 * sections, mostly by calling its methods directly and reading the sprites' positions and the
 * chart's JSON. Lanes become columns 40 pixels wide, while a note's time is scaled so that 16
 * steps fill the grid's height, however many rows the section has. Broken or huge values in a
 * chart must still give finite, bounded drawings and leave the chart's own values alone.
 * Conductor, PlayState::SONG and ChartingState::lastSection are static, so what one editor leaves
 * there can be seen by the next.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/audio/Sound.h"
#include "engine/graphics/Graphic.h"
#include "engine/graphics/GridOverlay.h"
#include "engine/graphics/Renderer.h"
#include "game/editor/EditorFixture.h"
#include "gameplay/Conductor.h"
#include "gameplay/PlayState.h"

namespace {

using GridTest = EditorFixture;

TEST_F(GridTest, OpensOnANewChartWithOneEmptySixteenStepSection) {
    h = std::make_unique<flx::test::Harness>(editor());
    auto* e = h->stateAs<ChartingState>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->song()["song"], "Test");
    EXPECT_EQ(e->song()["bpm"], 150);
    EXPECT_EQ(e->song()["validScore"], false);
    ASSERT_EQ(e->song()["notes"].size(), 1u);
    EXPECT_EQ(e->song()["notes"][0], section(16));
    // Eight lanes of 40 pixels make 320 and sixteen steps make 640. The black line at 160
    // separates the two halves of four lanes.
    EXPECT_EQ(e->gridBG->width, 320);
    EXPECT_EQ(e->gridBG->height, 640);
    EXPECT_EQ(e->gridBlackLine->x, 160);
    EXPECT_EQ(e->gridBlackLine->height, 640);
    // 60000 / 150 is 400 ms a beat, and a quarter of that is 100 ms a step.
    EXPECT_DOUBLE_EQ(Conductor::stepCrochet, 100);
}

TEST_F(GridTest, EditsPlaysChartObjectItselfWithOneMoreSectionAtTheEnd) {
    auto* e = openOn({section(16), section(32)});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->chart(), PlayState::SONG);
    // The added section has 16 steps even though the one before it has 32: its length is not taken
    // from its neighbour.
    ASSERT_EQ(e->song()["notes"].size(), 3u);
    EXPECT_EQ(e->song()["notes"][2], section(16));
}

TEST_F(GridTest, NotesAndHoldsAreDrawnWhereTheirTimeFallsWhateverTheSectionLength) {
    // 16 steps always span the grid's height; a hold always takes one cell per step.
    struct Case {
        int length;
        double gridHeight, noteY;
    };
    // 400 ms is a quarter of the 1600 ms that the height stands for, so the note lies at 640 / 4 =
    // 160 or 1280 / 4 = 320. The hold of 200 ms is two steps, 80 pixels, in both cases.
    for (const Case c : {Case{16, 640, 160}, Case{32, 1280, 320}}) {
        auto* e = openOn({section(c.length, {{400, 5, 200}})});
        ASSERT_EQ(e->curRenderedNotes->length(), 1u);
        const auto& note = e->curRenderedNotes->members[0];
        EXPECT_EQ(e->gridBG->height, c.gridHeight) << c.length;
        EXPECT_EQ(note->y, c.noteY) << c.length;
        EXPECT_EQ(note->x, 200) << "lane 5 is the sixth column";
        EXPECT_EQ(note->noteData, 1) << "with the arrow of lane 1";
        EXPECT_EQ(note->width, 40);
        // The two conversions must be inverses of each other, or a click on a drawn note would
        // work out a different time from the note's own.
        EXPECT_DOUBLE_EQ(e->getYfromStrum(400), c.noteY);
        EXPECT_DOUBLE_EQ(e->getStrumTime(c.noteY), 400);
        ASSERT_EQ(e->curRenderedSustains->length(), 1u);
        const auto& bar = e->curRenderedSustains->members[0];
        EXPECT_EQ(bar->height, 80) << c.length;
        EXPECT_EQ(bar->x, 220);
        EXPECT_EQ(bar->y, c.noteY + 40);
    }
}

TEST_F(GridTest, TheFacesAboveTheGridSwapForASectionTheOpponentLeads) {
    nlohmann::json opponents = section(16);
    opponents["mustHitSection"] = false;
    auto* e = openOn({section(16), opponents});
    EXPECT_EQ(e->leftIcon->x, 0);
    EXPECT_EQ(e->rightIcon->x, 160);
    EXPECT_EQ(e->leftIcon->y, -100);
    EXPECT_NEAR(e->leftIcon->frameHeight * e->leftIcon->scale.y, 45, 0.01);

    // The left face shows who leads the section, so mustHitSection false puts "dad" there. Going
    // back to section 0 must swap the faces again, not only on the way in.
    e->changeSection(1);
    EXPECT_EQ(e->leftIcon->animation.name(), "dad");
    EXPECT_EQ(e->rightIcon->animation.name(), "bf");
    e->changeSection(0);
    EXPECT_EQ(e->leftIcon->animation.name(), "bf");
    EXPECT_EQ(e->rightIcon->animation.name(), "dad");
}

TEST_F(GridTest, SectionStartFollowsTheTempoOfEarlierSectionsAndIgnoresTempoZero) {
    struct Case {
        int secondTempo;
        double start;
    };
    // Section 0 lasts 16 * 100 = 1600 ms. At tempo 100 a step is 60000 / 100 / 4 = 150 ms, so
    // section 1 adds 2400. Tempo 0 would mean a division by zero; it is passed over, and section 1
    // adds another 1600 at the song's 150.
    for (const Case c : {Case{100, 1600 + 2400}, Case{0, 3200}}) {
        auto* e = openOn({section(16), section(16, nlohmann::json::array(), true, c.secondTempo), section(16)});
        e->changeSection(2);
        EXPECT_DOUBLE_EQ(e->sectionStartTime(), c.start) << c.secondTempo;
        EXPECT_EQ(Conductor::bpm, c.secondTempo > 0 ? c.secondTempo : 150) << "grid tempo";
    }
}

TEST_F(GridTest, SectionOfLengthZeroIsDrawnAsOneRowWithFinitePositions) {
    auto* e = openOn({section(0, {{50, 1, 300}})});
    h->advance(2);
    // Positions divide by the section's length, so a length of 0 is treated as one row for drawing
    // only, without being written back to the chart.
    EXPECT_EQ(e->gridBG->height, 40);
    ASSERT_EQ(e->curRenderedNotes->length(), 1u);
    EXPECT_TRUE(std::isfinite(e->curRenderedNotes->members[0]->y));
    EXPECT_TRUE(std::isfinite(e->strumLine->y));
    EXPECT_EQ(e->song()["notes"][0]["lengthInSteps"], 0) << "the chart keeps its own value";
}

TEST_F(GridTest, OutsizedNumbersOfAChartAreDrawnWithinBounds) {
    // The lane 1e12 and the time 1e300 do not fit an int, and converting such a double to int is
    // undefined in C++, so they must be limited before any conversion. The second note has no
    // hold, which leaves one bar.
    nlohmann::json huge = section(16, {{0, 1e12, 1e15}, {1e300, -3, 0}});
    huge["lengthInSteps"] = 1e9;
    auto* e = openOn({huge});
    h->advance(2);
    EXPECT_EQ(e->gridBG->height, 999 * 40);
    ASSERT_EQ(e->curRenderedSustains->length(), 1u);
    EXPECT_LE(e->curRenderedSustains->members[0]->height, 999 * 40);
    ASSERT_EQ(e->curRenderedNotes->length(), 2u);
    EXPECT_GT(e->curRenderedNotes->members[0]->x, e->gridBG->width) << "a far lane stays off the grid";
}

TEST_F(GridTest, ALongSectionIsDrawnWholeFromPicturesAGraphicsCardTakes) {
    auto* e = openOn({section(999)});
    h->advance(2);
    EXPECT_EQ(e->gridBG->height, 999 * 40);
    // The grid is 999 * 40 = 39960 pixels high, about ten times the allowed picture height, so it
    // has to be drawn by repeating a smaller picture.
    EXPECT_LE(e->gridBG->graphic()->height(), 4096) << "graphics cards refuse taller pictures: the grid would vanish";

    // The playhead near the grid's end (15.9 of the 16 steps the grid's height stands for).
    flx::G::sound.music->setTime(1590);
    // 1590 of 1600 ms puts the playhead at about 39710 pixels, in row 992, which brings the rows
    // sampled below into view.
    settleCamera();
    const auto file = std::filesystem::temp_directory_path() / "editor_long_grid.png";
    ASSERT_TRUE(h->saveScreenshot(file.string()));  // draws the frame
    std::filesystem::remove(file);
    SDL_Surface* drawn = flx::G::renderer->renderToSurface();
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    // The conversion made a separate surface with four bytes a pixel, so the drawn one is released
    // here and the converted one after the last sample.
    SDL_FreeSurface(drawn);
    const auto colourOfCell = [&](int column, int row) {
        // Half a cell is added each way to sample the middle of the cell, clear of its edges. The
        // pitch counts bytes, hence the division by 4 to index whole pixels.
        const flx::Point at = onScreen(column * 40 + 20, row * 40 + 20);
        return static_cast<const uint32_t*>(shot->pixels)[static_cast<int>(at.y) * (shot->pitch / 4) + static_cast<int>(at.x)];
    };
    // Rows 989 and 990 are neighbours, so their colours must be opposite: column 0 is dark in the
    // first and light in the second. Row 998 is the last one.
    for (const int row : {989, 990, 998}) {
        for (const int column : {0, 1, 7}) {
            EXPECT_EQ(colourOfCell(column, row), (row + column) % 2 ? flx::GridOverlay::DARK : flx::GridOverlay::LIGHT)
                << "row " << row << ", column " << column;
        }
    }
    SDL_FreeSurface(shot);
}

TEST_F(GridTest, ChangingToASectionThatDoesNotExistChangesNothing) {
    auto* e = openOn({section(16)});
    e->changeSection(1);
    ASSERT_EQ(e->curSection, 1);
    for (const int target : {-1, 2}) {
        // Cleared for each target, so that the trace of the first refusal cannot satisfy the check
        // for the second.
        h->clearTraces();
        e->changeSection(target);
        EXPECT_EQ(e->curSection, 1) << target;
        EXPECT_TRUE(h->traced("source/ChartingState:861: bro wtf I AM NULL")) << target;
    }
}

TEST_F(GridTest, OpensAtTheLastSectionWhenTheKeptOneIsBeyondTheChart) {
    ChartingState::lastSection = 9;
    auto* e = openOn({section(16)});
    EXPECT_EQ(e->curSection, 1);
}

TEST_F(GridTest, CopySectionShiftsTheCopiesBySectionsAndSkipsWhatCannotBeCopied) {
    const nlohmann::json source = {{100, 1, 0}, {250.5, 6, 100}};
    struct Case {
        int current, offset;
        int target;                 // -1: nothing copied anywhere
        nlohmann::json expected;    // the target's notes after copying
    };
    // The target is the larger of the current section and the offset, and the source lies offset
    // sections before it. With offset 1 the target is section 1 and the source section 0, and the
    // times move by one section of 1600 ms: 100 becomes 1700 and 250.5 becomes 1850.5. Lane and
    // hold are copied unchanged.
    const Case cases[] = {
        {1, 1, 1, {{1700, 1, 0}, {1850.5, 6, 100}}},
        {0, 1, 1, {{1700, 1, 0}, {1850.5, 6, 100}}},  // the target is at least the offset
        {0, 0, -1, {}},                               // no shift: nothing stacks up
        {0, 5, -1, {}},                               // no such target
    };
    for (const Case& c : cases) {
        auto* e = openOn({section(16, source), section(16)});
        e->changeSection(c.current);
        const nlohmann::json before = e->song()["notes"];
        e->copySection(c.offset);
        if (c.target < 0) {
            EXPECT_EQ(e->song()["notes"], before) << c.offset;
        } else {
            EXPECT_EQ(e->song()["notes"][c.target]["sectionNotes"], c.expected) << c.offset;
            EXPECT_EQ(e->song()["notes"][0]["sectionNotes"], source);
        }
    }

    // Backwards from a later section.
    auto* e = openOn({section(16), section(16, source)});
    // A negative offset reads from a later section: the target is 0, the source is 0 + 1, and the
    // shift is -1600 ms. The times go below zero and are kept that way, 100 becoming -1500.
    e->copySection(-1);
    EXPECT_EQ(e->song()["notes"][0]["sectionNotes"], (nlohmann::json{{-1500, 1, 0}, {-1349.5, 6, 100}}));
}

TEST_F(GridTest, ClearingKeepsTheSelectedNoteUsableAsADetachedCopy) {
    auto* e = openOn({section(16, {{0, 1, 0}, {100, 2, 0}}), section(16, {{1600, 3, 0}})});
    // Selects by place, section 0 and entry 1. Clearing the section leaves nothing at that place,
    // so the entry {100, 2, 0} has to be copied out first.
    e->curSelectedNote.select(0, 1);
    e->clearSection();
    EXPECT_EQ(e->song()["notes"][0]["sectionNotes"], nlohmann::json::array());
    EXPECT_EQ(e->song()["notes"][1]["sectionNotes"].size(), 1u);
    ASSERT_TRUE(e->selectedNote());
    EXPECT_EQ(*e->selectedNote(), (nlohmann::json{100, 2, 0}));
    e->changeNoteSustain(100);
    EXPECT_EQ((*e->selectedNote())[2], 100);
    EXPECT_EQ(e->song()["notes"][0]["sectionNotes"], nlohmann::json::array()) << "the chart is not touched";

    e->clearSong();
    EXPECT_EQ(e->song()["notes"][1]["sectionNotes"], nlohmann::json::array());
}

} // namespace
