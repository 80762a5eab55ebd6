#pragma once

#include <vector>

#include "Harmony.h"
#include "MelodyWriter.h"
#include "Rng.h"
#include "Score.h"
#include "Style.h"

namespace assetgen {

// What the band plays in one bar (16 steps).
struct BarPlan {
    int root = 0;         // chord root degree
    int energy = 1;       // 0 sparse intro, 1 verse, 2 chorus, 3 closing hit
    bool fill = false;    // a drum fill leads into the next bar
    bool crash = false;   // a crash cymbal marks the bar's downbeat
};

// Writes drums, bass, chords and a lead hook into a score, bar by bar.
class Arranger {
public:
    static constexpr int bassChannel = 0;
    static constexpr int padChannel = 1;
    static constexpr int stabChannel = 2;
    static constexpr int arpChannel = 3;
    static constexpr int hookChannel = 4;
    static constexpr int drumChannel = 9;

    Arranger(const Palette& palette, Key key, double stepSeconds, Rng rng);

    void addInstruments(Score& score) const;
    void addBar(Score& score, int bar, const BarPlan& plan);
    // Plays melody notes (steps relative to startStep) on the hook instrument, `octaves` up.
    void addHook(Score& score, int startStep, const std::vector<MelodyNote>& melody, int octaves);

private:
    void drums(Score& score, double t0, const BarPlan& plan);
    void bass(Score& score, double t0, const BarPlan& plan);
    void chords(Score& score, double t0, const BarPlan& plan);
    int humanise(int velocity);

    Palette palette_;
    Key key_;
    double step_;
    Rng rng_;
};

}  // namespace assetgen
