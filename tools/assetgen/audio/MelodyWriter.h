#pragma once

#include <utility>
#include <vector>

#include "Harmony.h"
#include "Rng.h"

namespace assetgen {

// One melody note of a phrase, in steps (quarter beats) from the phrase's start.
struct MelodyNote {
    int step = 0;
    int length = 0;
    int degree = 0;
};

// The note starts and lengths of one 16-step bar.
using RhythmCell = std::vector<std::pair<int, int>>;

// How busy a melody is: slow songs can take sixteenths, fast ones keep to eighths and quarters.
enum class Density { Busy, Medium, Sparse };

// How a phrase ends: on an open chord tone (a question) or on the tonic (the answer that closes).
enum class Cadence { Open, Home };

// Writes singable phrases: chord tones on the strong steps, stepwise motion between them along a
// contour, a held last note, and a small range around a centre degree.
class MelodyWriter {
public:
    explicit MelodyWriter(Density density) : density_(density) {}

    // Rhythm of a phrase of 2 or 4 bars: a motif bar, (a second bar, the motif again,) a held ending.
    std::vector<RhythmCell> rhythm(int bars, Rng& rng) const;

    // Pitches the rhythm over one chord root per bar. The first `keepBars` bars are copied from
    // `keep` (an echo of an earlier phrase); the rest continue from its last note.
    std::vector<MelodyNote> write(const std::vector<int>& roots, const std::vector<RhythmCell>& cells, int centre,
                                  Cadence cadence, Rng& rng, const std::vector<MelodyNote>& keep = {},
                                  int keepBars = 0) const;

private:
    Density density_;
};

}  // namespace assetgen
