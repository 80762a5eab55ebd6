#pragma once

#include <memory>
#include <string>
#include <vector>

#include "menus/Alphabet.h"
#include "menus/OptionCatagory.h"
#include "shell/MusicBeatState.h"
#include "engine/core/Group.h"
#include "engine/graphics/Text.h"

// The options screen: a list of the three option categories; accepting one lists its entries, and
// accepting an entry runs it. The Left and Right arrow keys edit the frame-rate cap or the scroll
// speed while their row is highlighted, and the note offset everywhere else; the bottom line shows
// the number and the highlighted entry's description. The save record is written every frame (the
// write is skipped while nothing changed).
class OptionsMenu : public MusicBeatState {
public:
    // The frame-rate cap stays within what start-up accepts.
    static constexpr double lowestFPSCap = 60;
    static constexpr double highestFPSCap = 285;

    OptionsMenu();

    int curSelected = 0;
    std::vector<std::shared_ptr<OptionCatagory>> options;
    std::string currentDescription;
    std::shared_ptr<flx::TypedGroup<Alphabet>> grpControls;
    std::shared_ptr<flx::Text> versionShit;
    // The category whose entries are listed (kept after going back to the top level).
    std::shared_ptr<OptionCatagory> currentSelectedCat;
    // A category's entries are listed.
    bool isCat = false;

    void create() override;
    void update(double elapsed) override;
    // Starts decoding this screen's pictures on a worker, for the screen before it, which knows
    // this one comes next.
    static void decodeAhead();

    // Moves the highlight with wrap-around, with the scroll sound.
    void changeSelection(int change = 0);

    // The cap after one frame with these arrow keys held: 10 up or down, within 60 to 285; with
    // both held the lowered value wins.
    static double steppedFPSCap(double cap, bool raise, bool lower);

private:
    void showRows(const std::vector<std::string>& texts);
    void showCategories();
    void openCategory();
    void acceptEntry();
    std::shared_ptr<Option> highlightedEntry() const;
    // Edits the number of this frame and returns the bottom line's text before the description.
    std::string stepValue();
    std::string stepFPSCap();
    std::string stepScrollSpeed();
    std::string stepOffset();
    void showBottomLine(const std::string& valueText);
};
