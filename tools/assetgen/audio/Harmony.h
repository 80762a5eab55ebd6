#pragma once

#include <vector>

namespace assetgen {

// A key: the MIDI note of its tonic and whether it is minor. Melodies and chords are written in
// diatonic degrees (0 = tonic, 7 = the tonic an octave up, negative below) and turned into MIDI here.
struct Key {
    int tonic = 60;
    bool minor = false;

    int midi(int degree) const;
    // Degrees of the triad on `root` (root, third, fifth) are those congruent to root, root+2, root+4.
    static bool inTriad(int degree, int root);
    // The degree of the triad on `root` nearest to `near` (ties go downwards).
    static int nearestTriadTone(int near, int root);
    // The MIDI notes of the triad on `root` placed inside [low, low + 12).
    std::vector<int> triad(int root, int low) const;
};

// A four-chord progression as triad roots (degrees 0..6).
using Progression = std::vector<int>;

// Well-worn progressions for major and minor keys; index with any number (wraps around).
const Progression& progressionFor(bool minor, unsigned index);

}  // namespace assetgen
