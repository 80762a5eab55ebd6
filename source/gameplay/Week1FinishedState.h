#pragma once

#include "shell/MusicBeatState.h"

// The picture shown once the first story week is complete; Accept or Back leads to the main menu.
class Week1FinishedState : public MusicBeatState {
public:
    // Set when the player leaves.
    static inline bool leftState = false;

    void create() override;
    void update(double elapsed) override;

private:
    void leave();
};
