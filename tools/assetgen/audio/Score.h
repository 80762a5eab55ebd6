#pragma once

#include <vector>

namespace assetgen {

// What one MIDI channel plays with: a General MIDI program and its mixer settings.
struct Instrument {
    int channel = 0;
    int program = 0;  // on channel 9 the drum kit number
    int volume = 100;
    int pan = 64;
    int reverb = 40;
    int chorus = 0;
    // Offsets to the sound font's attack and release times in timecents (-1200 halves them):
    // sung lines need crisp note ends or fast notes blur into each other.
    int attackCents = 0;
    int releaseCents = 0;
};

// One note in seconds from the start of the piece.
struct ScoreNote {
    int channel = 0;
    int key = 60;
    int velocity = 100;
    double start = 0;
    double length = 0;
};

// A controller change or a pitch bend (number < 0) at a point in time.
struct ScoreControl {
    int channel = 0;
    double time = 0;
    int number = -1;  // MIDI controller number, or -1 for a pitch bend
    int value = 0;    // 0..127, or 0..16383 for a pitch bend (8192 = none)
};

// A piece ready for the synthesiser.
struct Score {
    std::vector<Instrument> instruments;
    std::vector<ScoreNote> notes;
    std::vector<ScoreControl> controls;

    void add(int channel, int key, int velocity, double start, double length) {
        notes.push_back({channel, key, velocity, start, length});
    }
};

}  // namespace assetgen
