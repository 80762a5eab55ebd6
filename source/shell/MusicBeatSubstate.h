#pragma once

#include "shell/Controls.h"
#include "engine/game/SubState.h"

// Base of the overlays opened over play (pause, game over): counts steps and beats like the
// screens do, but only beatHit is a hook.
class MusicBeatSubstate : public flx::SubState {
public:
    MusicBeatSubstate();

    double lastBeat = 0;
    double lastStep = 0;
    int curStep = 0;
    int curBeat = 0;

    Controls& controls() const;

    void update(double elapsed) override;
    virtual void beatHit();

    void updateCurStep();
    // Not a hook: calls beatHit on every fourth step.
    void stepHit();
};
