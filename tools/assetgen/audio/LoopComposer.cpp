/*
 * Composes a loop by writing four related phrases over one progression, then laying band and lead
 * melody into the score for two identical-length passes. One seeded generator feeds the rhythm,
 * the phrases and the band in turn, so adding or moving a draw changes everything drawn after it.
 */
#include "LoopComposer.h"

#include <algorithm>
#include <cmath>

#include "Arranger.h"
#include "MelodyWriter.h"

namespace assetgen {

LoopScore composeLoop(const LoopStyle& style, int sampleRate) {
    const double step = 15.0 / style.bpm;
    Rng rng(style.seed);
    const MelodyWriter writer(style.density);
    const Progression& progression = progressionFor(style.key.minor, style.progression);
    const std::vector<int> roots(progression.begin(), progression.end());
    const std::vector<RhythmCell> cells = writer.rhythm(4, rng);
    const std::vector<MelodyNote> call = writer.write(roots, cells, 3, Cadence::Open, rng);
    // A braced list is evaluated left to right, which fixes the order of the random draws. The
    // answers reuse the opening one or two bars of the call.
    const std::vector<std::vector<MelodyNote>> phrases = {
        call,
        writer.write(roots, cells, 3, Cadence::Open, rng, call, 1),
        writer.write(roots, cells, 5, Cadence::Open, rng, call, 1),
        writer.write(roots, cells, 3, Cadence::Home, rng, call, 2),
    };

    LoopScore loop;
    Arranger band(style.palette, Key{style.key.tonic - 12, style.key.minor}, step, rng.fork(7));
    band.addInstruments(loop.score);
    // Bars are laid in fours, while the pass offset and loopFrames use style.bars, so bars must be
    // a multiple of four.
    const int phraseCount = style.bars / 4;
    for (int pass = 0; pass < 2; ++pass) {
        for (int p = 0; p < phraseCount; ++p) {
            const int firstBar = pass * style.bars + p * 4;
            // The middle phrases lift; the loop starts and ends a little calmer.
            const int energy = (p == 0 || p == phraseCount - 1) && phraseCount > 1 ? 1 : 2;
            for (int i = 0; i < 4; ++i)
                band.addBar(loop.score, firstBar + i, {roots[i], energy, p == phraseCount - 1 && i == 3, p == 0 && i == 0});
            band.addHook(loop.score, firstBar * 16, phrases[p % phrases.size()], 0);
        }
    }
    // Drum notes are removed after composing, so the other parts come out the same with or without
    // drums.
    if (!style.drums) {
        auto& notes = loop.score.notes;
        notes.erase(std::remove_if(notes.begin(), notes.end(),
                                   [](const ScoreNote& n) { return n.channel == Arranger::drumChannel; }),
                    notes.end());
    }
    // 16 bars at 100 BPM are 256 steps of 0.15 s, or 38.4 s: 1693440 frames at 44100 Hz.
    loop.loopFrames = static_cast<std::size_t>(std::llround(style.bars * 16 * step * sampleRate));
    return loop;
}

}  // namespace assetgen
