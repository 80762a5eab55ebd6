/*
 * Builds a Composition bar by bar from a SongStyle: sung notes, two vocal scores and a band score.
 * compose() passes a bar counter through intro, rounds and outro, each returning the bar where the
 * next part starts. Positions count in steps, 16 to a bar, which addSung turns into seconds.
 * round() caches melodies and chord roots per passage, so the hook in the intro and outro is the
 * tune sung in the choruses. Each band bar needs one matching sectionSinger entry.
 */
#include "SongComposer.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr int opponentVoiceChannel = 0, opponentLeadChannel = 1, playerVoiceChannel = 2, playerLeadChannel = 3;
constexpr int opponentHarmonyChannel = 0, playerHarmonyChannel = 1;
constexpr int introBars = 4, outroBars = 4, closingBars = 1;

// Folds a move between chord roots into -3 to 3 degrees by dropping octaves of 7, so an echo takes
// the nearest position: 5 becomes -2 and -4 becomes 3. The remainder keeps its sign in C++, hence
// two checks.
int wrapShift(int shift) {
    shift %= 7;
    if (shift > 3) shift -= 7;
    if (shift < -3) shift += 7;
    return shift;
}

std::vector<MelodyNote> transposed(std::vector<MelodyNote> notes, int degrees) {
    for (MelodyNote& n : notes) n.degree += degrees;
    return notes;
}

}  // namespace

// Slower songs get shorter phrases: two bars last 4.8 s at 100 bpm, four bars last 8 s at 120.
SongComposer::SongComposer(const SongStyle& style) : style_(style), phraseBars_(style.bpm < 120 ? 2 : 4) {}

std::vector<std::vector<int>> SongComposer::phraseRoots(const Progression& progression) const {
    // Four-bar phrases run through the whole progression; two-bar phrases take half each, so the
    // answer sits on different chords than the call.
    std::vector<std::vector<int>> roots;
    for (int phrase = 0; phrase < 4; ++phrase) {
        std::vector<int> bars;
        // With two-bar phrases, phrases 0 and 2 take bars 0 and 1, phrases 1 and 3 take bars 2 and
        // 3. With four-bar phrases all four get the same roots. The progression must not be empty,
        // because of the modulo.
        for (int bar = 0; bar < phraseBars_; ++bar)
            bars.push_back(progression[(phraseBars_ == 4 ? bar : (phrase % 2) * 2 + bar) % progression.size()]);
        roots.push_back(bars);
    }
    return roots;
}

const SongComposer::Round& SongComposer::round(Passage passage) {
    if (auto found = rounds_.find(passage); found != rounds_.end()) return found->second;

    // The generator starts afresh from the seed and the passage number, so a melody does not
    // depend on which passages were composed before it.
    Rng rng = Rng(style_.seed).fork(static_cast<std::uint64_t>(passage) + 1);
    const unsigned progressionIndex = passage == Passage::Chorus        ? style_.chorusProgression
                                      : passage == Passage::SecondVerse ? style_.verseProgression + 2
                                                                  : style_.verseProgression;
    const int centre = passage == Passage::Chorus ? 4 : 2;
    const MelodyWriter writer(style_.density);

    Round r;
    r.roots = phraseRoots(progressionFor(style_.key.minor, progressionIndex));
    const std::vector<RhythmCell> cells = writer.rhythm(phraseBars_, rng);
    const std::vector<MelodyNote> call = writer.write(r.roots[0], cells, centre, Cadence::Open, rng);
    // The answers echo the call's first bar, moved onto their own chord, then go their own way.
    const int shift = wrapShift(r.roots[1][0] - r.roots[0][0]);
    const std::vector<MelodyNote> echo = transposed(call, shift);
    r.phrases.push_back(call);
    r.phrases.push_back(writer.write(r.roots[1], cells, centre + shift, Cadence::Open, rng, echo, 1));
    // The second call keeps all but the last bar of the first: 1 of 2, or 3 of 4. Only the fourth
    // phrase asks for the Home cadence.
    r.phrases.push_back(writer.write(r.roots[2], cells, centre, Cadence::Open, rng, call, phraseBars_ - 1));
    r.phrases.push_back(writer.write(r.roots[3], cells, centre + shift, Cadence::Home, rng, echo, 1));
    // Map entries stay put when others are added, so the returned reference remains valid.
    return rounds_.emplace(passage, std::move(r)).first->second;
}

void SongComposer::addSung(Composition& song, Singer singer, int startStep, const std::vector<MelodyNote>& phrase) const {
    const bool player = singer == Singer::Player;
    const double step = song.stepSeconds();
    for (const MelodyNote& n : phrase) {
        const int key = style_.key.midi(n.degree);
        song.sung.push_back({singer, startStep + n.step, n.length, key});
        // At 120 bpm a step is 0.125 s, so a one-step note loses 0.031 s and sounds for 0.094 s.
        // The 0.6-step floor matters only for lengths under one step.
        const double start = (startStep + n.step) * step;
        // A short gap before the next syllable keeps repeated notes apart.
        const double length = std::max(step * 0.6, n.length * step - std::min(0.04, step * 0.25));
        const int velocity = n.step % 4 == 0 ? 104 : 92;
        song.voices.add(player ? playerVoiceChannel : opponentVoiceChannel, key, velocity, start, length);
        song.voices.add(player ? playerLeadChannel : opponentLeadChannel, key, velocity - 10, start, length);
        // Notes of three steps or more also get a harmony two scale degrees lower, which keeps it
        // in the key.
        if (n.length >= 3) {
            const int harmony = style_.key.midi(n.degree - 2);
            song.secVoices.add(player ? playerHarmonyChannel : opponentHarmonyChannel, harmony, 84, start, length);
        }
    }
}

// Pan puts the opponent left of centre (64) and the player right of it. The last two numbers are
// envelope offsets in timecents: -1200 halves a time, -2400 quarters it.
void SongComposer::addVoiceInstruments(Composition& song) const {
    const Voicing& v = style_.voicing;
    song.voices.instruments = {
        {opponentVoiceChannel, v.opponentVoice, 120, 44, 25, 10, -1200, -2400},
        {opponentLeadChannel, v.opponentLead, 76, 44, 25, 10, 0, -2400},
        {playerVoiceChannel, v.playerVoice, 120, 84, 25, 10, -1200, -2400},
        {playerLeadChannel, v.playerLead, 76, 84, 25, 10, 0, -2400},
    };
    song.secVoices.instruments = {
        {opponentHarmonyChannel, v.harmony, 100, 40, 60, 30, 0, -1200},
        {playerHarmonyChannel, v.harmony, 100, 88, 60, 30, 0, -1200},
    };
}

// Fits whole rounds into the aimed length after taking off the fixed bars. 80 s at 120 bpm is 40
// bars; less 9 leaves 31, and 31 / 16 rounds to 2.
std::vector<SongComposer::Passage> SongComposer::roundPassages() const {
    const double targetBars = style_.seconds * style_.bpm / 240.0;
    const int roundBars = 4 * phraseBars_;
    const int count =
        std::clamp(static_cast<int>(std::lround((targetBars - introBars - outroBars - closingBars) / roundBars)), 2, 4);
    // Cutting the list below to three would end on SecondVerse, so this case repeats the chorus to
    // end on one like the others.
    if (count == 3) return {Passage::Verse, Passage::Chorus, Passage::Chorus};
    std::vector<Passage> passages = {Passage::Verse, Passage::Chorus, Passage::SecondVerse, Passage::Chorus};
    passages.resize(count);
    return passages;
}

int SongComposer::addIntro(Composition& song, Arranger& band, int bar) {
    // The chorus hook on a lead instrument over a groove that builds up.
    const Round& chorus = round(Passage::Chorus);
    for (int i = 0; i < introBars; ++i) {
        const int root = chorus.roots[(i / phraseBars_) % 2][i % phraseBars_];
        band.addBar(song.inst, bar + i, {root, i < 2 ? 0 : 1, i == introBars - 1, false});
        song.sectionSinger.push_back(Singer::Opponent);
    }
    for (int p = 0; p * phraseBars_ < introBars; ++p)
        band.addHook(song.inst, (bar + p * phraseBars_) * 16, chorus.phrases[p % 2], 1);
    return bar + introBars;
}

int SongComposer::addRound(Composition& song, Arranger& band, Passage passage, int bar) {
    // The opponent calls, the player answers, twice.
    const Round& sung = round(passage);
    const int energy = passage == Passage::Chorus ? 2 : 1;
    for (int phrase = 0; phrase < 4; ++phrase) {
        const Singer singer = phrase % 2 == 0 ? Singer::Opponent : Singer::Player;
        const int start = bar + phrase * phraseBars_;
        addSung(song, singer, start * 16, sung.phrases[phrase]);
        for (int i = 0; i < phraseBars_; ++i) {
            const bool lastOfRound = phrase == 3 && i == phraseBars_ - 1;
            band.addBar(song.inst, start + i, {sung.roots[phrase][i], energy, lastOfRound, phrase == 0 && i == 0});
            song.sectionSinger.push_back(singer);
        }
    }
    return bar + 4 * phraseBars_;
}

int SongComposer::addOutro(Composition& song, Arranger& band, int bar) {
    // The hook's closing phrases, then the last chord.
    const Round& chorus = round(Passage::Chorus);
    for (int i = 0; i < outroBars; ++i) {
        // Two-bar phrases close with 2 and then 3. With four-bar phrases this picks 2 while the
        // hook below is 3, the one with the Home cadence; their roots are equal, so chords and
        // tune agree.
        const int phrase = 2 + (i / phraseBars_) % 2;
        band.addBar(song.inst, bar + i, {chorus.roots[phrase][i % phraseBars_], 2, false, i == 0});
        song.sectionSinger.push_back(Singer::Opponent);
    }
    for (int p = 0; p * phraseBars_ < outroBars; ++p)
        band.addHook(song.inst, (bar + p * phraseBars_) * 16, chorus.phrases[phraseBars_ == 4 ? 3 : 2 + p % 2], 1);
    bar += outroBars;
    band.addBar(song.inst, bar, {0, 3, false, true});
    song.sectionSinger.push_back(Singer::Opponent);
    return bar + closingBars;
}

Composition SongComposer::compose() {
    Composition song;
    song.bpm = style_.bpm;
    addVoiceInstruments(song);
    // The band plays an octave below the singers.
    Arranger band(style_.palette, Key{style_.key.tonic - 12, style_.key.minor}, song.stepSeconds(),
                  Rng(style_.seed ^ 0xA11A11ull).fork(style_.bpm));
    band.addInstruments(song.inst);
    int bar = addIntro(song, band, 0);
    for (Passage passage : roundPassages()) bar = addRound(song, band, passage, bar);
    bar = addOutro(song, band, bar);
    // Two 16-bar rounds give 4 + 32 + 4 + 1 = 41 bars, so 664 steps.
    song.totalSteps = bar * 16 + 8;  // half a bar more lets the last chord ring out
    return song;
}

}  // namespace assetgen
