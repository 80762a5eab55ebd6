/*
 * Joins the contributor table into a single text, shows it over the menu background and waits for
 * Accept or Back, which both go through leave. The table's order is the order on screen.
 */
#include "menus/CreditsState.h"

#include <array>
#include <memory>

#include "menus/MainMenuState.h"
#include "menus/MenuLayout.h"
#include "shell/Paths.h"
#include "engine/G.h"

bool CreditsState::leftState = false;

namespace {

struct Contributor {
    const char* name;
    const char* role;
    bool gapAfter;  // an empty line follows
};

// The size is written out, so a thirteenth row needs a new number. With fewer rows than the size,
// the rest would be zero-filled, and creditsText cannot build a string from a null name.
const std::array<Contributor, 12> kContributors{{
    {"Contributor 1", "Artist, Character Designer, Animator", false},
    {"Contributor 2", "Programmer", false},
    {"Contributor 3", "Composer", false},
    {"Contributor 4", "Co-Musician", false},
    {"Contributor 5", "Charter", false},
    {"Contributor 6", "Sketch Artist, Animator, Tutorial BG Artist", false},
    {"Contributor 7", "Background Artist", false},
    {"Contributor 8", "Original Background Artist", false},
    {"Contributor 9", "Intro Animation Algorithm Help", true},
    {"Contributor 10", "Orvel Engine Developer", false},
    {"Contributor 11", "BWK' Developer", false},
    {"Contributor 12", "BWK Boyfriend Soundfont", false},
}};

} // namespace

std::string CreditsState::creditsText() {
    std::string text = "The people that made this week possible:\n\n";
    for (const Contributor& c : kContributors) {
        // The first operand has to be a std::string, because two char pointers cannot be joined
        // with +.
        text += std::string(c.name) + " - " + c.role + "\n";
        if (c.gapAfter) text += "\n";
    }
    return text;
}

void CreditsState::create() {
    MusicBeatState::create();

    // Added before the text, so that it is drawn behind it.
    add(MenuLayout::background("menuBG"));
    add(MenuLayout::centredText(creditsText()));
}

void CreditsState::update(double elapsed) {
    // Both keys in one frame leave twice: two sounds, two requests for the same screen.
    if (controls().ACCEPT()) leave();
    if (controls().BACK()) leave();
    MusicBeatState::update(elapsed);
}

void CreditsState::leave() {
    // The flag is static and outlives the screen; nothing in this class sets it back to false.
    leftState = true;
    flx::G::sound.play(Paths::sound("cancelMenu"));
    flx::G::switchState(flx::makeState<MainMenuState>());
}
