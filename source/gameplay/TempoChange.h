#pragma once

#include <string>

// One tempo change of the loaded chart: from `stepTime` (steps counted over every earlier section)
// and `songTime` (ms) on, the song runs at `bpm`.
struct TempoChange {
    int stepTime = 0;
    double songTime = 0;
    int bpm = 0;

    // "{stepTime: 16, songTime: 2400, bpm: 200}"
    std::string toText() const;

    bool operator==(const TempoChange&) const = default;
};
