#pragma once

#include <string>

#include "shell/MusicBeatState.h"

// A still screen naming the people who made the week, over the menu background; Accept or Back
// returns to the main menu.
class CreditsState : public MusicBeatState {
public:
    // Set when the player leaves the screen.
    static bool leftState;

    // The heading, then one "name - role" line per contributor.
    static std::string creditsText();

    void create() override;
    void update(double elapsed) override;

private:
    void leave();
};
