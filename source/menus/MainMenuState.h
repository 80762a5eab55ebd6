#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/MusicBeatState.h"
#include "engine/core/Group.h"
#include "engine/graphics/Object.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Text.h"

// The hub between the title and the game's screens: four picture entries over a slowly scrolling
// background. Up and Down pick an entry, Accept flashes the background and flickers the entry before
// its screen opens, Back returns to the title.
class MainMenuState : public MusicBeatState {
public:
    // The build's version identity, read by the title's version check and the update notices.
    static std::string gameVer;
    // A build tag; while empty the version check may show the update notice.
    static std::string nightly;

    int curSelected = 0;
    std::shared_ptr<flx::TypedGroup<flx::Sprite>> menuItems;
    // Entry names: the action of each entry and the stem of its frame prefixes.
    const std::vector<std::string> optionShit{"story mode", "freeplay", "credits", "options"};
    std::shared_ptr<flx::Sprite> magenta;
    // The point the camera follows, kept on the selected entry.
    std::shared_ptr<flx::Object> camFollow;
    std::shared_ptr<flx::Text> versionShit;
    // An entry has been accepted: input is ignored from then on.
    bool selectedSomethin = false;

    void create() override;
    void update(double elapsed) override;
    // Starts decoding this screen's pictures on a worker, for the screen before it, which knows
    // this one comes next.
    static void decodeAhead();

    // Moves the selection by `step` with wrap-around and shows the selected entry's frames.
    void changeItem(int step = 0);

    // Camera lerp for a frame-rate cap: 0.6 x 60 / cap, a cap below 1 counting as 1.
    static double followLerpFor(double fpsCap);

private:
    static std::shared_ptr<flx::Sprite> makeBackground(const std::string& image);
    void addItems();
    void confirmSelection();
    void openSelected(const std::string& name);
    // The entry's screen opens after the flicker: its pictures are decoded meanwhile.
    static void decodeAheadFor(const std::string& name);

    void goBackToTitle();
    void openStoryMenu();
    void openFreeplay();
    void openCredits();
    void openOptions();
};
