/*
 * Derives step and beat afresh from the song position on each update, so they follow the clock
 * through a jump or a tempo change instead of adding up elapsed time. update() sets both counters
 * before it calls stepHit(), so the hooks see current values. The free step and beat functions
 * also serve the substates.
 */
#include "shell/MusicBeatState.h"

#include <cmath>

#include "gameplay/Conductor.h"
#include "shell/Main.h"
#include "shell/PlayerSettings.h"
#include "engine/G.h"
#include "engine/system/Json.h"
#include "engine/core/Numbers.h"
#include "engine/core/Trace.h"

int MusicBeatState::currentColor = 0;

int stepAtSongPosition() {
    TempoChange change{0, 0, 0};
    // The whole map is walked: the last change at or before the position wins.
    for (const TempoChange& entry : Conductor::bpmChangeMap)
        if (entry.songTime <= Conductor::songPosition) change = entry;
    // With a stepCrochet of 125, a change at 2000 with stepTime 16 and a position of 2300,
    // floor(300 / 125) adds 2 and the result is 18.
    double steps = std::floor((Conductor::songPosition - change.songTime) / Conductor::stepCrochet);
    return flx::truncInt(change.stepTime + steps);
}

int beatOfStep(int step) { return static_cast<int>(std::floor(step / 4.0)); }

Controls& firstPlayerControls() {
    static Controls unbound("none");
    return PlayerSettings::player1 ? *PlayerSettings::player1->controls : unbound;
}

MusicBeatState::MusicBeatState(std::shared_ptr<flx::TransitionData> transIn,
                               std::shared_ptr<flx::TransitionData> transOut)
    : flx::UIState(std::move(transIn), std::move(transOut)),
      array{0xFF9400D3, 0xFF4B0082, 0xFF0000FF, 0xFF00FF00, 0xFFFFFF00, 0xFFFF7F00, 0xFFFF0000} {}

Controls& MusicBeatState::controls() const { return firstPlayerControls(); }

void MusicBeatState::applySavedCap() { Main::setFPSCap(flx::Json::getNumber(flx::G::save.data(), "fpsCap")); }

void MusicBeatState::create() {
    applySavedCap();
    if (transIn) flx::trace("source/MusicBeatState", 31, "reg " + flx::rectText(transIn->region));
    flx::UIState::create();
}

void MusicBeatState::update(double elapsed) {
    int oldStep = curStep;
    updateCurStep();
    updateBeat();
    // At most one hit a frame, however many steps have passed; step 0 and the negative steps
    // before the song give none.
    if (oldStep != curStep && curStep > 0) stepHit();

    cycleCounterColor();
    // Picks up a cap that was changed in the save while the screen runs.
    if (Main::getFPSCap() != flx::Json::getNumber(flx::G::save.data(), "fpsCap")) applySavedCap();

    flx::UIState::update(elapsed);
}

void MusicBeatState::cycleCounterColor() {
    // Six frames count up and the seventh changes the colour, so a colour lasts seven frames.
    if (flx::Json::getBool(flx::G::save.data(), "fpsRain") && skippedFrames >= 6) {
        if (currentColor >= static_cast<int>(array.size())) currentColor = 0;
        Main::changeFPSColor(array[static_cast<std::size_t>(currentColor)]);
        currentColor++;
        skippedFrames = 0;
    } else {
        skippedFrames++;
    }
}

void MusicBeatState::updateCurStep() { curStep = stepAtSongPosition(); }

void MusicBeatState::updateBeat() { curBeat = beatOfStep(curStep); }

void MusicBeatState::stepHit() {
    if (curStep % 4 == 0) beatHit();
}

void MusicBeatState::beatHit() {}
