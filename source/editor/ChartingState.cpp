/*
 * Sets up the chart editor: the grid, the chart with its song and tempo, then the controls. The
 * chart is the one play holds, or a new one when there is none. Its shape is put right before
 * sections are added or counted, and the section index is bounded before updateGrid() runs.
 */
#include "editor/ChartingState.h"

#include <algorithm>

#include "editor/ChartGrid.h"
#include "engine/G.h"
#include "gameplay/PlayState.h"
#include "gameplay/Song.h"
#include "gameplay/Conductor.h"
#include "shell/Paths.h"


// Static, so it outlives the state and create() can start at the section it holds.
int ChartingState::lastSection = 0;

namespace {

// The chart the editor starts from when play holds none.
std::shared_ptr<nlohmann::json> newChart() {
    return std::make_shared<nlohmann::json>(nlohmann::json{
        {"song", "Test"},
        {"notes", nlohmann::json::array()},
        {"bpm", 150},
        {"needsVoices", true},
        {"player1", "bf"},
        {"player2", "dad"},
        {"speed", 1},
        {"validScore", false},
    });
}

} // namespace

ChartingState::ChartingState() : MusicBeatState(nullptr, nullptr) {}

void ChartingState::create() {
    curSection = lastSection;

    gridBG = std::make_shared<ChartGrid>(GRID_SIZE, 8, 16);
    add(gridBG);

    addIcons();

    gridBlackLine = makeDivider();
    add(gridBlackLine);

    noteFrames_ = Paths::getSparrowAtlas("NOTE_assets");
    curRenderedNotes = std::make_shared<flx::TypedGroup<GridNote>>();
    curRenderedSustains = std::make_shared<flx::TypedGroup<flx::Sprite>>();

    _song = PlayState::SONG ? PlayState::SONG : newChart();
    // A chart without a section list gets an empty one, so the section that follows has a home.
    if (!_song->is_object()) *_song = *newChart();
    // Relies on the object check above, since a string key on a JSON array or number throws. A
    // missing "notes" comes back as null and is replaced as well.
    if (!(*_song)["notes"].is_array()) (*_song)["notes"] = nlohmann::json::array();

    flx::G::mouse.visible = true;
    flx::G::save.bind("zev-limited", "tuk");

    tempBpm = Song::intOf(*_song, "bpm");

    addSection();
    // The section kept from an earlier visit may belong to a longer chart.
    curSection = std::clamp(curSection, 0, sectionCount() - 1);

    updateGrid();

    loadSong(Song::stringOf(*_song, "song"));
    Conductor::changeBPM(Song::intOf(*_song, "bpm"));
    Conductor::mapBPMChanges(*_song);

    bpmTxt = std::make_shared<flx::Text>(1000, 50, 0, "", 16);
    // Holds the text in place on the screen while the camera scrolls.
    bpmTxt->scrollFactor = {0, 0};
    add(bpmTxt);

    strumLine = std::make_shared<flx::Sprite>(0, 50);
    strumLine->makeGraphic(flx::G::width / 2, 4);
    add(strumLine);

    dummyArrow = std::make_shared<flx::Sprite>();
    dummyArrow->makeGraphic(GRID_SIZE, GRID_SIZE);
    add(dummyArrow);

    addTabMenu();
    addSongUI();
    addSectionUI();
    addNoteUI();

    // Created before updateGrid() but added only here, so notes and sustains come after the grid
    // and the strum line in the state's member order.
    add(curRenderedNotes);
    add(curRenderedSustains);

    MusicBeatState::create();
}
