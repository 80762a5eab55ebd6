#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/TempoChange.h"

// The song clock: the tempo, the beat and step lengths that follow from it, the song position and
// the loaded chart's tempo changes. Static only; the screens that play music set it up.
class Conductor {
public:
    Conductor() = delete;

    static int bpm;
    static double crochet;      // ms per beat
    static double stepCrochet;  // ms per step (a quarter beat)
    static double songPosition; // ms; negative during the count-in
    static double lastSongPos;
    static double offset;
    static int safeFrames;
    static double safeZoneOffset; // hit window in ms, fixed at start-up
    static std::vector<TempoChange> bpmChangeMap;

    // Sets the tempo and both lengths. A tempo of 0 or below would make them infinite or negative
    // and stall the song: it is ignored and traced.
    static void changeBPM(int newBpm);

    // Rebuilds the tempo-change map from a chart's song record ("bpm", "notes" with their
    // "changeBPM", "bpm" and "lengthInSteps"). Section tempos of 0 or below count as no change.
    static void mapBPMChanges(const nlohmann::json& song);

    // "[{stepTime: 16, songTime: 2400, bpm: 200},{...}]"
    static std::string mapText();
};
