/*
 * Runs the options screen one frame at a time with simulated keys and compares what it shows with
 * what it stores. The fixture builds a harness around the screen after the base set-up. The tests
 * go from the category list into an entry, press or hold keys, then look at the rows, the bottom
 * line and the shared save record. Entries are addressed by category and row number, so the
 * expected tables depend on the order in which the screen lists them. One test binds the record to
 * a temporary folder to count the writes to disk; the others work on the unbound record of the
 * base fixture.
 */
#include <gtest/gtest.h>

#include <atomic>

#include <filesystem>
#include <string>
#include <vector>

#include "menus/CreditsState.h"
#include "menus/GameplayCustomizeState.h"
#include "menus/LoadReplayState.h"
#include "menus/MainMenuState.h"
#include "menus/Options.h"
#include "menus/OptionsMenu.h"
#include "shell/Main.h"
#include "engine/core/Numbers.h"
#include "engine/system/AtomicFile.h"
#include "engine/system/Json.h"
#include "engine/system/Save.h"
#include "game/menus/MenuFixture.h"
#include "support/TempFolder.h"

namespace {

using flx::KeyCode;
using nlohmann::json;

// The helpers read the screen through menu(), which yields null once another screen is running.
// rows() and bottomLine() use that pointer unchecked, so call them while the options screen is
// still current.
class OptionsMenuTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // A skip in the base set-up returns from that function alone. Without this check the
        // harness would be built although the assets are absent.
        if (IsSkipped()) return;
        harness = std::make_unique<flx::test::Harness>(screen<OptionsMenu>());
    }
    void TearDown() override {
        // The screen has to be gone before the base resets the player settings and empties the
        // save record. After a skipped set-up the pointer is null and the reset does nothing.
        harness.reset();
        MenuFixture::TearDown();
    }

    // A fresh screen (one game at a time: the old harness goes first).
    void restart() {
        // Assigning alone would construct the new harness before destroying the old one, so two
        // games would exist for a moment.
        harness.reset();
        harness = std::make_unique<flx::test::Harness>(screen<OptionsMenu>());
    }
    OptionsMenu* menu() const { return harness->stateAs<OptionsMenu>(); }
    // Keeps one text per slot, so a position in the result is the row number. An empty slot
    // becomes a marker that fails the comparison instead of being dereferenced.
    std::vector<std::string> rows() const {
        std::vector<std::string> texts;
        for (const auto& row : menu()->grpControls->members) texts.push_back(row ? row->text : "<hole>");
        return texts;
    }
    std::string bottomLine() const { return menu()->versionShit->text(); }
    void tap(int key) {
        harness->tap(key);
        // The harness tap already runs the frame that sees the key; this further advance lets what
        // the key started take effect before a check.
        harness->advance();
    }
    // From the top level: into the category, down to the entry.
    void highlight(int category, int entry) {
        // Counts on the category list being open with its first row selected, and on entering a
        // category putting the selection back to row 0. highlight(1, 4) is one Down to
        // "Appearence", Enter, then four Downs to the accuracy row.
        for (int i = 0; i < category; ++i) tap(KeyCode::DOWN);
        tap(KeyCode::ENTER);
        for (int i = 0; i < entry; ++i) tap(KeyCode::DOWN);
    }
    void hold(int key, int frames) {
        harness->press(key);
        harness->advance(frames);
        // The release is followed by an advance, so that a later press of the same key counts as a
        // new one.
        harness->release(key);
        harness->advance();
    }
    double saved(const char* key) const { return flx::Json::getNumber(flx::G::save.data(), key); }

    std::unique_ptr<flx::test::Harness> harness;
};

TEST_F(OptionsMenuTest, CategoriesThenEntriesWithWrapAndBack) {
    EXPECT_EQ(rows(), (std::vector<std::string>{"Gameplay", "Appearence", "Misc"}));
    // The record starts with nothing but the frame cap, so the offset shown is null rather than 0.
    EXPECT_EQ(bottomLine(), "Offset (Left, Right): null - Description - none");
    for (const auto& row : menu()->grpControls->members) EXPECT_EQ(row->alpha(), 1) << "no row is dimmed yet";

    tap(KeyCode::UP);
    EXPECT_EQ(menu()->curSelected, 2) << "up on the first row highlights the last";
    EXPECT_EQ(menu()->currentDescription, "Please select a catagory");
    EXPECT_EQ(countSound("scrollMenu"), 1);
    EXPECT_EQ(menu()->grpControls->members[2]->alpha(), 1);
    EXPECT_DOUBLE_EQ(menu()->grpControls->members[0]->alpha(), 0.6);
    tap(KeyCode::DOWN);
    EXPECT_EQ(menu()->curSelected, 0) << "down on the last wraps to the first";
    pressTogether(*harness, {KeyCode::UP, KeyCode::DOWN});
    EXPECT_EQ(menu()->curSelected, 0) << "up and down together cancel out";

    // Enters from row 1, so the 0 expected for the selection below comes from entering and not
    // from where it stood before.
    tap(KeyCode::DOWN);
    tap(KeyCode::ENTER);
    EXPECT_TRUE(menu()->isCat);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Rivedovudar Zev off", "Song Position off", "Upscroll",
                                                "FPS Rainbow off", "Accuracy off", "NPS Display off"}));
    EXPECT_EQ(menu()->curSelected, 0);
    EXPECT_EQ(menu()->currentDescription, "Please select a catagory") << "entering changes no description";
    tap(KeyCode::DOWN);
    EXPECT_EQ(menu()->currentDescription, "Show the songs current position (as a bar)");

    // Inside a category Escape goes up one level and keeps both the last description and the
    // category. The Escape pressed later, on the category list, leaves the screen.
    tap(KeyCode::ESCAPE);
    EXPECT_FALSE(menu()->isCat);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Gameplay", "Appearence", "Misc"}));
    EXPECT_EQ(menu()->curSelected, 0);
    EXPECT_EQ(menu()->currentDescription, "Show the songs current position (as a bar)");
    EXPECT_EQ(menu()->currentSelectedCat->getName(), "Appearence") << "kept after going back";

    tap(KeyCode::ESCAPE);
    harness->advance();
    EXPECT_TRUE(harness->stateAs<MainMenuState>());
}

TEST_F(OptionsMenuTest, EveryToggleFlipsItsKeyAndRebuildsItsRowInPlace) {
    // One row of the table per toggle. The text in off is expected both for a missing key and for
    // a stored false; tracesSwitch tells whether the press writes the two trace lines checked
    // below.
    struct Entry {
        int category, index;
        const char* key;
        const char* off;
        const char* on;
        bool tracesSwitch;
        const char* description;
    };
    const Entry entries[] = {
        {0, 0, "dfjk", "WASD", "DFJK", false, ""},
        {0, 1, "practicemode", "Practice Mode off", "Practice Mode on", true,
         "Disables scores and dying. Completing a week on this mode will forfeit the week."},
        {0, 2, "instantDeathMode", "Instant Death Mode off", "Instant Death Mode on", true,
         "Forces death when you miss one note."},
        {0, 3, "ghostmode", "Ghost Notes off", "Ghost Notes on", true, "Notes turn invisible halfway up the screen."},
        {0, 4, "randommode", "Random Mode off", "Random Mode on", true, "Notes on the chart are randomly placed."},
        {0, 5, "autoplay", "Autplay Mode off", "Autplay Mode on", true,
         "Have the song play themselves. Completing a week or song will foreit the score acquired."},
        {1, 0, "altzev", "Rivedovudar Zev off", "Rivedovudar Zev on", true, "Changes Zev to their Rivedovudar skin."},
        {1, 1, "songPosition", "Song Position off", "Song Position on", false,
         "Show the songs current position (as a bar)"},
        {1, 2, "downscroll", "Upscroll", "Downscroll", false, "Change the layout of the strumline."},
        {1, 3, "fpsRain", "FPS Rainbow off", "FPS Rainbow on", false,
         "Make the FPS Counter Rainbow (Only works with the FPS Counter toggeled on)"},
        {1, 4, "accuracyDisplay", "Accuracy off", "Accuracy on", false, "Display accuracy information."},
        {1, 5, "npsDisplay", "NPS Display off", "NPS Display on", false, "Shows your current Notes Per Second."},
        {2, 0, "etternaMode", "Etterna Mode off", "Etterna Mode on", false,
         "Harder Hit Windows and a different scoring system."},
        {2, 1, "fps", "FPS Counter off", "FPS Counter on", false, "Toggle the FPS Counter"},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.key);
        // Replaced before the restart, so the new screen opens on a record without the key and
        // nothing stored for the previous entry shows in its rows.
        flx::G::save.data() = {{"fpsCap", 120}};
        restart();
        highlight(e.category, e.index);
        const auto before = rows();
        EXPECT_EQ(before[static_cast<std::size_t>(e.index)], e.off) << "an absent key reads off";
        // Descriptions change on moving, not on entering. Entry {1, 2} has had Downs inside its
        // category and shows its own text; {1, 0} still shows the text from scrolling the
        // categories; {0, 0} is reached without a Down and keeps the initial "none".
        const char* shown = e.index > 0 ? e.description : e.category > 0 ? "Please select a catagory" : "none";
        EXPECT_EQ(menu()->currentDescription, shown);

        // Drops what start-up and navigation traced, so the two trace checks see this press alone.
        harness->clearTraces();
        tap(KeyCode::ENTER);
        EXPECT_EQ(flx::G::save.data()[e.key], true);
        // Copying the whole list and changing one slot also catches a press that moves or alters a
        // neighbouring row.
        auto after = before;
        after[static_cast<std::size_t>(e.index)] = e.on;
        EXPECT_EQ(rows(), after) << "the new text in the same place";
        EXPECT_EQ(menu()->currentDescription, e.description);
        EXPECT_EQ(harness->traced("source/Options:"), e.tracesSwitch);
        EXPECT_EQ(harness->traced("switch"), e.tracesSwitch);
        if (e.category == 0 && e.index == 0) {
            harness->advance();
            EXPECT_TRUE(bottomLine().ends_with(" - Description - ")) << "the layout entry has no description";
        }

        tap(KeyCode::ENTER);
        // The second press stores false and does not remove the key, yet the rows equal those
        // shown for the missing key.
        EXPECT_EQ(flx::G::save.data()[e.key], false);
        EXPECT_EQ(rows(), before);
    }
}

TEST_F(OptionsMenuTest, KeyLayoutEntryBindsTheLanesToTheLayoutItShows) {
    // The row starts as WASD. The first Enter turns it to DFJK, which binds Solo; the second turns
    // it back, which binds Duo(true). Both take effect on the running player's controls without
    // reopening the screen.
    highlight(0, 0);
    tap(KeyCode::ENTER);
    const auto& controls = PlayerSettings::player1->controls;
    EXPECT_EQ(controls->keyboardScheme, KeyboardScheme::Solo());
    tap(KeyCode::ENTER);
    EXPECT_EQ(controls->keyboardScheme, KeyboardScheme::Duo(true));
}

TEST_F(OptionsMenuTest, ScreenEntriesOpenTheirScreens) {
    // The credits row is rebuilt (its press says so), the layout row is left as it was.
    highlight(2, 2);
    // The pointer is kept, not the text, because a rebuilt row reads "View Credits" just as
    // before.
    const auto creditsRow = menu()->grpControls->members[2];
    // Uses the harness tap and not the helper, whose extra advance could carry out the switch and
    // leave menu() null for the checks below.
    harness->tap(KeyCode::ENTER);  // the switch is still pending after this frame
    EXPECT_TRUE(harness->traced("switch"));
    EXPECT_NE(menu()->grpControls->members[2], creditsRow);
    EXPECT_EQ(menu()->grpControls->members[2]->text, "View Credits");
    EXPECT_EQ(menu()->currentDescription, "View the game credits.");
    harness->advance(2);
    EXPECT_TRUE(harness->stateAs<CreditsState>());

    restart();
    highlight(0, 8);
    EXPECT_EQ(rows()[8], "Customize Gameplay");
    const auto layoutRow = menu()->grpControls->members[8];
    harness->tap(KeyCode::ENTER);
    EXPECT_EQ(menu()->grpControls->members[8], layoutRow);
    EXPECT_EQ(menu()->currentDescription, "Drag'n'Drop Gameplay Modules around to your preference");
    harness->advance(2);
    EXPECT_TRUE(harness->stateAs<GameplayCustomizeState>());

    // The replay entry is in no category; pressed, it opens the browser.
    ReplayOption replays;
    EXPECT_EQ(replays.getDisplay(), "Load replays");
    EXPECT_EQ(replays.getDescription(), "");
    // Pressed directly on the object, while the customize screen is the one running; the switch it
    // asks for goes to the current game all the same.
    EXPECT_FALSE(replays.press());
    harness->advance(2);
    EXPECT_TRUE(harness->stateAs<LoadReplayState>());
}

TEST_F(OptionsMenuTest, FrameRateCapStepsByTenWithinSixtyTo285) {
    // 280 plus 10 is cut to 285, and 65 minus 10 is lifted to 60. A cap of 290 is already above
    // the range, and raising leaves it there instead of pulling it down. With both directions
    // asked for, 120 becomes 110; with neither it stays.
    struct Case {
        double cap;
        bool raise, lower;
        double next;
    } cases[] = {
        {120, true, false, 130}, {280, true, false, 285}, {285, true, false, 285}, {290, true, false, 290},
        {70, false, true, 60},   {65, false, true, 60},   {60, false, true, 60},   {285, false, true, 275},
        {120, true, true, 110},  {120, false, false, 120},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OptionsMenu::steppedFPSCap(c.cap, c.raise, c.lower), c.next) << c.cap << c.raise << c.lower;

    highlight(0, 6);
    EXPECT_EQ(rows()[6], "FPS Cap");
    // A held arrow moves the cap on each frame. From 120, sixteen steps reach 280, the seventeenth
    // is cut to 285, and the remaining thirteen change nothing.
    hold(KeyCode::RIGHT, 30);
    EXPECT_EQ(Main::getFPSCap(), 285);
    EXPECT_EQ(saved("fpsCap"), 285) << "never a value start-up would throw away";
    EXPECT_EQ(bottomLine(), "Current FPS Cap: 285 - Description - Cap your FPS (Left for -10, Right for -10)");
    tap(KeyCode::ENTER);
    EXPECT_EQ(rows()[6], "FPS Cap") << "the row stays";
    // Three held frames are three steps: 275, 265, 255.
    hold(KeyCode::LEFT, 3);
    EXPECT_EQ(saved("fpsCap"), 255);
    hold(KeyCode::A, 3);
    EXPECT_EQ(saved("fpsCap"), 255) << "only the arrow keys edit numbers";
}

TEST_F(OptionsMenuTest, ScrollSpeedStepsOncePerPressWithinOneToTen) {
    flx::G::save.data()["scrollSpeed"] = 1;
    highlight(0, 7);
    EXPECT_EQ(rows()[7], "Scroll Speed");
    hold(KeyCode::LEFT, 10);
    EXPECT_EQ(saved("scrollSpeed"), 1) << "0.9 is clamped back in the same frame";
    // Ten held frames give 1.1 and not 2, unlike the frame cap, which moves for as long as the key
    // is down.
    hold(KeyCode::RIGHT, 10);
    EXPECT_DOUBLE_EQ(saved("scrollSpeed"), 1.1) << "holding the key steps once";
    EXPECT_TRUE(bottomLine().starts_with("Current Scroll Speed: 1.1 - Description - Change your scroll speed"));
    // Changed behind the open screen. A value remembered from the last step would now go to 1.2;
    // staying at 10 shows that the entry works from the record and clamps 10.1.
    flx::G::save.data()["scrollSpeed"] = 10;
    tap(KeyCode::RIGHT);
    EXPECT_EQ(flx::G::save.data()["scrollSpeed"], 10);
}

TEST_F(OptionsMenuTest, OffsetMovesEverywhereElseAndShowsTwoDecimals) {
    flx::G::save.data()["offset"] = 0;
    // No entry is open yet, so the arrows edit the offset from the category list. One second is
    // about 120 frames of 0.01, hence 1.2; the tolerance allows two frames more or less.
    harness->press(KeyCode::LEFT);
    harness->advanceSeconds(1);
    harness->release(KeyCode::LEFT);
    harness->advance();
    EXPECT_NEAR(saved("offset"), -1.2, 0.02);
    // The expected text is built from the stored value, because adding 0.01 repeatedly leaves a
    // rounding error that a fixed string would trip over.
    EXPECT_EQ(bottomLine(), "Offset (Left, Right): " + flx::toText(flx::truncateFloat(saved("offset"), 2)) +
                                " - Description - none");
    // This entry is a toggle with no number of its own. Ten frames to the right add 0.1, taking
    // -1.2 to -1.1.
    highlight(1, 0);
    hold(KeyCode::RIGHT, 10);
    EXPECT_NEAR(saved("offset"), -1.1, 0.02) << "any other entry edits the offset too";
}

TEST_F(OptionsMenuTest, RecordIsWrittenOnlyWhenItChanged) {
    flx::test::TempFolder home;
    // Set before the bind, so that the record's file is placed below the temporary folder.
    flx::test::ScopedEnv data("XDG_DATA_HOME", home.path().string());
    flx::Save::forgetAll();
    flx::Save::setCompany("Tuk");
    flx::Save::setFile("Zev Week");
    ASSERT_TRUE(flx::G::save.bind("zev-limited", "tuk"));
    // Counted on the save's writer thread; settled before each look.
    std::atomic<int> writes = 0;
    // The comma expression counts the write and then yields true, which lets the replacement go
    // ahead: the file read back below holds the new value. The counter is atomic because two
    // threads use it.
    flx::AtomicFile::setBeforeReplaceHook([&](const std::filesystem::path&) { return ++writes, true; });
    harness->advance(30);
    flx::Save::settle();
    EXPECT_EQ(writes, 1) << "the first frame writes the record, later identical frames do not";
    // Five key taps of navigation come before the toggle, so a total of 2 also shows that moving
    // around writes nothing.
    highlight(1, 4);
    tap(KeyCode::ENTER);
    flx::Save::settle();
    EXPECT_EQ(writes, 2);
    // Reads the file rather than the record in memory, to show that the change reached the disk.
    EXPECT_EQ(flx::Json::parseBounded(flx::test::TempFolder::read(flx::G::save.file())).value()["accuracyDisplay"],
              true);
    // The hook holds a reference to the local counter and must be gone before the test returns.
    // The record is then unbound, so that clearing it in TearDown does not touch the file.
    flx::AtomicFile::setBeforeReplaceHook({});
    flx::G::save = flx::Save();
    flx::Save::forgetAll();
    flx::Save::setCompany("");
    flx::Save::setFile("");
}

TEST_F(OptionsMenuTest, MainMenusOptionsEntryOpensTheScreen) {
    harness.reset();
    harness = std::make_unique<flx::test::Harness>(screen<MainMenuState>());
    // One Up from the row selected at opening reaches the options entry. The wait afterwards
    // covers the menu's delay before it switches, and menu() stays null until the options screen
    // is running.
    for (int key : {KeyCode::UP, KeyCode::ENTER}) tap(key);
    harness->advanceSeconds(1.1);
    EXPECT_TRUE(menu());
}

} // namespace
