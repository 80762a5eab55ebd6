// The chart editor's grid: drawing the current section, time <-> grid position, and the section
// operations.

#include <algorithm>
#include <cmath>

#include "editor/ChartGrid.h"
#include "editor/ChartingState.h"
#include "engine/G.h"
#include "engine/audio/Sound.h"
#include "engine/core/Numbers.h"
#include "engine/core/Trace.h"
#include "gameplay/Conductor.h"
#include "gameplay/HealthIcon.h"
#include "gameplay/Song.h"

namespace {

constexpr const char* traceFile = "source/ChartingState";

// Nothing taller than the longest section the Section tab can set is drawn, so a chart's numbers
// never ask for an unbounded picture.
constexpr int longestDrawnPixels = ChartingState::longestDrawnSection * ChartingState::GRID_SIZE;

// The tempo a section sets, or 0 when it sets none (a tempo of 0 or below never counts).
int tempoSetBy(const nlohmann::json& section) {
    if (!Song::boolOf(section, "changeBPM")) return 0;
    const int bpm = Song::intOf(section, "bpm");
    return bpm > 0 ? bpm : 0;
}

} // namespace

// --- section access

nlohmann::json* ChartingState::sectionAt(int index) {
    // The mutable lookup creates a null "notes" when the key is missing, which the array test then
    // rejects. The pointer returned leads into the chart's array, so do not keep it across
    // addSection, whose push_back can move the sections.
    nlohmann::json& notes = (*_song)["notes"];
    if (!notes.is_array() || index < 0 || static_cast<std::size_t>(index) >= notes.size()) return nullptr;
    return &notes[static_cast<std::size_t>(index)];
}

const nlohmann::json* ChartingState::sectionAt(int index) const {
    // A const chart cannot have a missing key inserted, hence the arrayOf helper instead of the
    // subscript used above.
    const nlohmann::json& notes = Song::arrayOf(*_song, "notes");
    if (index < 0 || static_cast<std::size_t>(index) >= notes.size()) return nullptr;
    return &notes[static_cast<std::size_t>(index)];
}

int ChartingState::sectionCount() const { return static_cast<int>(Song::arrayOf(*_song, "notes").size()); }

// The pointer is dereferenced unchecked, so curSection must name an existing section.
// changeSection preserves this by testing the index before it assigns.
nlohmann::json& ChartingState::currentSection() {
    // create always leaves the editor on a section that exists.
    return *sectionAt(curSection);
}

const nlohmann::json& ChartingState::currentSection() const { return *sectionAt(curSection); }

// Returns a reference into the chart, so whatever callers push or erase is an edit of the chart
// itself. A section that is not an object is replaced by an empty one, losing its old value.
nlohmann::json& ChartingState::currentSectionNotes() {
    nlohmann::json& section = currentSection();
    if (!section.is_object()) section = nlohmann::json::object();
    nlohmann::json& notes = section["sectionNotes"];
    if (!notes.is_array()) notes = nlohmann::json::array();
    return notes;
}

int ChartingState::drawnLength() const {
    // The lower bound of 1 keeps the grid's height and the section's span from becoming zero, both
    // of which are used as divisors. A length of 0 draws as 1, and 2000 draws as 999.
    return std::clamp(Song::intOf(currentSection(), "lengthInSteps"), 1, longestDrawnSection);
}

// --- drawing

std::shared_ptr<flx::Sprite> ChartingState::makeDivider() const {
    auto line = std::make_shared<flx::Sprite>(gridBG->x + gridBG->width / 2, 0);
    line->makeGraphic(2, static_cast<int>(gridBG->height), 0xFF000000);
    return line;
}

// Position in members decides what is drawn over what. Appending the new sprite instead would put
// a repainted grid on top of the notes. Only a sprite that is not yet a member is added at the
// end.
void ChartingState::replaceInPlace(std::shared_ptr<flx::Sprite>& slot, std::shared_ptr<flx::Sprite> next) {
    const auto it = std::find(members.begin(), members.end(), slot);
    if (it != members.end()) {
        *it = next;
    } else {
        add(next);
    }
    if (slot) slot->destroy();
    slot = std::move(next);
}

void ChartingState::updateGrid() {
    // The grid's picture only changes with the section's drawn length: painting it anew for every
    // edit and section step would cost milliseconds each time.
    if (!gridBG || gridBG->height != GRID_SIZE * drawnLength()) {
        replaceInPlace(gridBG, std::make_shared<ChartGrid>(GRID_SIZE, 8, drawnLength()));
        // Has to follow the grid's replacement, since makeDivider takes its position and height
        // from gridBG.
        replaceInPlace(gridBlackLine, makeDivider());
    }

    // Each call discards the drawn notes and builds new ones, so a GridNote pointer held from
    // before is no longer in the group even if its chart entry is unchanged.
    curRenderedNotes->clear();
    curRenderedSustains->clear();

    const nlohmann::json& section = currentSection();
    // The tempo must be set before the notes are drawn, because their positions depend on
    // stepCrochet. The section's own tempo wins, then the nearest earlier one, then the song's:
    // with a song at 100 and section 1 setting 150, section 0 uses 100 and section 3 uses 150.
    if (const int own = tempoSetBy(section); own > 0) {
        Conductor::changeBPM(own);
    } else {
        int bpm = Song::intOf(*_song, "bpm");
        for (int i = 0; i < curSection; ++i) {
            if (const int set = tempoSetBy(*sectionAt(i)); set > 0) bpm = set;
        }
        Conductor::changeBPM(bpm);
    }

    for (const nlohmann::json& entry : Song::arrayOf(section, "sectionNotes")) {
        if (entry.is_array()) addDrawnNote(entry);
    }
}

void ChartingState::addDrawnNote(const nlohmann::json& entry) {
    const int lane = flx::truncInt(Song::numberAt(entry, 1));
    const double time = Song::numberAt(entry, 0);
    const double sustain = Song::numberAt(entry, 2);
    const double sectionSpan = Conductor::stepCrochet * drawnLength();

    auto note = std::make_shared<GridNote>(time, lane, sustain);
    note->setGraphicSize(GRID_SIZE, GRID_SIZE);
    note->updateHitbox();
    // Without its picture a note still takes its cell, so it can be clicked away.
    note->width = GRID_SIZE;
    note->height = GRID_SIZE;
    // In floating point: a chart's lane can be any int, and its column must not wrap onto the grid.
    note->x = std::floor(static_cast<double>(lane) * GRID_SIZE);
    // The remainder folds a time beyond the section back onto the grid. With a span of 2000 ms
    // starting at 2000 on a 640 pixel grid, times 2375 and 4375 both give 375 and land 120 pixels
    // down.
    note->y = std::floor(getYfromStrum(std::fmod(time - sectionStartTime(), sectionSpan)));

    // The redraw made new objects, so lastNote is moved to the one at the selected entry's time.
    // Otherwise Ctrl+Z would not find its note drawn and would add instead of delete.
    if (const nlohmann::json* selected = selectedNote(); selected && Song::numberAt(*selected, 0) == time) lastNote = note;
    curRenderedNotes->add(note);

    // Scales the sustain by the section's span: 500 ms of 2000 on a 640 pixel grid is 160 pixels,
    // or four cells. The cap keeps a huge sustain from requesting a huge image.
    const int barHeight = std::min(flx::truncInt(std::floor(sustain * gridBG->height / sectionSpan)), longestDrawnPixels);
    if (sustain > 0 && barHeight > 0) {
        auto bar = std::make_shared<flx::Sprite>(note->x + GRID_SIZE / 2.0, note->y + GRID_SIZE);
        bar->makeGraphic(8, barHeight);
        curRenderedSustains->add(bar);
    }
}

// Needs gridBG to exist already, as the right face is placed at half its width.
void ChartingState::addIcons() {
    const auto face = [this](const std::string& character, double x) {
        auto icon = std::make_shared<HealthIcon>(character);
        icon->scrollFactor = {1, 1};
        icon->setGraphicSize(0, 45);
        add(icon);
        icon->setPosition(x, -100);
        return icon;
    };
    leftIcon = face("bf", 0);
    rightIcon = face("dad", gridBG->width / 2);
}

// --- time and position

double ChartingState::getYfromStrum(double strumTime) const {
    return gridBG->y + strumTime * gridBG->height / (16 * Conductor::stepCrochet);
}

// The exact inverse of getYfromStrum, so the two formulas must be changed together.
double ChartingState::getStrumTime(double y) const {
    return (y - gridBG->y) * 16 * Conductor::stepCrochet / gridBG->height;
}

// Adds up four beats for each earlier section at the tempo in force there, counting a change from
// the section that sets it. With section 0 at 120 and section 1 at 60, section 2 starts at 2000 +
// 4000 = 6000 ms. A tempo of 0 or below adds nothing, which avoids a division by zero.
double ChartingState::sectionStartTime() const {
    int bpm = Song::intOf(*_song, "bpm");
    double position = 0;
    for (int i = 0; i < curSection; ++i) {
        if (const int set = tempoSetBy(*sectionAt(i)); set > 0) bpm = set;
        if (bpm > 0) position += 4 * (60000.0 / bpm);
    }
    return position;
}

int ChartingState::recalculateSteps() {
    TempoChange last{0, 0, 0};
    const double time = musicTime();
    // Keeps the last change that lies before the playhead, which relies on the map being in
    // ascending time order.
    for (const TempoChange& change : Conductor::bpmChangeMap) {
        if (time > change.songTime) last = change;
    }
    // Counts on from that change: with one at 4000 ms and step 32, a playhead at 4500 and a
    // stepCrochet of 125 give 32 + 4 = 36. The floor makes times before zero round down to
    // negative steps.
    curStep = last.stepTime + flx::truncInt(std::floor((time - last.songTime) / Conductor::stepCrochet));
    updateBeat();
    return curStep;
}

// --- audio helpers

double ChartingState::musicTime() const { return flx::G::sound.music ? flx::G::sound.music->time() : 0; }

void ChartingState::pauseTracks() {
    if (flx::G::sound.music) flx::G::sound.music->pause();
    if (vocals) vocals->pause();
}

void ChartingState::playTracks() {
    // Both go on from the playhead, also after a track reached its end (which forgets its pause).
    const double playhead = musicTime();
    if (vocals) vocals->play(false, playhead);
    if (flx::G::sound.music) flx::G::sound.music->play(false, playhead);
}

void ChartingState::seekTracks(double ms) {
    if (flx::G::sound.music) flx::G::sound.music->setTime(ms);
    // The vocals take the position the instrumental reports after its seek, not the requested one,
    // so the tracks stay together if the two differ.
    if (vocals) vocals->setTime(musicTime());
}

// --- sections

void ChartingState::changeSection(int sec, bool updateMusic) {
    flx::trace(traceFile, 830, "changing section" + std::to_string(sec));
    // The index is tested before curSection changes, so a negative or too large number leaves the
    // grid, audio and panel untouched.
    if (!sectionAt(sec)) {
        flx::trace(traceFile, 861, "bro wtf I AM NULL");
        return;
    }
    flx::trace(traceFile, 834, "naw im not null");
    curSection = sec;
    updateGrid();
    if (updateMusic) {
        pauseTracks();
        seekTracks(sectionStartTime());
        updateCurStep();
    }
    updateGrid();
    updateSectionUI();
}

void ChartingState::resetSection(bool songBeginning) {
    updateGrid();
    pauseTracks();
    // Computed while curSection is still the old section; the song's beginning then overrides both
    // the time and the section.
    double time = sectionStartTime();
    if (songBeginning) {
        time = 0;
        curSection = 0;
    }
    seekTracks(time);
    updateCurStep();
    // Repeated because curSection may have become 0 since the first call, which drew the previous
    // section at its tempo.
    updateGrid();
    updateSectionUI();
}

// Appends at the chart's end, wherever the editor stands, and neither moves to the new section nor
// redraws. The song's tempo is copied in but has no effect while changeBPM is false.
void ChartingState::addSection(int lengthInSteps) {
    const auto bpm = _song->find("bpm");
    (*_song)["notes"].push_back({
        {"lengthInSteps", lengthInSteps},
        {"bpm", bpm != _song->end() ? *bpm : nlohmann::json(0)},
        {"changeBPM", false},
        {"mustHitSection", true},
        {"sectionNotes", nlohmann::json::array()},
        {"typeOfSection", 0},
        {"altAnim", false},
    });
}

void ChartingState::copySection(int sectionNum) {
    // A shift of 0 would only stack copies of a section onto itself.
    if (sectionNum == 0) return;
    // Near the song's start the target moves up so that a source exists: from section 0 an offset
    // of 2 copies section 0 into section 2. From section 5 the same offset copies section 3 into
    // 5.
    const int target = std::max(curSection, sectionNum);
    const nlohmann::json* source = sectionAt(target - sectionNum);
    nlohmann::json* destination = sectionAt(target);
    if (!source || !destination) return;

    // Taken before appending, so copying a section into itself cannot feed on its own copies.
    const nlohmann::json entries = Song::arrayOf(*source, "sectionNotes");
    // Uses the destination's length for every section crossed: 16 steps, an offset of 2 and a
    // stepCrochet of 125 shift the notes by 4000 ms. A negative offset gives a negative shift.
    const double shift = Conductor::stepCrochet * (Song::intOf(*destination, "lengthInSteps") * sectionNum);
    nlohmann::json& notes = (*destination)["sectionNotes"];
    if (!notes.is_array()) notes = nlohmann::json::array();
    for (const nlohmann::json& entry : entries) {
        if (!entry.is_array()) continue;
        // Writes exactly three elements, filling a missing lane or sustain with 0 and leaving out
        // anything after the third.
        notes.push_back({Song::numberAt(entry, 0) + shift, entry.size() > 1 ? entry[1] : nlohmann::json(0),
                         entry.size() > 2 ? entry[2] : nlohmann::json(0)});
    }
    updateGrid();
}

void ChartingState::clearSection() {
    // The selection is notified first, while the entries it may refer to are still in the chart.
    curSelectedNote.notifyCleared(*_song, curSection);
    currentSectionNotes() = nlohmann::json::array();
    updateGrid();
}

void ChartingState::clearSong() {
    curSelectedNote.notifyCleared(*_song);
    for (nlohmann::json& section : (*_song)["notes"]) {
        if (section.is_object()) section["sectionNotes"] = nlohmann::json::array();
    }
    updateGrid();
}

// The icons keep their places and only swap animations, so the two always show opposite faces.
void ChartingState::updateHeads() {
    const bool mustHit = mustHitChecked();
    if (leftIcon) leftIcon->animation.play(mustHit ? "bf" : "dad");
    if (rightIcon) rightIcon->animation.play(mustHit ? "dad" : "bf");
}

// Returns copies, so changing the result does not edit the chart.
std::vector<nlohmann::json> ChartingState::getNotes() const {
    std::vector<nlohmann::json> notes;
    for (const nlohmann::json& section : Song::arrayOf(*_song, "notes")) notes.push_back(Song::arrayOf(section, "sectionNotes"));
    return notes;
}
