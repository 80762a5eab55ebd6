/*
 * Converts scale degrees to MIDI notes and looks up chord progressions. A degree is split into an
 * octave and a position in the seven-note scale, and the triad tests and chord building rest on
 * the same split, so degrees below the tonic behave like those above it.
 */
#include "Harmony.h"

#include <cstdlib>

namespace assetgen {

namespace {

constexpr int majorScale[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int minorScale[7] = {0, 2, 3, 5, 7, 8, 10};

// Rounds down where plain division rounds towards zero: floorDiv(-1, 7) is -1, so floorMod(-1, 7)
// is 6, a valid scale index. b must be positive.
int floorDiv(int a, int b) { return (a >= 0) ? a / b : -((-a + b - 1) / b); }
int floorMod(int a, int b) { return a - floorDiv(a, b) * b; }

const std::vector<Progression> majorProgressions = {
    {0, 4, 5, 3}, {5, 3, 0, 4}, {0, 5, 3, 4}, {3, 4, 0, 5}, {0, 3, 5, 4}, {1, 4, 0, 5},
};
const std::vector<Progression> minorProgressions = {
    {0, 5, 2, 6}, {0, 3, 6, 2}, {5, 6, 0, 0}, {0, 6, 5, 6}, {0, 3, 4, 0}, {3, 6, 2, 5},
};

}  // namespace

int Key::midi(int degree) const {
    const int octave = floorDiv(degree, 7);
    const int step = floorMod(degree, 7);
    return tonic + (minor ? minorScale[step] : majorScale[step]) + 12 * octave;
}

bool Key::inTriad(int degree, int root) {
    const int d = floorMod(degree - root, 7);
    return d == 0 || d == 2 || d == 4;
}

int Key::nearestTriadTone(int near, int root) {
    // The widest gap between triad tones is from 4 to 7, so a match comes by distance 1.
    for (int distance = 0; distance < 4; ++distance) {
        if (inTriad(near - distance, root)) return near - distance;
        if (inTriad(near + distance, root)) return near + distance;
    }
    return near;
}

std::vector<int> Key::triad(int root, int low) const {
    std::vector<int> notes;
    for (int k = 0; k < 3; ++k) {
        // Folding by octaves can invert the chord: in C major, root 4 with low 60 gives 67, 71,
        // 62, so the result is not sorted.
        int note = midi(root + 2 * k);
        while (note < low) note += 12;
        while (note >= low + 12) note -= 12;
        notes.push_back(note);
    }
    return notes;
}

const Progression& progressionFor(bool minor, unsigned index) {
    const auto& table = minor ? minorProgressions : majorProgressions;
    return table[index % table.size()];
}

}  // namespace assetgen
