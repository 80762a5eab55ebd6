/*
 * Checks the ranking text in its parts, a combo label from the hit counters and a letter from the
 * accuracy, and then joined.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/Ranking.h"

namespace {

using Counts = Ranking::Counts;

TEST(RankingTest, ComboLabelFromTheCounters) {
    struct Case {
        Counts counts;
        const char* label;
    };
    // Misses decide first: 1 to 9 give "(SDCB)", 10 or more "(Clear)". Without misses the worst
    // hit counts, so one "good" turns "(MFC)" into "(GFC)" and one "bad" or "shit" into "(FC)". No
    // hits at all still read "(MFC)".
    const std::vector<Case> cases = {
        {{.sicks = 50}, "(MFC)"},
        {{}, "(MFC)"},
        {{.sicks = 50, .goods = 1}, "(GFC)"},
        {{.sicks = 50, .goods = 3, .bads = 1}, "(FC)"},
        {{.sicks = 50, .shits = 1, .misses = 0}, "(FC)"},
        // A "shit" hit counts as a miss as well.
        {{.shits = 1, .misses = 1}, "(SDCB)"},
        {{.sicks = 50, .misses = 9}, "(SDCB)"},
        {{.sicks = 50, .misses = 10}, "(Clear)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ranking::comboLabel(c.counts), c.label)
            << c.counts.sicks << "/" << c.counts.goods << "/" << c.counts.bads << "/" << c.counts.shits << " misses "
            << c.counts.misses;
    }
}

TEST(RankingTest, AccuracyLetterAtEveryBound) {
    struct Case {
        double accuracy;
        const char* letter;
    };
    // Bounds are inclusive: 93 is " AA" but 92.9 only " A:". The leading space belongs to the
    // letter, so that text() can append it to the label directly.
    const std::vector<Case> cases = {
        {100, " AAAAA"},  {99.9935, " AAAAA"}, {99.99, " AAAA:"}, {99.98, " AAAA:"}, {99.975, " AAAA."},
        {99.96, " AAAA"}, {99.95, " AAA:"},    {99.85, " AAA."},  {99.75, " AAA"},   {99.5, " AA:"},
        {97, " AA."},     {96.4999, " AA"},    {93, " AA"},       {92.9, " A:"},     {85, " A."},
        {84.99, " A"},    {79.9, " B"},        {70, " B"},        {60, " C"},        {59.999, " D"},
        {0.5, " D"},
    };
    for (const Case& c : cases) EXPECT_EQ(Ranking::accuracyLetter(c.accuracy), c.letter) << c.accuracy;
}

TEST(RankingTest, TextJoinsLabelAndLetterOrIsNotAvailableAtZero) {
    EXPECT_EQ(Ranking::text({.sicks = 10}, 100), "(MFC) AAAAA");
    EXPECT_EQ(Ranking::text({.sicks = 10, .misses = 2}, 97), "(SDCB) AA.");
    EXPECT_EQ(Ranking::text({.misses = 12}, 3), "(Clear) D");
    // Zero accuracy wins over the counters, with or without misses.
    EXPECT_EQ(Ranking::text({}, 0), "N/A");
    EXPECT_EQ(Ranking::text({.misses = 3}, 0), "N/A");
}

} // namespace
