#pragma once

#include <nlohmann/json.hpp>

#include <vector>

#include "Composition.h"
#include "Style.h"

namespace assetgen {

enum class Difficulty { Easy, Normal, Hard };

// Turns a composition into the game's chart files: every chart note sits on a note its singer
// sings, holds become sustains, and the difficulties thin the melody out to quarters (easy) or
// eighths (normal) while hard keeps every syllable and adds jumps on held downbeats.
class ChartMaker {
public:
    ChartMaker(const SongStyle& style, const Composition& song);

    nlohmann::json chart(Difficulty difficulty) const;
    // Every sung note with its singer and its start and end in ms, for checking charts against it.
    nlohmann::json sheet() const;

    static const char* fileSuffix(Difficulty difficulty);

private:
    struct Pick {
        int step;
        int lane;  // direction 0..3
        double sustainMs;
        Singer singer;
    };

    std::vector<Pick> picks(Difficulty difficulty, Singer singer) const;

    const SongStyle& style_;
    const Composition& song_;
};

}  // namespace assetgen
