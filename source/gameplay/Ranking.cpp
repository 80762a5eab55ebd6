/*
 * Builds the rank text by joining a combo label from the counters with a letter looked up in a
 * table of lower bounds.
 */
#include "gameplay/Ranking.h"

#include <array>
#include <utility>

std::string Ranking::text(const Counts& counts, double accuracy) {
    if (accuracy == 0) return "N/A";
    return comboLabel(counts) + accuracyLetter(accuracy);
}

std::string Ranking::comboLabel(const Counts& counts) {
    if (counts.misses >= 10) return "(Clear)";
    if (counts.misses >= 1) return "(SDCB)";
    // There are no misses from here on, so only goods, bads and shits tell the labels apart.
    if (counts.bads == 0 && counts.shits == 0 && counts.goods == 0) return "(MFC)";
    if (counts.bads == 0 && counts.shits == 0 && counts.goods >= 1) return "(GFC)";
    return "(FC)";
}

std::string Ranking::accuracyLetter(double accuracy) {
    // The first row whose lower bound the accuracy reaches.
    static constexpr std::array<std::pair<double, const char*>, 15> kLetters{{
        {99.9935, " AAAAA"},
        {99.98, " AAAA:"},
        {99.97, " AAAA."},
        {99.955, " AAAA"},
        {99.9, " AAA:"},
        {99.8, " AAA."},
        {99.7, " AAA"},
        {99, " AA:"},
        {96.5, " AA."},
        {93, " AA"},
        {90, " A:"},
        {85, " A."},
        {80, " A"},
        {70, " B"},
        {60, " C"},
    }};
    // Rows must stay in descending order: 99.5 fails 99.7 and stops at 99, giving " AA:".
    for (const auto& [lowest, letter] : kLetters) {
        if (accuracy >= lowest) return letter;
    }
    return " D";
}
