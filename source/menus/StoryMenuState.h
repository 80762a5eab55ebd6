#pragma once

#include <vector>

#include "shell/MusicBeatState.h"

// The story menu. So far only the run-wide unlock list lives here (the title's start-up repairs it);
// the screen itself comes with the story weeks.
class StoryMenuState : public MusicBeatState {
public:
    // Which weeks can be started: [true, false, false] at the start of a run.
    static std::vector<bool> weekUnlocked;
};
