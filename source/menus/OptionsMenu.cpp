/*
 * Lists the option categories, then the entries of an opened one, and edits numeric settings from
 * the arrow keys. The constructor builds all entries, create() the visible rows, and update() then
 * handles Back, movement, number editing and Accept in that order each frame. isCat tells which of
 * the two lists is showing, and curSelected indexes into that list, so both change together with
 * the rows. Edits go straight into the shared save record, which is handed over for writing at the
 * end of the frame.
 */
#include "menus/OptionsMenu.h"

#include <algorithm>

#include "menus/MainMenuState.h"
#include "menus/MenuLayout.h"
#include "menus/Options.h"
#include "shell/Main.h"
#include "shell/Paths.h"
#include "shell/PlayerSettings.h"
#include "engine/G.h"
#include "engine/core/Numbers.h"
#include "engine/input/KeyCode.h"
#include "engine/system/Json.h"
#include "engine/graphics/Graphic.h"

namespace {

constexpr double kRowSpacing = 70;
constexpr double kFirstRowY = 30;
constexpr double kScrollSpeedStep = 0.1;
constexpr double kOffsetStep = 0.01;
// Named once so that decodeAhead() and create() ask for the same picture.
const char* const kBackground = "menuDesat";

nlohmann::json& saved() { return flx::G::save.data(); }
double savedNumber(const char* key) { return flx::Json::getNumber(saved(), key); }

// A save value as text the way the record holds it; a missing one reads "null".
std::string savedText(const char* key) {
    const nlohmann::json& data = saved();
    if (!data.is_object() || !data.contains(key) || data[key].is_null()) return "null";
    return data[key].is_number() ? flx::toText(data[key].get<double>()) : flx::Json::getString(data, key);
}

std::string offsetLine(const std::string& offset) { return "Offset (Left, Right): " + offset; }

// Rows start 70 px apart from y 30, so index 2 begins at 70 * 2 + 30 = 170.
std::shared_ptr<Alphabet> makeRow(const std::string& text, int index) {
    auto row = std::make_shared<Alphabet>(0, kRowSpacing * index + kFirstRowY, text, true, false);
    row->isMenuItem = true;
    return row;
}

// Null while no first player exists; DFJKOption accepts that and then changes only the saved key.
std::shared_ptr<Controls> firstPlayersControls() {
    return PlayerSettings::player1 ? PlayerSettings::player1->controls : nullptr;
}

} // namespace

OptionsMenu::OptionsMenu() {
    // List order is row order on screen. The entries read the save record for their row texts
    // while being built here, so the record must be loaded before this screen is constructed.
    options = {
        std::make_shared<OptionCatagory>(
            "Gameplay",
            std::vector<std::shared_ptr<Option>>{
                std::make_shared<DFJKOption>(firstPlayersControls()),
                std::make_shared<PracticeMode>(
                    "Disables scores and dying. Completing a week on this mode will forfeit the week."),
                std::make_shared<InstantDeathMode>("Forces death when you miss one note."),
                std::make_shared<GhostNotesMode>("Notes turn invisible halfway up the screen."),
                std::make_shared<RandomMode>("Notes on the chart are randomly placed."),
                std::make_shared<AutoplayMode>(
                    "Have the song play themselves. Completing a week or song will foreit the score acquired."),
                std::make_shared<FPSCapOption>("Cap your FPS (Left for -10, Right for -10)"),
                std::make_shared<ScrollSpeedOption>("Change your scroll speed (Left for -0.1, right for +0.1. If its "
                                                    "at 1, it will be chart dependent)"),
                std::make_shared<CustomizeGameplay>("Drag'n'Drop Gameplay Modules around to your preference"),
            }),
        std::make_shared<OptionCatagory>(
            "Appearence",
            std::vector<std::shared_ptr<Option>>{
                std::make_shared<AltZevMode>("Changes Zev to their Rivedovudar skin."),
                std::make_shared<SongPositionOption>("Show the songs current position (as a bar)"),
                std::make_shared<DownscrollOption>("Change the layout of the strumline."),
                std::make_shared<RainbowFPSOption>(
                    "Make the FPS Counter Rainbow (Only works with the FPS Counter toggeled on)"),
                std::make_shared<AccuracyOption>("Display accuracy information."),
                std::make_shared<NPSDisplayOption>("Shows your current Notes Per Second."),
            }),
        std::make_shared<OptionCatagory>(
            "Misc",
            std::vector<std::shared_ptr<Option>>{
                std::make_shared<EtternaModeOption>("Harder Hit Windows and a different scoring system."),
                std::make_shared<FPSOption>("Toggle the FPS Counter"),
                std::make_shared<ViewCredits>("View the game credits."),
            }),
    };
}

void OptionsMenu::decodeAhead() {
    flx::Graphic::decodeAhead(Paths::image(kBackground));
    AlphaCharacter::decodeAhead();
}

void OptionsMenu::create() {
    auto menuBG = MenuLayout::background(kBackground);
    menuBG->setColor(0xFFEA71FD);
    add(menuBG);

    grpControls = std::make_shared<flx::TypedGroup<Alphabet>>();
    add(grpControls);
    // Fills grpControls, so the group has to exist first.
    showCategories();

    // Set ahead of the text below, which includes it in its first line.
    currentDescription = "none";

    versionShit = std::make_shared<flx::Text>(
        5, flx::G::height - 18, 0, offsetLine(savedText("offset")) + " - Description - " + currentDescription, 12);
    // A zero scroll factor keeps the line fixed on the screen when the camera moves.
    versionShit->scrollFactor = {0, 0};
    versionShit->setFormat("VCR OSD Mono", 16, 0xFFFFFFFF, flx::TextAlign::LEFT, flx::TextBorderStyle::OUTLINE,
                           0xFF000000);
    add(versionShit);

    MusicBeatState::create();
}

void OptionsMenu::showRows(const std::vector<std::string>& texts) {
    grpControls->clear();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto row = makeRow(texts[i], static_cast<int>(i));
        // Counts from the top row, which matches a highlight at 0; changeSelection() later
        // recomputes it relative to curSelected.
        row->targetY = static_cast<double>(i);
        grpControls->add(row);
    }
}

void OptionsMenu::showCategories() {
    std::vector<std::string> names;
    for (const auto& category : options) names.push_back(category->getName());
    showRows(names);
}

void OptionsMenu::openCategory() {
    currentSelectedCat = flx::itemAt(options, curSelected);
    // An index outside the list gives null, and the category list then stays as it is.
    if (!currentSelectedCat) return;
    isCat = true;
    std::vector<std::string> texts;
    // Uses each entry's stored text, computed at construction or at its last press, and not a
    // fresh read of the save record.
    for (const auto& entry : currentSelectedCat->getOptions()) texts.push_back(entry->getDisplay());
    showRows(texts);
    curSelected = 0;
}

std::shared_ptr<Option> OptionsMenu::highlightedEntry() const {
    // isCat has to be checked as well, because currentSelectedCat keeps pointing at the last
    // category after going back to the top level.
    if (!isCat || !currentSelectedCat) return nullptr;
    return flx::itemAt(currentSelectedCat->getOptions(), curSelected);
}

void OptionsMenu::changeSelection(int change) {
    flx::G::sound.play(Paths::sound("scrollMenu"), 0.4);

    const int rows = static_cast<int>(grpControls->length());
    curSelected += change;
    // With three categories, moving up from 0 gives -1 and lands on 2; moving down from 2 gives 3
    // and lands on 0.
    if (curSelected < 0) curSelected = rows - 1;
    if (curSelected >= rows) curSelected = 0;

    const auto entry = highlightedEntry();
    currentDescription = isCat ? (entry ? entry->getDescription() : std::string()) : "Please select a catagory";
    showBottomLine(offsetLine(savedText("offset")));

    int index = 0;
    for (const auto& row : grpControls->members) {
        // Counted before the null check, so an empty slot still uses up its index and the rows
        // after it keep their positions.
        const int i = index++;
        if (!row) continue;
        // Distance from the highlight: with curSelected 2, rows 1, 2 and 3 get -1, 0 and 1, and
        // only the 0 is drawn fully opaque.
        row->targetY = i - curSelected;
        row->setAlpha(row->targetY == 0 ? 1 : 0.6);
    }
}

void OptionsMenu::showBottomLine(const std::string& valueText) {
    versionShit->setText(valueText + " - Description - " + currentDescription);
}

// Both steps start from cap, not from next: with both keys held, 100 first gives 110 and is then
// replaced by 90. At exactly 60 the lowering step does not apply, so the raise to 70 stands. Near
// a limit the step shortens, as in 280 to 285.
double OptionsMenu::steppedFPSCap(double cap, bool raise, bool lower) {
    double next = cap;
    if (raise && cap < highestFPSCap) next = std::min(cap + 10, highestFPSCap);
    if (lower && cap > lowestFPSCap) next = std::max(cap - 10, lowestFPSCap);
    return next;
}

std::string OptionsMenu::stepFPSCap() {
    const double cap = Main::getFPSCap();
    // Tests for held keys, so the cap moves by 10 on each frame the key stays down.
    const double next = steppedFPSCap(cap, flx::G::keys.pressed(flx::KeyCode::RIGHT),
                                      flx::G::keys.pressed(flx::KeyCode::LEFT));
    // Applies and stores the cap only when it moved; at a limit neither the program nor the record
    // is touched.
    if (next != cap) {
        Main::setFPSCap(next);
        saved()["fpsCap"] = next;
    }
    return "Current FPS Cap: " + flx::toText(cap);
}

std::string OptionsMenu::stepScrollSpeed() {
    // Reacts once per key press, unlike the cap and the offset, which repeat while the key is
    // held.
    if (flx::G::keys.justPressed(flx::KeyCode::RIGHT)) saved()["scrollSpeed"] = savedNumber("scrollSpeed") + kScrollSpeedStep;
    if (flx::G::keys.justPressed(flx::KeyCode::LEFT)) saved()["scrollSpeed"] = savedNumber("scrollSpeed") - kScrollSpeedStep;
    // contains() has to come first: operator[] on the mutable record would create a missing key.
    // The limits below keep a stored speed within 1 to 10, so 1 lowered to 0.9 returns to 1.
    if (saved().contains("scrollSpeed") && !saved()["scrollSpeed"].is_null()) {
        const double speed = savedNumber("scrollSpeed");
        if (speed < 1) saved()["scrollSpeed"] = 1;
        if (speed > 10) saved()["scrollSpeed"] = 10;
    }
    return "Current Scroll Speed: " + flx::toText(flx::truncateFloat(savedNumber("scrollSpeed"), 1));
}

std::string OptionsMenu::stepOffset() {
    // Repeats every frame while held and has no limits; with both keys held, the two steps cancel
    // out.
    if (flx::G::keys.pressed(flx::KeyCode::RIGHT)) saved()["offset"] = savedNumber("offset") + kOffsetStep;
    if (flx::G::keys.pressed(flx::KeyCode::LEFT)) saved()["offset"] = savedNumber("offset") - kOffsetStep;
    // Only the shown text is cut to two decimals; the record keeps the full value.
    return offsetLine(flx::toText(flx::truncateFloat(savedNumber("offset"), 2)));
}

// Only the arrow keys edit numbers, whatever keyboard layout the lanes use.
std::string OptionsMenu::stepValue() {
    const auto entry = highlightedEntry();
    const std::string row = entry ? entry->getDisplay() : std::string();
    // Rows are recognised by their text, which must match the strings given in the FPSCapOption
    // and ScrollSpeedOption constructors. A changed text there would make the arrows edit the
    // offset instead. At the top level the text is empty, so the offset is edited there too.
    if (row == "FPS Cap") return stepFPSCap();
    if (row == "Scroll Speed") return stepScrollSpeed();
    return stepOffset();
}

void OptionsMenu::acceptEntry() {
    const auto entry = highlightedEntry();
    if (!entry) return;
    // press() has already refreshed the entry's stored text when it returns true; on false the
    // existing row stays.
    if (entry->press()) {
        // The rebuilt row takes the old one's place in the list.
        if (const auto old = flx::itemAt(grpControls->members, curSelected)) grpControls->remove(old);
        grpControls->add(makeRow(entry->getDisplay(), curSelected));
    }
    // Reaches the bottom line on the next frame, since update() writes that line before it handles
    // Accept.
    currentDescription = entry->getDescription();
}

void OptionsMenu::update(double elapsed) {
    MusicBeatState::update(elapsed);

    Controls& input = controls();
    if (input.BACK()) {
        // Back leaves one level at a time: from entries to categories, and only from there to the
        // main menu.
        if (isCat) {
            isCat = false;
            showCategories();
            curSelected = 0;
        } else {
            flx::G::switchState(flx::makeState<MainMenuState>());
        }
    }
    if (input.UP_P()) changeSelection(-1);
    if (input.DOWN_P()) changeSelection(1);

    // Comes after the movement above, so the arrows edit the number of the row that is highlighted
    // now.
    showBottomLine(stepValue());

    if (input.ACCEPT()) {
        if (isCat) acceptEntry();
        else openCategory();
    }

    // Written by the writer thread: a changed option costs the frame no disk wait.
    flx::G::save.flushSoon();
}
