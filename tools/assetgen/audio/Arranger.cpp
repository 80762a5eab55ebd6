/*
 * Turns bar plans and melodies into timed notes for a small band. For each bar, addBar works out
 * the start time and runs drums, bass and chords over the same 16 steps, with the plan's energy
 * deciding how much each part plays. addHook stands apart and places a melody by absolute step.
 * The parts share the palette, the key, the step length and one random generator that is drawn
 * from for every note's loudness, so changing the order of calls or adding a note changes the
 * loudness of later ones.
 */
#include "Arranger.h"

#include <algorithm>
#include <string>

namespace assetgen {

namespace {

// Drum patterns, one character per step: 'x' accent, 'o' soft, '.' nothing.
struct DrumPattern {
    // Each pattern must hold 16 characters, because drums() indexes steps 0 to 15 without checking
    // the length.
    const char* kick;
    const char* snare;
    int snareNote;
    const char* hat;
    int hatNote;
    const char* open;  // open hi-hat, chorus only
};

const DrumPattern& patternFor(Groove g) {
    static const DrumPattern pop{"x.....x.x.......", "....x.......x...", 38, "x.o.x.o.x.o.x.o.", 42, "..............x."};
    static const DrumPattern four{"x...x...x...x...", "....x.......x...", 39, "x.o.x.o.x.o.x.o.", 42, "..x...x...x...x."};
    static const DrumPattern half{"x.........x.....", "........x.......", 38, "x.o.x.o.x.o.x.o.", 42, "......x.......x."};
    static const DrumPattern chip{"x.......x.x.....", "....x.......x...", 38, "xoxoxoxoxoxoxoxo", 42, "..............x."};
    static const DrumPattern drive{"x.x...x.x.x...x.", "....x.......x..o", 38, "x.x.x.x.x.x.x.x.", 42, "......x.......x."};
    static const DrumPattern brk{"x......x..x.....", "....x..o.o..x...", 38, "x.xox.x.x.xox.x.", 42, "...........x...."};
    // Any groove without a case of its own falls back to the pop pattern, and bassLineFor has a
    // matching default.
    switch (g) {
    case Groove::Four: return four;
    case Groove::Half: return half;
    case Groove::Chip: return chip;
    case Groove::Drive: return drive;
    case Groove::Break: return brk;
    default: return pop;
    }
}

// Bass lines: 'R' root, 'F' fifth, 'O' octave start a note, '-' holds it, '.' is silence.
const char* bassLineFor(Groove g) {
    switch (g) {
    case Groove::Four: return "..R-..R-..R-..O-";
    // Reads as a root held for 8 steps, a root for 3, one step of silence, then the fifth for 4.
    // The lengths must add up to 16.
    case Groove::Half: return "R-------R--.F---";
    case Groove::Chip: return "RORORORORORORORO";
    case Groove::Drive: return "R-R-R-R-R-R-O-R-";
    case Groove::Break: return "R--R---.R-R---F-";
    default: return "R--R--R-R---F-O-";
    }
}

const char* stabRhythm = "x..x..x...x..x..";
const char* verseStabRhythm = "x.......x.....x.";

constexpr int kick = 36;
constexpr int crash = 49;
constexpr int openHat = 46;
constexpr int lowTom = 45, midTom = 47, highTom = 50;

}  // namespace

Arranger::Arranger(const Palette& palette, Key key, double stepSeconds, Rng rng)
    : palette_(palette), key_(key), step_(stepSeconds), rng_(rng) {}

void Arranger::addInstruments(Score& score) const {
    score.instruments.push_back({bassChannel, palette_.bass, 110, 64, 10, 0});
    score.instruments.push_back({padChannel, palette_.pad, 72, 50, 70, 40});
    score.instruments.push_back({stabChannel, palette_.stab, 82, 80, 50, 20});
    score.instruments.push_back({arpChannel, palette_.arp, 58, 40, 60, 30});
    score.instruments.push_back({hookChannel, palette_.hook, 88, 70, 60, 20});
    score.instruments.push_back({drumChannel, palette_.kit, 112, 64, 30, 0});
}

// The lower limit is 1 because a MIDI note-on with velocity 0 means note off.
int Arranger::humanise(int velocity) { return std::clamp(velocity + rng_.range(-6, 6), 1, 127); }

void Arranger::addBar(Score& score, int bar, const BarPlan& plan) {
    const double t0 = bar * 16 * step_;
    drums(score, t0, plan);
    bass(score, t0, plan);
    chords(score, t0, plan);
}

void Arranger::drums(Score& score, double t0, const BarPlan& plan) {
    const DrumPattern& p = patternFor(palette_.groove);
    const double hit = step_ * 0.9;
    if (plan.crash) score.add(drumChannel, crash, humanise(105), t0, step_ * 8);
    // The closing bar is a lone kick, plus the crash if the plan asks for it, since that was added
    // above. A fill is ignored here.
    if (plan.energy == 3) {
        score.add(drumChannel, kick, humanise(115), t0, hit);
        return;
    }
    for (int s = 0; s < 16; ++s) {
        const double t = t0 + s * step_;
        const bool inFill = plan.fill && s >= 8;
        // The kick is handled before the intro and fill branches, so it carries on beneath a fill.
        // In the intro it is thinned to pattern hits on steps 0 and 8.
        if (p.kick[s] != '.' && (plan.energy > 0 || s == 0 || s == 8))
            score.add(drumChannel, kick, humanise(p.kick[s] == 'x' ? 112 : 85), t, hit);
        if (plan.energy == 0) {
            if (s % 4 == 0) score.add(drumChannel, p.hatNote, humanise(60), t, hit);
            continue;
        }
        if (inFill) {
            // A roll over the last half bar that climbs down the toms into the next downbeat.
            const int note = s < 12 ? p.snareNote : (s < 14 ? highTom : (s == 14 ? midTom : lowTom));
            // Loudness climbs by 7 a step, from 60 on step 8 to 109 on step 15, before the random
            // variation. The fill replaces snare and hats.
            score.add(drumChannel, note, humanise(60 + (s - 8) * 7), t, hit);
            continue;
        }
        if (p.snare[s] != '.') score.add(drumChannel, p.snareNote, humanise(p.snare[s] == 'x' ? 108 : 70), t, hit);
        if (p.hat[s] != '.') score.add(drumChannel, p.hatNote, humanise(p.hat[s] == 'x' ? 70 : 48), t, hit);
        if (plan.energy >= 2 && p.open[s] != '.') score.add(drumChannel, openHat, humanise(70), t, step_ * 2);
    }
}

void Arranger::bass(Score& score, double t0, const BarPlan& plan) {
    if (plan.energy == 0) {
        // The intro holds the root so the harmony is there before the groove starts.
        int root = key_.midi(plan.root);
        while (root > 45) root -= 12;
        while (root < 33) root += 12;
        score.add(bassChannel, root, humanise(90), t0, step_ * 15.5);
        return;
    }
    int root = key_.midi(plan.root);
    while (root > 43) root -= 12;
    while (root < 31) root += 12;
    // Measures the fifth in the key, four degrees above the root, then rebuilds it on the folded
    // root: 7 semitones over 36 gives 43. Adding 12 before the remainder keeps the interval from
    // turning negative if the upper degree comes out lower.
    const int fifth = root + (key_.midi(plan.root + 4) - key_.midi(plan.root) + 12) % 12;
    const char* line = plan.energy == 3 ? "R---------------" : bassLineFor(palette_.groove);
    for (int s = 0; s < 16; ++s) {
        const char c = line[s];
        if (c == '-' || c == '.') continue;
        int len = 1;
        while (s + len < 16 && line[s + len] == '-') ++len;
        const int note = c == 'O' ? root + 12 : (c == 'F' ? fifth : root);
        // Notes stop at 92% of their length, which leaves a small gap before the next. Holds are
        // counted up to step 15 at most, so no note ties into the following bar.
        score.add(bassChannel, note, humanise(s % 4 == 0 ? 108 : 92), t0 + s * step_, len * step_ * 0.92);
    }
}

void Arranger::chords(Score& score, double t0, const BarPlan& plan) {
    const std::vector<int> triad = key_.triad(plan.root, 53);
    const double bar = 16 * step_;
    for (int note : triad) score.add(padChannel, note, humanise(plan.energy >= 2 ? 80 : 68), t0, bar * 0.98);
    if (plan.energy == 3) {
        for (int note : triad) score.add(stabChannel, note + 12, humanise(95), t0, bar);
        return;
    }
    // Chord stabs push the chorus; the verses get a lighter version that leaves room for the singer.
    const bool full = plan.energy >= 2 || palette_.groove == Groove::Chip;
    // The Chip groove gets the full rhythm in its verses too. Steps 0, 3, 6, 10 and 13 sound in
    // the full version, and 0, 8 and 14 in the light one.
    const char* rhythm = full ? stabRhythm : verseStabRhythm;
    if (plan.energy >= 1) {
        for (int s = 0; s < 16; ++s)
            if (rhythm[s] == 'x')
                for (int note : triad)
                    score.add(stabChannel, note + 12, humanise(full ? 80 : 66), t0 + s * step_, step_ * 1.6);
    }
    if (plan.energy >= 2 || (plan.energy == 1 && palette_.arpInVerse)) {
        // Broken chord in sixteenths over two octaves, up and back down.
        static const int order[8] = {0, 1, 2, 3, 4, 5, 4, 3};
        for (int s = 0; s < 16; ++s) {
            const int k = order[s % 8];
            // k counts chord notes upwards through the octaves, so k = 4 is the second note two
            // octaves up: 57 becomes 81. This relies on the triad having three notes.
            const int note = triad[k % 3] + 12 * (1 + k / 3);
            score.add(arpChannel, note, humanise(s % 4 == 0 ? 80 : 62), t0 + s * step_, step_ * 0.8);
        }
    }
}

// Accents follow the melody's own steps, not the song's, so startStep should be a multiple of 4
// for them to land on the beat. The melody may run over several bars.
void Arranger::addHook(Score& score, int startStep, const std::vector<MelodyNote>& melody, int octaves) {
    for (const MelodyNote& n : melody)
        score.add(hookChannel, key_.midi(n.degree) + 12 * octaves, humanise(n.step % 4 == 0 ? 100 : 86),
                  (startStep + n.step) * step_, n.length * step_ * 0.9);
}

}  // namespace assetgen
