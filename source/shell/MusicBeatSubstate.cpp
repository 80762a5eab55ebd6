/*
 * Takes the step from the same song clock as the screens on each update, and runs stepHit(), which
 * may call beatHit(), before the base class updates.
 */
#include "shell/MusicBeatSubstate.h"

#include "shell/MusicBeatState.h"

MusicBeatSubstate::MusicBeatSubstate() : flx::SubState() {}

Controls& MusicBeatSubstate::controls() const { return firstPlayerControls(); }

void MusicBeatSubstate::update(double elapsed) {
    int oldStep = curStep;
    updateCurStep();
    curBeat = beatOfStep(curStep);
    if (oldStep != curStep && curStep > 0) stepHit();
    flx::SubState::update(elapsed);
}

void MusicBeatSubstate::updateCurStep() { curStep = stepAtSongPosition(); }

void MusicBeatSubstate::stepHit() {
    if (curStep % 4 == 0) beatHit();
}

void MusicBeatSubstate::beatHit() {}
