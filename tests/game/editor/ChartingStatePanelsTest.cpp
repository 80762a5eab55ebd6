/*
 * Clicks and types in the chart editor's side panel and checks that each widget reaches the
 * chart's JSON, the Conductor or the music, and that the panel follows the chart in return. A test
 * opens a chart, brings up a tab with openTab, finds a widget by its label or name and clicks it
 * at its place on screen. Section widgets act on the section being shown, so changeSection decides
 * what they edit. The panel also competes with the grid for input: a focused field keeps the keys
 * to itself, and an open list uses up the click that closes it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/audio/Sound.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/DropDownMenu.h"
#include "engine/ui/InputText.h"
#include "engine/ui/NumericStepper.h"
#include "engine/ui/TabMenu.h"
#include "engine/ui/UIText.h"
#include "game/editor/EditorFixture.h"
#include "gameplay/Conductor.h"
#include "support/TempFolder.h"

namespace {

using flx::KeyCode;

// Adds ways to find and click the panel's widgets. The lookups run afresh on each call, since
// every openOn brings a new editor with new widgets and an old reference must not be used after
// it.
class PanelsTest : public EditorFixture {
protected:
    // Gives null when the running state is not the editor, which is how a test notices that ENTER
    // has started a play-test.
    ChartingState* e() { return h->stateAs<ChartingState>(); }

    // The first widget of a kind on any tab that passes the test.
    template <class T, class Test>
    T* find(Test test) {
        // Looks through the tabs whether or not they are open, so a widget's value can be read
        // without showing its tab. Only direct children of a tab are examined; members of the
        // panel that are not widget groups are passed over.
        for (const auto& member : e()->UI_box->members()) {
            auto* tab = dynamic_cast<flx::UIGroup*>(member.get());
            if (!tab) continue;
            for (const auto& widget : tab->members()) {
                auto* found = dynamic_cast<T*>(widget.get());
                if (found && test(*found)) return found;
            }
        }
        return nullptr;
    }
    flx::Button& button(const std::string& label) {
        auto* b = find<flx::Button>([&](flx::Button& b) { return b.label().text() == label; });
        EXPECT_TRUE(b) << label;
        return *b;
    }
    flx::CheckBox& checkBox(const std::string& label) {
        auto* c = find<flx::CheckBox>([&](flx::CheckBox& c) { return c.getLabel().text() == label; });
        EXPECT_TRUE(c) << label;
        return *c;
    }
    flx::NumericStepper& stepper(const std::string& name) {
        auto* s = find<flx::NumericStepper>([&](flx::NumericStepper& s) { return s.name == name; });
        EXPECT_TRUE(s) << name;
        return *s;
    }

    void openTab(const std::string& name) {
        const auto& tabs = e()->UI_box->tabs();
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            // A tab header is 100 pixels wide and is clicked in its middle, 10 pixels down. With
            // the panel at 640, "Song" at index 2 is clicked at 640 + 200 + 50 = 890. A name that
            // matches no tab clicks nothing.
            if (tabs[i].name == name) clickAt(e()->UI_box->x + 100.0 * i + 50, e()->UI_box->y + 10);
        }
    }
    // The panel does not scroll: a widget's place is its place on screen.
    void clickAt(double x, double y) {
        h->click(x, y);
        h->advance();
    }
    // A negative offset stands for the middle of the part in that direction, so an offset of 0 can
    // still mean its very edge.
    void clickOn(const flx::Object& part, double dx = -1, double dy = -1) {
        clickAt(part.x + (dx < 0 ? part.width / 2 : dx), part.y + (dy < 0 ? part.height / 2 : dy));
    }
    nlohmann::json& currentSection() { return e()->currentSection(); }
};

TEST_F(PanelsTest, TabsGoNoteSectionSongAndNoneIsPickedAtFirst) {
    openOn({section(16)});
    EXPECT_EQ(e()->selectedTab(), -1);
    EXPECT_EQ(e()->UI_box->x, 640);
    openTab("Song");
    EXPECT_EQ(e()->selectedTab(), 2);
    openTab("Note");
    EXPECT_EQ(e()->selectedTab(), 0);
    // This depends on the Note tab having just been opened: on another tab ALT leaves writing mode
    // as it is.
    h->tap(KeyCode::ALT);  // writing mode is toggled from the Note tab, and its label shows it
    h->advance();
    EXPECT_TRUE(e()->writingNotes);
    EXPECT_EQ(e()->writingNotesText->text(), "WRITING NOTES");
}

TEST_F(PanelsTest, SectionLengthStepsByFourAndNeverBelowFour) {
    openOn({section(8)});
    openTab("Section");
    flx::NumericStepper& length = stepper("section_length");
    EXPECT_EQ(length.value(), 8);
    clickOn(length.minusButton());
    EXPECT_EQ(currentSection()["lengthInSteps"], 4);
    // The minimum must be put back into the stepper as well as the chart. Were the stepper left at
    // 0, the two plus clicks below would end at 8; from 4 they go to 8 and then 12.
    clickOn(length.minusButton());  // 0 in the stepper, raised back to 4
    EXPECT_EQ(length.value(), 4);
    EXPECT_EQ(currentSection()["lengthInSteps"], 4);
    clickOn(length.plusButton());
    clickOn(length.plusButton());
    EXPECT_EQ(currentSection()["lengthInSteps"], 12);
    EXPECT_EQ(e()->gridBG->height, 12 * 40);
}

TEST_F(PanelsTest, TheSectionTempoIsStoredAsAWholeNumberOfAtLeastOne) {
    openOn({section(16)});
    openTab("Section");
    flx::NumericStepper& tempo = stepper("section_bpm");
    EXPECT_EQ(tempo.value(), 150);
    clickOn(tempo.plusButton());
    EXPECT_EQ(currentSection()["bpm"], 151);
    // Sets the stepper next to its limit without 149 clicks. The minus click then gives 0, which
    // must be raised to 1 in both the chart and the stepper.
    tempo.setValue(1);
    clickOn(tempo.minusButton());
    EXPECT_EQ(currentSection()["bpm"], 1);
    EXPECT_EQ(tempo.value(), 1);
}

TEST_F(PanelsTest, TheSectionBoxesSetTheSectionsFlags) {
    openOn({section(16)});
    openTab("Section");
    // Aims a few pixels inside the top left corner, where the box is, instead of the middle of the
    // widget.
    const auto clickBox = [&](const std::string& label) { clickOn(checkBox(label), 5, 6); };

    clickBox("Must hit section");
    EXPECT_EQ(currentSection()["mustHitSection"], false);
    EXPECT_EQ(e()->leftIcon->animation.name(), "dad");  // the faces swap
    EXPECT_EQ(e()->rightIcon->animation.name(), "bf");

    const int tempo = Conductor::bpm;
    // Planted directly in the chart and different from the tempo in use, so a tempo applied too
    // early by the click would show in Conductor::bpm.
    currentSection()["bpm"] = 100;
    clickBox("Change BPM");
    EXPECT_EQ(currentSection()["changeBPM"], true);
    EXPECT_EQ(Conductor::bpm, tempo) << "the new tempo waits for the next grid rebuild";

    clickBox("Alt Animation");
    EXPECT_EQ(currentSection()["altAnim"], true);
}

TEST_F(PanelsTest, SectionButtonsSwapClearAndCopyNotes) {
    // Swapping moves a lane by four, wrapping at eight: 1 becomes 5 and 6 becomes 2. Adding 4 to
    // 2147483647 would overflow a 32-bit int, so the lane must be reduced first or computed in a
    // wider type: 2147483647 % 8 is 7, and (7 + 4) % 8 is 3. Fractions are dropped too, 400.5
    // becoming 400 and 150.5 becoming 150.
    openOn({section(16, {{100, 0, 0}}), section(16, {{400.5, 1, 150.5}, {500, 6, 0}, {600, 2147483647, 0}})});
    e()->changeSection(1);
    openTab("Section");
    clickOn(button("Swap section"));
    EXPECT_EQ(notesOf(1), (nlohmann::json{{400, 5, 150}, {500, 2, 0}, {600, 3, 0}})) << "the largest lane does not wrap";
    clickOn(button("Clear"));
    EXPECT_EQ(notesOf(1), nlohmann::json::array());
    clickOn(button("Copy last section"));  // from one section back, moved by a section's length
    EXPECT_EQ(notesOf(1), (nlohmann::json{{1700, 0, 0}}));
}

TEST_F(PanelsTest, SwappingASectionLeavesItsSelectedNoteOutsideTheChartButNotAnotherSectionsNote) {
    openOn({section(16, {{200, 2, 0}, {300, 5, 0}}), section(16, {{1800, 1, 0}})});
    clickCell(2, 2, {KeyCode::CONTROL});
    ASSERT_TRUE(e()->selectedNote());
    openTab("Section");
    clickOn(button("Swap section"));
    ASSERT_EQ(notesOf(0), (nlohmann::json{{200, 6, 0}, {300, 1, 0}}));
    // E now lengthens the old entry, which the selection still holds but the chart no longer
    // contains. Were the selection kept by place, {200, 6, 0} would get the 100 ms.
    chord({KeyCode::E});
    EXPECT_EQ(notesOf(0), (nlohmann::json{{200, 6, 0}, {300, 1, 0}})) << "the swapped entries are new lists";

    // A note selected in another section is still the chart's own.
    clickCell(6, 2, {KeyCode::CONTROL});
    e()->changeSection(1);
    // Swapping section 1 must detach only a selection that lies in section 1. The one in section 0
    // stays tied to the chart, so E reaches it there.
    clickOn(button("Swap section"));
    e()->changeSection(0);
    chord({KeyCode::E});
    EXPECT_EQ(notesOf(0)[0], (nlohmann::json{200, 6, 100}));
    EXPECT_EQ(notesOf(1), (nlohmann::json{{1800, 5, 0}}));
}

TEST_F(PanelsTest, TheSectionPanelFollowsTheSectionShown) {
    nlohmann::json second = section(32);
    // The flags, length and tempo all differ from those of section 0, so a panel that was not
    // refreshed would still show the old values.
    second["mustHitSection"] = false;
    second["changeBPM"] = true;
    second["bpm"] = 90;
    openOn({section(16), second});
    e()->changeSection(1);
    EXPECT_EQ(stepper("section_length").value(), 32);
    EXPECT_EQ(stepper("section_bpm").value(), 90);
    EXPECT_FALSE(checkBox("Must hit section").checked());
    EXPECT_TRUE(checkBox("Change BPM").checked());
}

TEST_F(PanelsTest, ATypedTitleBecomesTheSongAndTheFieldHoldsBackTheEditorsKeys) {
    openOn({section(16), section(16)}, "Test");
    openTab("Song");
    flx::InputText& title = *e()->typingShit;
    clickOn(title);
    ASSERT_TRUE(title.hasFocus());
    h->tap(KeyCode::END);
    // The title "Test" has four letters. END comes first so that the deletions start behind the
    // last one.
    for (int i = 0; i < 4; ++i) h->tap(KeyCode::BACKSPACE);
    // D moves to the next section, but not while the author types a title.
    h->press(KeyCode::D);
    h->typeText("Dadbattle");
    h->advance();
    h->release(KeyCode::D);
    h->advance();
    EXPECT_EQ(e()->song()["song"], "Dadbattle");
    EXPECT_EQ(e()->curSection, 0);

    clickAt(1000, 600);  // away from the field: the keys act again
    EXPECT_FALSE(title.hasFocus());
    h->tap(KeyCode::D);
    h->advance();
    EXPECT_EQ(e()->curSection, 1);
}

// While a field has the focus every key is the field's: none of the editor's keys acts, and
// ENTER in a number field confirms the number instead of starting the play-test.
TEST_F(PanelsTest, AFocusedFieldTakesEveryKeyAndEnterConfirmsANumber) {
    struct Field {
        const char* tab;
        // A function instead of a reference, because each pass opens a new editor and the field
        // must be looked up in that one.
        std::function<flx::InputText&()> field;
    };
    const Field fields[] = {{"Song", [&]() -> flx::InputText& { return *e()->typingShit; }},
                            {"Section", [&]() -> flx::InputText& { return stepper("section_length").field(); }},
                            {"Song", [&]() -> flx::InputText& { return stepper("song_speed").field(); }}};
    for (const Field& f : fields) {
        openOn({section(16, {{0, 1, 0}}), section(16)}, "Tutorial");
        clickCell(2, 2, {KeyCode::CONTROL});  // a selected note, and something to undo
        clickCell(3, 3);
        openTab(f.tab);
        // Remembered because TAB is among the keys sent below and would otherwise move to the next
        // tab.
        const int tab = e()->selectedTab();
        const nlohmann::json notes = notesOf(0);
        clickOn(f.field());
        ASSERT_TRUE(f.field().hasFocus()) << f.tab;

        for (const int key : {KeyCode::SPACE, KeyCode::R, KeyCode::W, KeyCode::S, KeyCode::A, KeyCode::D, KeyCode::LEFT,
                              KeyCode::RIGHT, KeyCode::E, KeyCode::Q, KeyCode::TAB, KeyCode::ALT, KeyCode::ENTER}) {
            chord({key});
        }
        chord({KeyCode::CONTROL, KeyCode::Z});
        h->typeText("abc");
        h->advance();
        EXPECT_FALSE(flx::G::sound.music->playing()) << f.tab;
        EXPECT_EQ(e()->curSection, 0) << f.tab;
        EXPECT_EQ(notesOf(0), notes) << f.tab << ": no note written, changed or undone";
        EXPECT_EQ(e()->selectedTab(), tab) << f.tab;
        EXPECT_FALSE(e()->writingNotes) << f.tab;
        // A change of state takes effect in a later frame, so a few more are run before checking
        // that the editor is still there.
        h->advance(2);
        ASSERT_TRUE(h->stateAs<ChartingState>()) << f.tab << ": ENTER started no play-test";
    }

    openTab("Section");
    flx::NumericStepper& length = stepper("section_length");
    clickOn(length.field());
    h->tap(KeyCode::END);
    // Four deletions are more than the two digits of 16 need; the extra ones find an empty field
    // and do nothing.
    for (int i = 0; i < 4; ++i) h->tap(KeyCode::BACKSPACE);
    h->typeText("32");
    h->advance();
    h->tap(KeyCode::ENTER);
    h->advance(2);
    ASSERT_TRUE(h->stateAs<ChartingState>()) << "ENTER in a number field starts no play-test";
    EXPECT_EQ(length.value(), 32);
    EXPECT_EQ(currentSection()["lengthInSteps"], 32);
}

TEST_F(PanelsTest, SongSettingsReachTheChart) {
    openOn({section(16)});
    openTab("Song");
    flx::CheckBox& voices = checkBox("Has voice track");
    EXPECT_FALSE(voices.checked());  // the chart has no "needsVoices"
    clickOn(voices, 5, 6);
    EXPECT_EQ(e()->song()["needsVoices"], true);
    EXPECT_TRUE(h->traced("source/ChartingState:193: CHECKED!"));

    flx::NumericStepper& speed = stepper("song_speed");
    EXPECT_EQ(speed.value(), 1);
    clickOn(speed.plusButton());
    // The comparison with 1.1 is exact, so the stepper must not let rounding errors from adding
    // tenths reach the chart.
    EXPECT_EQ(e()->song()["speed"], 1.1);

    flx::NumericStepper& tempo = stepper("song_bpm");
    clickOn(tempo.field(), 38, 5);
    h->tap(KeyCode::END);
    for (int i = 0; i < 5; ++i) h->tap(KeyCode::BACKSPACE);
    h->typeText("120");
    h->advance();
    clickAt(1000, 600);  // leaving the field takes the number (ENTER would start a play-test)
    h->advance();
    ASSERT_TRUE(e());
    // The typed tempo has to arrive in three places: the editor's own copy, the Conductor that
    // times the grid, and the chart that is saved.
    EXPECT_EQ(e()->tempBpm, 120);
    EXPECT_EQ(Conductor::bpm, 120);
    EXPECT_EQ(e()->song()["bpm"], 120);
}

TEST_F(PanelsTest, MutingTheInstrumentalSilencesItInTheEditorOnly) {
    openOn({section(16)}, "Tutorial");
    openTab("Song");
    ASSERT_TRUE(flx::G::sound.music);
    flx::CheckBox& mute = checkBox("Mute Instrumental (in editor)");
    clickOn(mute, 5, 6);
    EXPECT_EQ(flx::G::sound.music->volume(), 0);
    clickOn(mute, 5, 6);
    EXPECT_EQ(flx::G::sound.music->volume(), 1);
}

TEST_F(PanelsTest, ASectionThatIsNoRecordTakesTheFlagsAsANewOne) {
    // The second section is the bare number 5. Setting a key on a JSON number throws in
    // nlohmann::json, so the editor has to put an object in its place before it stores a flag.
    openOn({section(16), 5});
    e()->changeSection(1);
    openTab("Section");
    clickOn(checkBox("Change BPM"), 5, 6);
    EXPECT_EQ(e()->song()["notes"][1]["changeBPM"], true);
    // The replaced section has no length, which counts as 0, so one step of four gives 4.
    clickOn(stepper("section_length").plusButton());
    EXPECT_EQ(e()->song()["notes"][1]["lengthInSteps"], 4);
}

TEST_F(PanelsTest, ChoosingAPlayerChangesTheChartButNotTheFaces) {
    openOn({section(16)});
    openTab("Song");
    // Both player lists are of the same type, so position tells them apart: the second player's is
    // the one further right in the panel, which starts at 640.
    auto* player2 = find<flx::DropDownMenu>([](flx::DropDownMenu& d) { return d.x > 700; });
    ASSERT_TRUE(player2);
    const auto& items = player2->items();
    const auto pico = std::find_if(items.begin(), items.end(), [](const flx::StrIdLabel& i) { return i.label == "pico"; });
    ASSERT_NE(pico, items.end());
    clickOn(*player2, 30, 10);
    ASSERT_TRUE(player2->isOpen());
    // An item's id is its index in the list as text. Subtracting the first item shown gives the
    // visible row, which matters once the list has scrolled.
    const int row = std::stoi(pico->id) - player2->firstShown();
    // Rows are 20 pixels high and are clicked in the middle, below a border of one pixel: row 2 is
    // 1 + 40 + 10 = 51 pixels under the top of the list.
    clickAt(player2->x + 30, player2->y + player2->listTop() + 1 + row * 20 + 10);
    EXPECT_EQ(e()->song()["player2"], "pico");
    EXPECT_EQ(e()->rightIcon->animation.name(), "dad");
}

TEST_F(PanelsTest, ResetEmptiesEverySectionAndGoesBackToTheStart) {
    openOn({section(16, {{0, 1, 0}}), section(16, {{1600, 2, 0}})});
    // Moves away from section 0 first, so that the return to it can be seen.
    e()->changeSection(1);
    openTab("Song");
    clickOn(button("Reset"));
    EXPECT_EQ(notesOf(0), nlohmann::json::array());
    EXPECT_EQ(notesOf(1), nlohmann::json::array());
    EXPECT_EQ(e()->curSection, 0);
    EXPECT_EQ(e()->song()["notes"].size(), 3u);  // sections stay
}

TEST_F(PanelsTest, TheSustainStepperChangesOnlyASelectedNote) {
    openOn({section(16, {{200, 2, 0}})});
    openTab("Note");
    flx::NumericStepper& sustain = stepper("note_susLength");
    EXPECT_EQ(sustain.step(), 50);  // half a step at 150 beats a minute
    // 6400 ms, the length of four sections of 16 steps.
    EXPECT_EQ(sustain.max(), 100 * 16 * 4);
    clickOn(sustain.plusButton());
    EXPECT_EQ(notesOf(0), (nlohmann::json{{200, 2, 0}}));

    clickCell(2, 2, {KeyCode::CONTROL});
    ASSERT_TRUE(e()->selectedNote());
    // Two clicks from the note's own hold of 0 give 2 * 50 = 100. The earlier click, made with
    // nothing selected, must not carry over, or the result would be 150.
    clickOn(sustain.plusButton());
    clickOn(sustain.plusButton());
    EXPECT_EQ(notesOf(0), (nlohmann::json{{200, 2, 100}}));
    EXPECT_EQ(e()->curRenderedSustains->countLiving(), 1);
    clickOn(button("Apply"));  // does nothing
    EXPECT_EQ(notesOf(0), (nlohmann::json{{200, 2, 100}}));
}

TEST_F(PanelsTest, AClickThatClosesADropDownListOnlyClosesIt) {
    openOn({section(16)});
    openTab("Song");
    // The test accepts any drop-down, so this takes the first one found.
    auto* player1 = find<flx::DropDownMenu>([](flx::DropDownMenu&) { return true; });
    ASSERT_TRUE(player1);
    clickOn(*player1, 10, 10);
    ASSERT_TRUE(player1->isOpen());
    clickCell(1, 3);
    EXPECT_FALSE(player1->isOpen());
    EXPECT_EQ(notesOf(0), nlohmann::json::array()) << "the grid under the pointer took no click";
    clickCell(1, 3);
    EXPECT_EQ(notesOf(0).size(), 1u) << "the next click is the grid's";
}

TEST_F(PanelsTest, WithoutACharacterListTheEditorOffersTheBuiltInCharacters) {
    // The game's libraries over a run folder that holds none of their files.
    const std::filesystem::path manifests = std::filesystem::absolute("manifest");
    // The path above is made absolute beforehand, because relative paths resolve inside the run
    // folder from here on. The copy below would otherwise look for its source in the empty folder.
    flx::test::TempFolder run(true);
    std::filesystem::copy(manifests, "manifest");
    // Points the assets at the run folder, and must come before openOn because the editor reads
    // the character list while it is being created.
    flx::Assets::init("./");
    openOn({section(16)});
    ASSERT_TRUE(e());
    EXPECT_TRUE(h->traced("character list not read"));
    auto* player1 = find<flx::DropDownMenu>([](flx::DropDownMenu&) { return true; });
    ASSERT_TRUE(player1);
    ASSERT_EQ(player1->items().size(), 6u);
    EXPECT_EQ(player1->items()[0].label, "altzev");
    EXPECT_EQ(player1->items()[5].label, "pico");
}

} // namespace
