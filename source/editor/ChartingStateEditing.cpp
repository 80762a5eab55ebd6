// The chart editor's frame: mouse and key editing, note writing, playback and play-test, and the
// note operations they call.

#include <algorithm>
#include <cmath>

#include "editor/ChartingState.h"
#include "engine/G.h"
#include "engine/audio/Sound.h"
#include "engine/core/Numbers.h"
#include "engine/core/Trace.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputText.h"
#include "gameplay/Conductor.h"
#include "gameplay/PlayState.h"
#include "gameplay/Song.h"

namespace {

constexpr const char* traceFile = "source/ChartingState";
using flx::KeyCode;

// Goes through hundredths, so 83.4567 becomes 8345.67, then 8346, then 83.46.
double roundTo2(double value) { return std::round(value * 100) / 100; }

} // namespace

// The order matters: the step count and song position are refreshed from the instrumental first,
// because the lane keys, the strum line and the section advance below all work from them.
void ChartingState::update(double elapsed) {
    // Keys typed into a text field (the title or a number) are the field's alone.
    const bool typing = flx::InputText::anyHasFocus();
    curStep = recalculateSteps();

    // ALT toggles writing mode only while the tab with index 0 is selected. Leaving that tab does
    // not switch the mode off.
    if (!typing && flx::G::keys.justPressed(KeyCode::ALT) && selectedTab() == 0) writingNotes = !writingNotes;
    showWritingNotes(writingNotes);

    // Must come before the lane keys are read, since this exact value becomes the time of a note
    // written this frame.
    Conductor::songPosition = musicTime();
    (*_song)["song"] = titleText();

    if (!typing) writeNotesFromLaneKeys();

    // fmod keeps the dividend's sign: before the section's start the line sits above the grid.
    strumLine->y = getYfromStrum(std::fmod(Conductor::songPosition - sectionStartTime(),
                                           Conductor::stepCrochet * drawnLength()));

    advanceSectionWithSong();

    handleMouse();

    if (!typing) handleEditorKeys(elapsed);

    (*_song)["bpm"] = tempBpm;

    bpmTxt->setText(flx::toText(roundTo2(Conductor::songPosition / 1000)) + " / " +
                    flx::toText(roundTo2((flx::G::sound.music ? flx::G::sound.music->length() : 0) / 1000)) +
                    "\nSection: " + std::to_string(curSection) + "\nCurStep: " + std::to_string(curStep));

    MusicBeatState::update(elapsed);
}

// Writes into lanes 0 to 3 only. Several keys pressed in one frame give one note each, all at the
// same time. Unlike appendNote, this neither selects the new note nor autosaves.
void ChartingState::writeNotesFromLaneKeys() {
    const Controls& c = controls();
    const bool lanes[4] = {c.LEFT_P(), c.DOWN_P(), c.UP_P(), c.RIGHT_P()};
    if (!writingNotes || std::none_of(std::begin(lanes), std::end(lanes), [](bool on) { return on; })) return;
    for (int lane = 0; lane < 4; ++lane) {
        if (!lanes[lane]) continue;
        // A note already at the playhead in this lane is replaced, not doubled.
        removeEntries([&](const nlohmann::json& entry) {
            // Times are compared exactly, so only a note at precisely this playhead position is
            // replaced; one a millisecond away stays.
            if (Song::numberAt(entry, 0) != Conductor::songPosition || Song::numberAt(entry, 1) != lane) return false;
            flx::trace(traceFile, 548, "GAMING");
            return true;
        });
        flx::trace(traceFile, 552, "adding note");
        currentSectionNotes().push_back({Conductor::songPosition, lane, 0});
        updateGrid();
    }
}

// Works from the step count alone, not from whether the song is playing, so seeking forward past
// the end of a section can advance it too. At most one section is passed per frame. In section 2
// nothing happens before step 48.
void ChartingState::advanceSectionWithSong() {
    // Sections are taken as 16 steps long here, whatever their length.
    if (curBeat % 4 != 0 || curStep < 16 * (curSection + 1)) return;
    flx::trace(traceFile, 564, std::to_string(curStep));
    flx::trace(traceFile, 565, std::to_string(Song::intOf(currentSection(), "lengthInSteps") * (curSection + 1)));
    flx::trace(traceFile, 566, "DUMBSHIT");
    // Running past the last section extends the chart, which also guarantees that the
    // changeSection call below finds its target.
    if (!sectionAt(curSection + 1)) addSection();
    // The false keeps the audio running; a seek to the section's start here would interrupt
    // playback.
    changeSection(curSection + 1, false);
}

// The edges themselves do not count as inside. The height comes from the drawn length, so a click
// below a short section's last row adds nothing.
bool ChartingState::mouseOverGrid() const {
    const flx::Mouse& mouse = flx::G::mouse;
    return mouse.x > gridBG->x && mouse.x < gridBG->x + gridBG->width && mouse.y > gridBG->y &&
           mouse.y < gridBG->y + GRID_SIZE * drawnLength();
}

void ChartingState::handleMouse() {
    const flx::Mouse& mouse = flx::G::mouse;
    // A press while a drop-down list is open only closes the list.
    if (mouse.justPressed() && flx::Clickable::pointerFreeFor(this)) {
        // Notes are tested before the grid, so a press on an existing note deletes or selects it
        // and never stacks a new one on top.
        if (mouse.overlaps(*curRenderedNotes)) {
            // The drawn notes are rebuilt by each operation: walk the ones under the mouse now.
            std::vector<std::shared_ptr<GridNote>> hit;
            curRenderedNotes->forEach([&](const std::shared_ptr<GridNote>& note) {
                if (mouse.overlaps(*note)) hit.push_back(note);
            });
            const bool select = flx::G::keys.pressed(KeyCode::CONTROL);
            for (const auto& note : hit) select ? selectNote(note) : deleteNote(note);
        } else if (mouseOverGrid()) {
            addNote();
        }
    }

    if (mouseOverGrid()) {
        // Snaps to the cell's corner: a mouse x of 130 gives floor(3.25) * 40 = 120. With SHIFT
        // held the y is left unsnapped, which lets addNote place a note between two steps.
        dummyArrow->x = std::floor(mouse.x / static_cast<double>(GRID_SIZE)) * GRID_SIZE;
        dummyArrow->y = flx::G::keys.pressed(KeyCode::SHIFT)
                            ? mouse.y
                            : std::floor(mouse.y / static_cast<double>(GRID_SIZE)) * GRID_SIZE;
    }
}

void ChartingState::handleEditorKeys(double elapsed) {
    const flx::Keyboard& keys = flx::G::keys;
    const bool shift = keys.pressed(KeyCode::SHIFT);

    if (keys.justPressed(KeyCode::ENTER)) playTest();

    if (keys.justPressed(KeyCode::E)) changeNoteSustain(Conductor::stepCrochet);
    if (keys.justPressed(KeyCode::Q)) changeNoteSustain(-Conductor::stepCrochet);

    if (keys.justPressed(KeyCode::TAB)) {
        if (shift) {
            // Wraps over the indices 0 to 2. With no tab picked yet (-1), going back gives -2 and
            // so 2, while going forward gives 0.
            const int previous = selectedTab() - 1;
            selectTab(previous < 0 ? 2 : previous);
        } else {
            const int next = selectedTab() + 1;
            selectTab(next >= 3 ? 0 : next);
        }
    }

    // Acts as a toggle: deleteNote keeps the removed note in lastNote, so the next press adds it
    // back. Adding selects the entry, and the redraw then points lastNote at the new drawn note,
    // ready to be deleted again.
    if (keys.pressed(KeyCode::CONTROL) && keys.justPressed(KeyCode::Z) && lastNote) {
        const bool drawn = curRenderedNotes->contains(lastNote);
        flx::trace(traceFile, 665, drawn ? "delete note" : "add note");
        if (drawn) {
            deleteNote(lastNote);
        } else {
            addNote(lastNote);
        }
    }

    // Section keys are off in writing mode, where a lane key bound to one of them would otherwise
    // write a note and change the section at once.
    if (!writingNotes) {
        const int step = shift ? 4 : 1;
        // The target is not clamped: with five sections, SHIFT from section 2 asks for 6, which
        // does not exist, and the editor stays where it is.
        if (keys.anyJustPressed({KeyCode::RIGHT, KeyCode::D})) changeSection(curSection + step);
        if (keys.anyJustPressed({KeyCode::LEFT, KeyCode::A})) changeSection(curSection - step);
    }

    if (keys.justPressed(KeyCode::SPACE)) {
        if (flx::G::sound.music && flx::G::sound.music->playing()) {
            pauseTracks();
        } else {
            playTracks();
        }
    }

    if (keys.justPressed(KeyCode::R)) resetSection(shift);

    if (const int wheel = flx::G::mouse.wheel; wheel != 0) {
        pauseTracks();
        // A positive wheel value moves back in time. With a stepCrochet of 125, one notch is 50
        // ms.
        seekTracks(musicTime() - wheel * Conductor::stepCrochet * 0.4);
    }

    // Without SHIFT the playhead glides for as long as the key is held, scaled by elapsed so the
    // speed does not depend on the frame rate. With SHIFT it jumps two steps once per press. W
    // wins when both keys are down.
    if (!shift) {
        if (keys.anyPressed({KeyCode::W, KeyCode::S})) {
            pauseTracks();
            const double move = 700 * elapsed;
            seekTracks(musicTime() + (keys.pressed(KeyCode::W) ? -move : move));
        }
    } else if (keys.anyJustPressed({KeyCode::W, KeyCode::S})) {
        pauseTracks();
        const double move = 2 * Conductor::stepCrochet;
        seekTracks(musicTime() + (keys.justPressed(KeyCode::W) ? -move : move));
    }
}

void ChartingState::playTest() {
    // Static, so the section number outlives this state, which the switch below replaces.
    lastSection = curSection;
    PlayState::SONG = _song;
    PlayState::decodeAhead();
    if (flx::G::sound.music) flx::G::sound.music->stop();
    if (vocals) vocals->stop();
    flx::G::switchState(flx::makeState<PlayState>());
}

// --- note operations

void ChartingState::removeEntries(const std::function<bool(const nlohmann::json&)>& matches) {
    nlohmann::json& notes = currentSectionNotes();
    // The index moves on only when nothing was erased, because an erase shifts the next entry into
    // slot i. Entries that are not arrays are kept and never reach the predicate.
    for (std::size_t i = 0; i < notes.size();) {
        if (notes[i].is_array() && matches(notes[i])) {
            // The selection refers to a note by section and index, so it is told before the erase,
            // while i still names the entry being removed.
            curSelectedNote.notifyRemoved(*_song, curSection, i);
            notes.erase(notes.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Sustain is not compared, so two entries with equal time and lane both match, and deleting the
// drawn note removes both.
bool ChartingState::standsFor(const GridNote& note, const nlohmann::json& entry) {
    return entry.is_array() && !entry.empty() && Song::numberAt(entry, 0) == note.strumTime &&
           Song::numberAt(entry, 1) == note.lane;
}

void ChartingState::addNote() {
    // The grid gives a time within the section, while the chart stores song time. With a 640 pixel
    // grid at y 0 and a stepCrochet of 125, a cursor at y 120 is 375 ms; in a section starting at
    // 2000 the note is stored at 2375.
    const double time = getStrumTime(dummyArrow->y) + sectionStartTime();
    const int lane = static_cast<int>(std::floor(flx::G::mouse.x / static_cast<double>(GRID_SIZE)));
    appendNote({time, lane, 0});
}

void ChartingState::addNote(const std::shared_ptr<GridNote>& note) {
    if (!note) return addNote();
    appendNote({note->strumTime, note->lane, note->sustainLength});
}

void ChartingState::appendNote(nlohmann::json entry) {
    nlohmann::json& notes = currentSectionNotes();
    notes.push_back(std::move(entry));
    // Selected before updateGrid, because the redraw uses the selection to point lastNote at the
    // new note for Ctrl+Z.
    curSelectedNote.select(curSection, notes.size() - 1);
    updateGrid();
    updateNoteUI();
    autosaveSong();
}

void ChartingState::deleteNote(const std::shared_ptr<GridNote>& note) {
    // Holding the note here keeps its time, lane and sustain available for adding it back after
    // the redraw drops it from the group.
    lastNote = note;
    removeEntries([&](const nlohmann::json& entry) { return standsFor(*note, entry); });
    updateGrid();
}

void ChartingState::selectNote(const std::shared_ptr<GridNote>& note) {
    const nlohmann::json& notes = currentSectionNotes();
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // The loop does not stop at a match, so among duplicates the last entry is the one
        // selected.
        if (standsFor(*note, notes[i])) curSelectedNote.select(curSection, i);
    }
    updateGrid();
    updateNoteUI();
}

// The result never goes below zero: a sustain of 100 shortened by 125 becomes 0. With nothing
// selected, or an entry without a third element, no value changes but the panel and grid are still
// refreshed.
void ChartingState::changeNoteSustain(double value) {
    nlohmann::json* entry = selectedNote();
    if (entry && entry->is_array() && entry->size() > 2) {
        (*entry)[2] = std::max(Song::numberAt(*entry, 2) + value, 0.0);
    }
    updateNoteUI();
    updateGrid();
}
