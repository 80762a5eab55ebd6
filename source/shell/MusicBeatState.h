#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "shell/Controls.h"
#include "engine/game/TransitionData.h"
#include "engine/game/UIState.h"

// Base of every screen: turns the song clock into steps and beats each frame (stepHit on a new
// step, beatHit on every fourth), keeps the saved frame-rate cap, and cycles the frame-rate counter's
// colour when the rainbow option is on.
class MusicBeatState : public flx::UIState {
public:
    explicit MusicBeatState(std::shared_ptr<flx::TransitionData> transIn = nullptr,
                            std::shared_ptr<flx::TransitionData> transOut = nullptr);

    double lastBeat = 0;
    double lastStep = 0;
    int curStep = 0;
    int curBeat = 0;
    // The counter's colour cycle: violet, indigo, blue, green, yellow, orange, red.
    std::array<std::uint32_t, 7> array;
    int skippedFrames = 0;
    // Index of the next colour of the cycle, shared by every screen.
    static int currentColor;

    // The first player's actions (a set with no bindings before the players exist).
    Controls& controls() const;

    void create() override;
    void update(double elapsed) override;
    virtual void stepHit();
    virtual void beatHit();

    void updateCurStep();
    void updateBeat();

private:
    void cycleCounterColor();
    static void applySavedCap();
};

// The step from the song clock and its tempo-change map: the last change at or before the song
// position, plus whole steps since then (negative before the song starts).
int stepAtSongPosition();
// Beats round toward minus infinity, so step -1 is beat -1.
int beatOfStep(int step);
// The first player's actions, or an unbound set before the players exist.
Controls& firstPlayerControls();
