#pragma once

#include <string>

// The rank text of a run: a combo label from the judgement counters and a letter from the
// accuracy, e.g. "(MFC) AAAAA", "(SDCB) AA.", "(Clear) D", or "N/A" while the accuracy is 0.
class Ranking {
public:
    struct Counts {
        int sicks = 0;
        int goods = 0;
        int bads = 0;
        int shits = 0;
        // Misses include "shit" hits.
        int misses = 0;
    };

    Ranking() = delete;

    static std::string text(const Counts& counts, double accuracy);
    // "(MFC)", "(GFC)", "(FC)", "(SDCB)" for 1 to 9 misses, "(Clear)" from 10.
    static std::string comboLabel(const Counts& counts);
    // " AAAAA" (from 99.9935 %) down to " D" (below 60 %), with its leading blank.
    static std::string accuracyLetter(double accuracy);
};
