#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "editor/GridNote.h"
#include "editor/NoteSelection.h"
#include "gameplay/Song.h"
#include "engine/core/Group.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Text.h"
#include "shell/MusicBeatState.h"

namespace flx {
class FrameCollection;
class Sound;
class TabMenu;
class UIGroup;
class UIText;
class InputText;
class NumericStepper;
class CheckBox;
} // namespace flx

// The chart editor: one section of the chart at a time on a grid of eight lanes (0-3 the left half,
// 4-7 the right half; a note's arrow is its lane mod 4), the song under the grid, the Song, Section
// and Note panels, play-testing and saving.
//
// The class is split by concern over several sources:
//   ChartingState.cpp         construction and create
//   ChartingStateGrid.cpp     the grid, time <-> position, section operations
//   ChartingStateEditing.cpp  the frame update: mouse, keys, playback, play-test, note operations
//   ChartingStateSave.cpp     saving, autosave, chart and audio loading
//   ChartingStatePanels.cpp   the tab panel and its widgets, getEvent
//
// The edited chart is the play state's chart object itself (shared), so edits reach play directly.
class ChartingState : public MusicBeatState {
public:
    // The section the editor opens at; set when the author play-tests, kept for the rest of the run.
    static int lastSection;

    static constexpr int GRID_SIZE = 40;
    // The longest section drawn in full, in steps (the Section tab's maximum).
    static constexpr int longestDrawnSection = 999;

    ChartingState();

    void create() override;
    void update(double elapsed) override;
    void getEvent(const std::string& name, flx::Basic* sender, const std::any& data,
                  const std::vector<std::any>& params) override;

    // --- grid and sections
    // Rebuilds the grid, the divider and the drawn notes of the current section and sets the song
    // clock's tempo for it.
    void updateGrid();
    // Song time (ms) at which the current section starts; every section counts as four beats.
    double sectionStartTime() const;
    // Grid y of a time measured from the section's start; 16 steps span the grid's full height.
    double getYfromStrum(double strumTime) const;
    // Time from the section's start at a grid y.
    double getStrumTime(double y) const;
    // Sets and returns curStep from the instrumental's position.
    int recalculateSteps();
    // Moves to a section of the chart (one that does not exist changes nothing); with seek the audio
    // jumps to its start.
    void changeSection(int sec = 0, bool updateMusic = true);
    // Back to the section's start, or with songBeginning to the song's start.
    void resetSection(bool songBeginning = false);
    void addSection(int lengthInSteps = 16);
    // Copies the notes of the section `sectionNum` before the current one into it, moved forward by
    // that many sections (a negative offset copies from a later one).
    void copySection(int sectionNum = 1);
    // Note lists are emptied only through these two (and note entries removed only through the
    // note operations), so the selected note stays the one the author picked.
    void clearSection();
    void clearSong();
    // The faces above the grid, by the "Must hit section" box.
    void updateHeads();
    // Each section's note list, in section order.
    std::vector<nlohmann::json> getNotes() const;

    // --- note operations
    // Adds a note at the cursor (no note given) or adds back the entry a drawn note stands for.
    void addNote();
    void addNote(const std::shared_ptr<GridNote>& note);
    void deleteNote(const std::shared_ptr<GridNote>& note);
    void selectNote(const std::shared_ptr<GridNote>& note);
    void changeNoteSustain(double value);

    // --- saving and loading
    void saveLevel();
    void autosaveSong();
    // The autosave / a song's chart asset replaces the play state's chart and the editor restarts; a
    // missing or broken chart is traced and the editor stays as it is.
    void loadAutosave();
    void loadJson(const std::string& song);
    // Traces the chart's sections.
    void loadLevel();
    // Loads and pauses the two audio tracks of a song.
    void loadSong(const std::string& daSong);
    // The text written to files and the autosave: {"song": the chart}, compact.
    std::string chartText() const;

    // --- panels (ChartingStatePanels.cpp)
    // The tab panel with the Song, Section and Note tabs, 300 x 400 at (half the game width, 20).
    void addTabMenu();
    void addSongUI();
    void addSectionUI();
    void addNoteUI();
    // Copies the current section / the selected note into their panel.
    void updateSectionUI();
    void updateNoteUI();
    // "Swap section": the current section's notes trade halves.
    void swapSection();

    // --- access for the panels and tests
    nlohmann::json& song() { return *_song; }
    const ChartSong& chart() const { return _song; }
    // The current section's record (the chart's "notes" entry).
    nlohmann::json& currentSection();
    const nlohmann::json& currentSection() const;
    // The current section's "sectionNotes", made an array when it was not one.
    nlohmann::json& currentSectionNotes();
    // The selected note entry (live in the chart, or the detached copy of a removed one); null when
    // none is selected.
    nlohmann::json* selectedNote() { return curSelectedNote.entry(*_song); }

    std::shared_ptr<flx::TabMenu> UI_box;
    int curSection = 0;
    std::shared_ptr<flx::Text> bpmTxt;
    std::shared_ptr<flx::Sprite> strumLine;
    std::shared_ptr<flx::UIText> writingNotesText;
    std::shared_ptr<flx::Sprite> dummyArrow;
    std::shared_ptr<flx::TypedGroup<GridNote>> curRenderedNotes;
    std::shared_ptr<flx::TypedGroup<flx::Sprite>> curRenderedSustains;
    std::shared_ptr<flx::Sprite> gridBG;
    ChartSong _song;
    std::shared_ptr<flx::InputText> typingShit;
    NoteSelection curSelectedNote;
    int tempBpm = 0;
    std::shared_ptr<flx::Sprite> gridBlackLine;
    std::shared_ptr<flx::Sound> vocals;
    std::shared_ptr<flx::Sprite> leftIcon;
    std::shared_ptr<flx::Sprite> rightIcon;
    // The drawn note that Ctrl+Z deletes, or adds back once it is no longer drawn. Held, so it stays
    // usable after the grid dropped it.
    std::shared_ptr<GridNote> lastNote;
    std::shared_ptr<flx::NumericStepper> stepperLength;
    std::shared_ptr<flx::CheckBox> check_mustHitSection;
    std::shared_ptr<flx::CheckBox> check_changeBPM;
    std::shared_ptr<flx::NumericStepper> stepperSectionBPM;
    std::shared_ptr<flx::CheckBox> check_altAnim;
    std::shared_ptr<flx::NumericStepper> stepperSusLength;
    std::shared_ptr<flx::UIGroup> tab_group_note;
    // Note-writing mode: the lane keys write notes at the playhead.
    bool writingNotes = false;

    // The panel state the frame update reads; the panels' source defines them.
    // Selected tab index (0 "Note", 1 "Section", 2 "Song"; -1 before the author picks one).
    int selectedTab() const;
    void selectTab(int index);
    // Whether the song-title input has the keyboard focus, and its text.
    std::string titleText() const;
    bool mustHitChecked() const;
    void showWritingNotes(bool on);

private:
    // getEvent's handlers for the Section tab's check boxes and every stepper.
    void onCheckBox(flx::CheckBox& box);
    void onStepper(flx::NumericStepper& changed);
    // The record of section `index`, or null when the chart has no such section.
    nlohmann::json* sectionAt(int index);
    const nlohmann::json* sectionAt(int index) const;
    int sectionCount() const;
    // The current section's length in steps for drawing and cursor maths: 1 to longestDrawnSection.
    int drawnLength() const;
    // The two faces above the grid.
    void addIcons();
    // The divider between the grid's halves, as tall as the grid.
    std::shared_ptr<flx::Sprite> makeDivider() const;
    // Replaces a sprite of the grid by a new one in the same draw slot.
    void replaceInPlace(std::shared_ptr<flx::Sprite>& slot, std::shared_ptr<flx::Sprite> next);
    void addDrawnNote(const nlohmann::json& entry);
    // Frame parts.
    void writeNotesFromLaneKeys();
    void advanceSectionWithSong();
    bool mouseOverGrid() const;
    void handleMouse();
    // The editor's own keys; they act only while no text field has the focus.
    void handleEditorKeys(double elapsed);
    // Hands the chart to a new play state.
    void playTest();
    // Removes every entry of the current section that matches, none skipped.
    void removeEntries(const std::function<bool(const nlohmann::json&)>& matches);
    // Whether a chart entry is the one a drawn note stands for: same time, same full lane.
    static bool standsFor(const GridNote& note, const nlohmann::json& entry);
    void appendNote(nlohmann::json entry);
    void pauseTracks();
    // Plays both tracks from the playhead.
    void playTracks();
    // The instrumental's time (0 without music), and setting both tracks to a time.
    double musicTime() const;
    void seekTracks(double ms);

    // The pending file-save dialog of the last save; null once it ended.
    struct PendingSave {
        std::string suggestedName;
    };
    std::shared_ptr<PendingSave> _file;
    // The notes' atlas, held while the editor is open: the first note of an empty section finds it
    // parsed instead of reading its file again.
    std::shared_ptr<flx::FrameCollection> noteFrames_;
    // Replaces the play state's chart by the loaded one and restarts the editor; a chart that
    // cannot be loaded is traced and changes nothing.
    void reopenWith(const std::function<ChartSong()>& load);
    void onSaveComplete();
    void onSaveCancel();
    void onSaveError(const std::string& message);
};
