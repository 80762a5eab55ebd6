#pragma once

#include <string>

#include "shell/MusicBeatState.h"

// A notice that the engine edition the game is built on has a newer release; Accept opens its
// release page, Back goes on to the main menu. Nothing opens it in this build, but the title's
// version check reads leftState.
class OutdatedSubState : public MusicBeatState {
public:
    // Set when the player leaves this screen.
    static bool leftState;
    static std::string needVer;

    static std::string noticeText();

    void create() override;
    void update(double elapsed) override;
};
