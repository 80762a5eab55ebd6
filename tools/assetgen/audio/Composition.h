#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "Score.h"

namespace assetgen {

enum class Singer { Opponent = 0, Player = 1 };

// One note a singer sings, in steps (quarter beats) from beat 0.
struct SungNote {
    Singer singer = Singer::Opponent;
    int step = 0;
    int length = 0;
    int key = 60;
};

// A finished song: its tempo, who sings each 16-step section, every sung note, and the three
// scores (accompaniment, the singers' melodies, their backing harmony) that share one timeline.
struct Composition {
    int bpm = 120;
    int totalSteps = 0;
    std::vector<Singer> sectionSinger;
    std::vector<SungNote> sung;
    Score inst;
    Score voices;
    Score secVoices;

    double stepSeconds() const { return 15.0 / bpm; }
    // Milliseconds from beat 0 to a step, divided last so that whole values come out whole.
    double msAt(double step) const { return step * 15000.0 / bpm; }
    // Sample count of each of the three tracks.
    std::size_t frames(int sampleRate) const {
        return static_cast<std::size_t>(std::llround(totalSteps * stepSeconds() * sampleRate));
    }
};

}  // namespace assetgen
