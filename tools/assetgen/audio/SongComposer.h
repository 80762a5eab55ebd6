#pragma once

#include <map>
#include <vector>

#include "Arranger.h"
#include "Composition.h"
#include "MelodyWriter.h"
#include "Style.h"

namespace assetgen {

// Composes a whole song from its style: an intro that plays the chorus hook, rounds in which the
// opponent sings a phrase and the player answers it, and an outro that closes on the tonic.
class SongComposer {
public:
    explicit SongComposer(const SongStyle& style);
    Composition compose();

private:
    enum class Passage { Verse, Chorus, SecondVerse };

    // The four phrases of a round: opponent call, player answer, opponent call again, player close.
    struct Round {
        std::vector<std::vector<int>> roots;  // chord roots per phrase, one per bar
        std::vector<std::vector<MelodyNote>> phrases;
    };

    const Round& round(Passage passage);
    std::vector<Passage> roundPassages() const;
    // Each adds its bars from `bar` on and returns the bar after them.
    int addIntro(Composition& song, Arranger& band, int bar);
    int addRound(Composition& song, Arranger& band, Passage passage, int bar);
    int addOutro(Composition& song, Arranger& band, int bar);
    std::vector<std::vector<int>> phraseRoots(const Progression& progression) const;
    void addSung(Composition& song, Singer singer, int startStep, const std::vector<MelodyNote>& phrase) const;
    void addVoiceInstruments(Composition& song) const;

    SongStyle style_;
    int phraseBars_;
    std::map<Passage, Round> rounds_;
};

}  // namespace assetgen
