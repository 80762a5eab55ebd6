/*
 * Builds a phrase in two stages: rhythm() chooses one cell per bar from tables grouped by density,
 * and write() gives each start in those cells a degree. Pitches walk from the previous note
 * towards a moving target drawn from a contour, and snap to the bar's chord on strong or long
 * notes. The object itself keeps just the density; variation comes from the caller's generator, so
 * the order of calls decides the result.
 */
#include "MelodyWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace assetgen {

namespace {

const std::vector<RhythmCell> busyCells = {
    {{0, 2}, {2, 1}, {3, 1}, {4, 2}, {6, 2}, {8, 3}, {11, 1}, {12, 4}},
    {{0, 1}, {1, 1}, {2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 2}, {12, 2}, {14, 2}},
    {{0, 3}, {3, 3}, {6, 2}, {8, 1}, {9, 1}, {10, 2}, {12, 4}},
    {{0, 2}, {2, 2}, {4, 4}, {8, 2}, {10, 1}, {11, 1}, {12, 4}},
    {{2, 2}, {4, 2}, {6, 1}, {7, 1}, {8, 4}, {12, 2}, {14, 2}},
};
const std::vector<RhythmCell> mediumCells = {
    {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 4}, {12, 4}},
    {{0, 3}, {3, 3}, {6, 2}, {8, 2}, {10, 2}, {12, 4}},
    {{0, 2}, {4, 2}, {6, 2}, {8, 6}, {14, 2}},
    {{0, 2}, {2, 1}, {3, 1}, {4, 4}, {8, 2}, {10, 2}, {12, 4}},
    {{2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 2}, {12, 4}},
};
const std::vector<RhythmCell> sparseCells = {
    {{0, 4}, {4, 2}, {6, 2}, {8, 4}, {12, 4}},
    {{0, 3}, {3, 3}, {6, 2}, {8, 4}, {12, 4}},
    {{0, 2}, {2, 2}, {4, 4}, {8, 2}, {10, 2}, {12, 4}},
    {{0, 4}, {4, 4}, {8, 2}, {10, 2}, {12, 4}},
    {{2, 2}, {4, 2}, {6, 2}, {8, 8}},
};
// Last bars end two steps early: the singer breathes before the other one answers.
const std::vector<RhythmCell> endingCells = {
    {{0, 2}, {2, 2}, {4, 10}},
    {{0, 4}, {4, 10}},
    {{0, 2}, {2, 2}, {4, 2}, {6, 8}},
    {{0, 3}, {3, 3}, {6, 8}},
};

// Contour of a phrase as a target offset from the centre, over t in [0, 1].
double contour(int shape, double t) {
    // Offsets are in scale degrees and stay within -2.5 to 3, so the target lies inside the range
    // write() clamps to.
    switch (shape) {
    case 0: return 3.0 * std::sin(t * 3.14159265);            // arch
    case 1: return 3.0 - 5.0 * t;                              // falls from high
    case 2: return -2.0 + 5.0 * t * (1.2 - t);                 // rises and settles
    default: return 2.5 * std::sin(t * 2 * 3.14159265 * 1.5);  // wave
    }
}

int sign(int x) { return (x > 0) - (x < 0); }

}  // namespace

std::vector<RhythmCell> MelodyWriter::rhythm(int bars, Rng& rng) const {
    const auto& cells = density_ == Density::Busy ? busyCells : density_ == Density::Medium ? mediumCells : sparseCells;
    const RhythmCell& motif = rng.pick(cells);
    RhythmCell second = rng.pick(cells);
    // When both draws give the same cell, the next one in the table is taken, wrapping at the end,
    // so the second bar differs from the motif.
    if (second == motif) second = cells[(std::find(cells.begin(), cells.end(), motif) - cells.begin() + 1) % cells.size()];
    // Drawn before the length check, so short and long phrases use up the same number of random
    // values.
    const RhythmCell& ending = rng.pick(endingCells);
    if (bars <= 2) return {motif, ending};
    return {motif, second, motif, ending};
}

std::vector<MelodyNote> MelodyWriter::write(const std::vector<int>& roots, const std::vector<RhythmCell>& cells,
                                            int centre, Cadence cadence, Rng& rng,
                                            const std::vector<MelodyNote>& keep, int keepBars) const {
    // Kept notes go in first, so notes.back() below lets the new bars continue from the last kept
    // pitch.
    std::vector<MelodyNote> notes;
    for (const MelodyNote& n : keep)
        if (n.step < keepBars * 16) notes.push_back(n);

    const int bars = static_cast<int>(cells.size());
    const int shape = rng.range(0, 3);
    const int low = centre - 5;
    const int high = centre + 6;
    int count = 0;
    for (const auto& cell : cells) count += static_cast<int>(cell.size());
    int index = 0;
    for (int bar = 0; bar < bars; ++bar) {
        for (const auto& [step, length] : cells[bar]) {
            // Notes of kept bars are counted too, before they are skipped; otherwise index would
            // never reach count and the cadence would not be applied.
            const bool last = ++index == count;
            if (bar < keepBars) continue;
            const int root = roots[bar % roots.size()];
            const int at = bar * 16 + step;
            // Position in the whole phrase, kept bars included: bar 2, step 0 of four bars is 32 /
            // 64 = 0.5.
            const double t = static_cast<double>(at) / (bars * 16);
            const int target = centre + static_cast<int>(std::lround(contour(shape, t)));
            int degree;
            if (notes.empty()) {
                degree = Key::nearestTriadTone(target, root);
            } else {
                const int prev = notes.back().degree;
                // The melody moves towards the target rather than jumping to it. Once it is there,
                // a coin toss picks the direction, so towards is never 0.
                const int towards = sign(target - prev) != 0 ? sign(target - prev) : (rng.chance(0.5) ? 1 : -1);
                if (last && cadence == Cadence::Home) {
                    // Goes to the nearest tonic in either octave: prev 3 gives 0, prev 4 gives 7.
                    degree = static_cast<int>(std::lround(prev / 7.0)) * 7;
                } else if (last) {
                    degree = Key::nearestTriadTone(prev + towards, root);
                    // A remainder of 0 marks the chord root whatever the sign, so this also holds
                    // for degrees below the root.
                    if ((degree - root) % 7 == 0) degree += 2;  // the third or fifth leaves the question open
                } else if (step % 8 == 0 || length >= 4) {
                    // Half-bar starts and long notes land on chord tones. With root 0 and prev 2
                    // going up, a move of 2 gives 4, while a move of 1 gives 3, which ties back
                    // down to 2; such repeats are what the check below limits.
                    degree = Key::nearestTriadTone(prev + towards * rng.range(1, 2), root);
                } else {
                    degree = prev + towards * (rng.chance(0.25) ? 2 : 1);
                }
                // Three equal notes in a row sound stuck; move on instead.
                if (notes.size() >= 2 && degree == prev && notes[notes.size() - 2].degree == prev) degree += towards;
            }
            // Applied after every pitch choice; a centre of 3 allows degrees -2 to 9.
            degree = std::clamp(degree, low, high);
            notes.push_back({at, length, degree});
        }
    }
    return notes;
}

}  // namespace assetgen
