// The chart editor's tab panel: the Song, Section and Note tabs, their widgets and getEvent.

#include <cstdlib>
#include <exception>
#include <functional>

#include "editor/ChartingState.h"
#include "engine/G.h"
#include "engine/audio/Sound.h"
#include "engine/core/Numbers.h"
#include "engine/core/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/DropDownMenu.h"
#include "engine/ui/InputText.h"
#include "engine/ui/NumericStepper.h"
#include "engine/ui/TabMenu.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIText.h"
#include "gameplay/Conductor.h"
#include "gameplay/Song.h"
#include "shell/CoolUtil.h"
#include "shell/Paths.h"

namespace {

constexpr const char* traceFile = "source/ChartingState";

// The keys of the character table, offered when the character list cannot be read.
const std::vector<std::string> fallbackCharacters{"altzev", "bf", "bf-pixel", "zev", "gf", "pico"};

// One character key per line of the "characterList" text asset.
std::vector<std::string> characterList() {
    // Any std::exception thrown while the asset is read ends in the built-in list, so a missing or
    // unreadable file costs a trace line and the Song tab still gets its two drop-downs.
    try {
        return CoolUtil::coolTextFile(Paths::txt("characterList"));
    } catch (const std::exception& e) {
        flx::trace(traceFile, __LINE__, std::string("character list not read, using the built-in one: ") + e.what());
        return fallbackCharacters;
    }
}

// A drop-down of characters showing `current`; a choice hands `choose` the chosen key (null for an
// index outside the list).
std::shared_ptr<flx::DropDownMenu> playerDropDown(double x, double y, const std::vector<std::string>& characters,
                                                  const std::string& current,
                                                  std::function<void(nlohmann::json)> choose) {
    // The id handed back by the menu is parsed as a position in `characters`. The lambda keeps its
    // own copy of the list because the parameter is a reference that may be gone by the time a
    // choice is made. atoll returns 0 for text that does not start with a number.
    auto menu = std::make_shared<flx::DropDownMenu>(
        x, y, flx::DropDownMenu::makeStrIdLabelArray(characters, true),
        [characters, choose = std::move(choose)](const std::string& id) {
            const std::string* chosen = flx::findAt(characters, std::atoll(id.c_str()));
            choose(chosen ? nlohmann::json(*chosen) : nlohmann::json());
        });
    menu->setSelectedLabel(current);
    return menu;
}

// A record to write flags into; a loaded section that is not a record becomes an empty one.
nlohmann::json& asRecord(nlohmann::json& value) {
    // In nlohmann::json, indexing by a string key throws on a list, a number or a string, so the
    // value is swapped for an empty record before anyone writes to it. Whatever it held is
    // dropped, and the reference returned still points into the chart.
    if (!value.is_object()) value = nlohmann::json::object();
    return value;
}

std::shared_ptr<flx::Button> button(double x, double y, const std::string& label, std::function<void()> onClick = {}) {
    return std::make_shared<flx::Button>(x, y, label, std::move(onClick));
}

// The name is what onStepper tells steppers apart by. One left without a name, such as the copy
// offset of the Section tab, matches no branch there and has to be read by whoever needs its
// value.
std::shared_ptr<flx::NumericStepper> stepper(double x, double y, double step, double value, double min, double max,
                                             int decimals, const std::string& name = "") {
    auto s = std::make_shared<flx::NumericStepper>(x, y, step, value, min, max, decimals);
    s->name = name;
    return s;
}

// onCheckBox goes by the label and not by this name, so rewording a section flag's label means
// changing the comparison there as well.
std::shared_ptr<flx::CheckBox> checkBox(double x, double y, const std::string& label, const std::string& name = "") {
    auto box = std::make_shared<flx::CheckBox>(x, y, label, 100);
    box->name = name;
    return box;
}

} // namespace

// Creates UI_box, which addSongUI, addSectionUI and addNoteUI use without a null test, so it has
// to run before them. The names given to their groups match the tab names listed here.
void ChartingState::addTabMenu() {
    UI_box = std::make_shared<flx::TabMenu>(
        std::vector<flx::TabMenu::Tab>{{"Song", "Song"}, {"Section", "Section"}, {"Note", "Note"}}, true);
    UI_box->resize(300, 400);
    UI_box->x = flx::G::width / 2.0;
    UI_box->y = 20;
    add(UI_box);
}

// Fills the Song tab from the loaded chart. Edits travel back by two routes: the check boxes and
// drop-downs act through the callbacks set here, while the named steppers arrive through getEvent
// and onStepper. The title box has no callback; titleText reads it when asked.
void ChartingState::addSongUI() {
    nlohmann::json& chart = *_song;
    typingShit = std::make_shared<flx::InputText>(10, 10, 70, Song::stringOf(chart, "song"), 8);

    auto voices = checkBox(10, 25, "Has voice track");
    voices->setChecked(Song::boolOf(chart, "needsVoices"));
    // The box is captured as a raw pointer: a shared one, stored in the box's own callback, would
    // form a cycle and the box would never be freed.
    voices->callback = [this, box = voices.get()] {
        (*_song)["needsVoices"] = box->checked();
        flx::trace(traceFile, 193, "CHECKED!");
    };

    auto muteInstrumental = checkBox(10, 200, "Mute Instrumental (in editor)");
    muteInstrumental->callback = [box = muteInstrumental.get()] {
        if (flx::G::sound.music) flx::G::sound.music->setVolume(box->checked() ? 0 : 1);
    };

    // The button positions chain from this one, so moving it moves the rest: Reload Audio sits 10
    // to its right at y 8, Reload JSON 30 lower at y 38, and the autosave button at y 68.
    auto save = button(110, 8, "Save", [this] { saveLevel(); });
    auto reloadAudio = button(save->x + save->width + 10, save->y, "Reload Audio",
                              [this] { loadSong(Song::stringOf(*_song, "song")); });
    // Reload JSON and "load autosave" both go through reopenWith: a successful load replaces
    // PlayState::SONG and resets the state, while a ChartLoadError is traced and the open chart
    // stays as it is.
    auto reloadJson = button(reloadAudio->x, save->y + 30, "Reload JSON",
                             [this] { loadJson(Song::stringOf(*_song, "song")); });  // loadJson lower-cases it
    auto reset = button(10, 140, "Reset", [this] {
        clearSong();
        resetSection(true);
    });
    auto autosave = button(reloadJson->x, reloadJson->y + 30, "load autosave", [this] { loadAutosave(); });

    auto speed = stepper(10, 80, 0.1, 1, 0.1, 10, 1, "song_speed");
    speed->setValue(Song::numberOf(chart, "speed"));
    auto bpm = stepper(10, 65, 0.1, 1, 1, 5000, 1, "song_bpm");
    // Shows the tempo the Conductor is using at this moment, not a field read from the chart.
    bpm->setValue(Conductor::bpm);

    const std::vector<std::string> characters = characterList();
    auto player1 = playerDropDown(10, 100, characters, Song::stringOf(chart, "player1"),
                                  [this](nlohmann::json key) { (*_song)["player1"] = std::move(key); });
    auto player2 = playerDropDown(140, 100, characters, Song::stringOf(chart, "player2"),
                                  [this](nlohmann::json key) { (*_song)["player2"] = std::move(key); });

    auto tab = std::make_shared<flx::UIGroup>("Song");
    // The element type is spelled out because the widgets belong to different classes; each is
    // converted to a shared Sprite pointer so that one loop can add them all.
    for (const std::shared_ptr<flx::Sprite>& widget : std::initializer_list<std::shared_ptr<flx::Sprite>>{
             typingShit, reset, voices, muteInstrumental, save, reloadAudio, reloadJson, autosave, bpm, speed,
             player1, player2}) {
        tab->add(widget);
    }
    UI_box->addGroup(tab);
    // A scroll factor of zero pins the panel to the screen; without it the panel would drift away
    // as the camera follows strumLine.
    UI_box->scrollFactor = {0, 0};
    flx::G::camera->follow(strumLine);
}

// updateSectionUI takes a non-null stepperLength as proof that the whole tab exists and then uses
// the other widgets unchecked, so every member widget it touches must be set in this call.
void ChartingState::addSectionUI() {
    stepperLength = stepper(10, 10, 4, 0, 0, 999, 0, "section_length");
    stepperLength->setValue(Song::numberOf(currentSection(), "lengthInSteps"));
    stepperSectionBPM = stepper(10, 80, 1, Conductor::bpm, 0, 999, 0, "section_bpm");
    stepperSectionBPM->setValue(Conductor::bpm);
    auto copyOffset = stepper(110, 130, 1, 1, -999, 999, 0);

    // The lambda reads the offset at click time through a raw pointer, so the stepper has to live
    // as long as the button; both go into the same tab below. Offsets from -999 to 999 are
    // possible, starting at 1.
    auto copy = button(10, 130, "Copy last section",
                       [this, offset = copyOffset.get()] { copySection(flx::truncInt(offset->value())); });
    auto clear = button(10, 150, "Clear", [this] { clearSection(); });
    auto swap = button(10, 170, "Swap section", [this] { swapSection(); });

    check_mustHitSection = checkBox(10, 30, "Must hit section", "check_mustHit");
    // Only a starting state: updateSectionUI overwrites it with the section's own flag.
    check_mustHitSection->setChecked(true);
    check_altAnim = checkBox(10, 400, "Alt Animation", "check_altAnim");
    check_changeBPM = checkBox(10, 60, "Change BPM", "check_changeBPM");

    auto tab = std::make_shared<flx::UIGroup>("Section");
    for (const std::shared_ptr<flx::Sprite>& widget : std::initializer_list<std::shared_ptr<flx::Sprite>>{
             stepperLength, stepperSectionBPM, copyOffset, check_mustHitSection, check_altAnim, check_changeBPM,
             copy, clear, swap}) {
        tab->add(widget);
    }
    UI_box->addGroup(tab);
}

// With a stepCrochet of 125 and a section of 16 steps, the sustain stepper moves by 62.5 and ends
// at 125 * 16 * 4 = 8000. updateNoteUI later changes only its value, so these limits stay as
// built.
void ChartingState::addNoteUI() {
    tab_group_note = std::make_shared<flx::UIGroup>("Note");

    writingNotesText = std::make_shared<flx::UIText>(20, 100, 0, "");
    writingNotesText->setFormat("Arial", 20, 0xFFFFFFFF, flx::TextAlign::LEFT, flx::TextBorderStyle::OUTLINE,
                                0xFF000000);

    // Step and range follow the tempo and the section in force while the tab is built.
    stepperSusLength = stepper(10, 10, Conductor::stepCrochet / 2, 0, 0,
                               Conductor::stepCrochet * Song::intOf(currentSection(), "lengthInSteps") * 4, 0,
                               "note_susLength");
    auto apply = button(100, 10, "Apply");

    tab_group_note->add(writingNotesText);
    tab_group_note->add(stepperSusLength);
    tab_group_note->add(apply);
    UI_box->addGroup(tab_group_note);
}

// The two halves trade places: lane n goes to (n + 4) mod 8; times and sustains become whole numbers.
// Each entry becomes a new list, so a selected note keeps the old one and no longer reaches the chart.
void ChartingState::swapSection() {
    nlohmann::json& notes = currentSectionNotes();
    for (std::size_t i = 0; i < notes.size(); ++i) {
        nlohmann::json& entry = notes[i];
        if (!entry.is_array()) continue;
        // Has to come before the assignment below, because detaching copies the entry that is
        // still in place.
        curSelectedNote.notifyReplaced(*_song, curSection, i);
        // Widened first: a chart's lane can be the largest int.
        const long long lane = flx::truncInt(Song::numberAt(entry, 1));
        // Lane 1 becomes 5, and lane 6 becomes (6 + 4) % 8 = 2, so swapping twice restores lanes 0
        // to 7. Only three values are written back; anything an entry held beyond them is lost.
        entry = nlohmann::json::array({flx::truncInt(Song::numberAt(entry, 0)), static_cast<int>((lane + 4) % 8),
                                       flx::truncInt(Song::numberAt(entry, 2))});
    }
    updateGrid();
}

void ChartingState::updateSectionUI() {
    // Before the Section tab is built there are no widgets to refresh, and only the heads are
    // updated.
    if (stepperLength) {
        const nlohmann::json& section = currentSection();
        stepperLength->setValue(Song::numberOf(section, "lengthInSteps"));
        check_mustHitSection->setChecked(Song::boolOf(section, "mustHitSection"));
        check_altAnim->setChecked(Song::boolOf(section, "altAnim"));
        check_changeBPM->setChecked(Song::boolOf(section, "changeBPM"));
        stepperSectionBPM->setValue(Song::numberOf(section, "bpm"));
    }
    // Comes after the boxes are set, since mustHitChecked reads the box, not the chart, once there
    // is one.
    updateHeads();
}

void ChartingState::updateNoteUI() {
    // With no selected note the stepper keeps the value it last showed.
    if (const nlohmann::json* note = selectedNote(); note && stepperSusLength) {
        stepperSusLength->setValue(Song::numberAt(*note, 2));
    }
}

void ChartingState::getEvent(const std::string& name, flx::Basic* sender, const std::any& data,
                             const std::vector<std::any>& params) {
    // dynamic_cast yields null for a null sender or a widget of another class, so such an event
    // goes no further than the base class.
    MusicBeatState::getEvent(name, sender, data, params);
    if (name == flx::UIEvent::CLICK_CHECK_BOX) {
        if (auto* box = dynamic_cast<flx::CheckBox*>(sender)) onCheckBox(*box);
    } else if (name == flx::UIEvent::CHANGE_NUMERIC_STEPPER) {
        if (auto* changed = dynamic_cast<flx::NumericStepper*>(sender)) onStepper(*changed);
    }
}

// The section's flags follow their boxes, told apart by label; other boxes act through their callbacks.
void ChartingState::onCheckBox(flx::CheckBox& box) {
    const std::string& label = box.getLabel().text();
    // Runs before the label is compared, so a click on any check box, even one of the Song tab,
    // turns a section that is not a record into an empty one.
    nlohmann::json& section = asRecord(currentSection());
    if (label == "Must hit section") {
        section["mustHitSection"] = box.checked();
        updateHeads();
    } else if (label == "Change BPM") {
        section["changeBPM"] = box.checked();
    } else if (label == "Alt Animation") {
        section["altAnim"] = box.checked();
    }
}

void ChartingState::onStepper(flx::NumericStepper& changed) {
    const std::string& name = changed.name;
    if (name == "section_length") {
        // Lengths below one beat of four steps are raised, and the stepper shows the corrected
        // number: 0 and 3 both become 4.
        if (changed.value() <= 4) changed.setValue(4);
        asRecord(currentSection())["lengthInSteps"] = flx::truncInt(changed.value());
        updateGrid();
    } else if (name == "song_speed") {
        if (changed.value() <= 0) changed.setValue(0);
        (*_song)["speed"] = changed.value();
    } else if (name == "song_bpm") {
        if (changed.value() <= 0) changed.setValue(1);
        // Fractions are cut off: 150.5 reaches both tempBpm and the Conductor as 150. The chart's
        // own "bpm" is not written in this branch.
        tempBpm = flx::truncInt(changed.value());
        Conductor::mapBPMChanges(*_song);
        Conductor::changeBPM(flx::truncInt(changed.value()));
    } else if (name == "note_susLength") {
        nlohmann::json* note = selectedNote();
        // Without a selected note there is nothing to store, and the grid is not redrawn.
        if (!note) return;
        if (changed.value() <= 0) changed.setValue(0);
        // The sustain is the third value, so a shorter entry is padded first: [500, 2] becomes
        // [500, 2, 0] and then, for a sustain of 250, [500, 2, 250].
        if (note->is_array()) {
            while (note->size() < 3) note->push_back(0);
            (*note)[2] = changed.value();
        }
        updateGrid();
    } else if (name == "section_bpm") {
        // A section tempo below 1 would stop the song clock in play.
        if (changed.value() < 1) changed.setValue(1);
        // The value is at least 1 by now, so cutting the fraction cannot give 0: 1.9 is stored as
        // 1. It is stored whether or not the section's "changeBPM" is set.
        asRecord(currentSection())["bpm"] = flx::truncInt(changed.value());
        updateGrid();
    }
}

// -1 stands for a panel that has not been built yet.
int ChartingState::selectedTab() const { return UI_box ? UI_box->selectedTab() : -1; }

void ChartingState::selectTab(int index) {
    if (UI_box) UI_box->setSelectedTab(index);
}

std::string ChartingState::titleText() const {
    // The text in the box wins over the chart's title, so the two can differ while the author is
    // typing.
    return typingShit ? typingShit->text() : Song::stringOf(*_song, "song");
}

bool ChartingState::mustHitChecked() const {
    // Falls back to the chart so that callers get an answer before the Section tab exists.
    return check_mustHitSection ? check_mustHitSection->checked() : Song::boolOf(currentSection(), "mustHitSection");
}

void ChartingState::showWritingNotes(bool on) {
    if (writingNotesText) writingNotesText->setText(on ? "WRITING NOTES" : "");
}
