/*
 * Checks the scoring curve that turns a timing error in milliseconds into points, the error
 * function approximation, and the note counts taken from a chart. The curve tests share one helper
 * that computes where the curve changes shape for a time scale, so the bounds are tested on both
 * sides. The chart test runs the same small chart through the explicit overloads and through
 * PlayState::SONG.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "gameplay/EtternaFunctions.h"
#include "gameplay/PlayState.h"

namespace {

using nlohmann::json;

// The curve's knees for a time scale.
struct Knees {
    double ridic, zero, maxBoo;
};
// For a scale of 1.7 this gives full points up to 8.5 ms, zero points near 96.8 ms and the lowest
// value from 306 ms on. The middle knee grows with the power 0.75, not in proportion to the scale.
Knees kneesOf(double ts) { return {5 * ts, 65 * std::pow(ts, 0.75), 180 * ts}; }

TEST(EtternaFunctionsTest, ErfIsOddAndMatchesTheLibraryClosely) {
    for (double x : {0.01, 0.3, 0.9, 1.5, 3.0, 7.0}) {
        EXPECT_DOUBLE_EQ(EtternaFunctions::erf(-x), -EtternaFunctions::erf(x)) << x;
        EXPECT_NEAR(EtternaFunctions::erf(x), std::erf(x), 2e-7) << x;
    }
    // The approximation is not exact at 0.
    EXPECT_GT(EtternaFunctions::erf(0), 0);
    // This residue is why 0 is missing from the loop above: erf(-0) could not equal -erf(0).
    EXPECT_LT(EtternaFunctions::erf(0), 1e-8);
}

TEST(EtternaFunctionsTest, FullPointsUpToTheRidiculousBound) {
    EXPECT_EQ(EtternaFunctions::wife3(0, 1.7), 1);
    // The bound is inclusive: 5 * 1.7 = 8.5 ms still earns exactly 1.
    EXPECT_EQ(EtternaFunctions::wife3(8.5, 1.7), 1);
    EXPECT_LT(EtternaFunctions::wife3(8.6, 1.7), 1);
    EXPECT_GT(EtternaFunctions::wife3(8.6, 1.7), 0.99);
    EXPECT_EQ(EtternaFunctions::wife3(5, 1), 1);
    EXPECT_LT(EtternaFunctions::wife3(5.1, 1), 1);
}

TEST(EtternaFunctionsTest, CurveCrossesZeroAndFallsToTheMissWeight) {
    for (double ts : {1.0, 1.7}) {
        const Knees k = kneesOf(ts);
        const double atZero = EtternaFunctions::wife3(k.zero, ts);
        EXPECT_GT(atZero, 0) << ts;
        // The knee itself gives a tiny positive value, so it is bounded here and not compared with
        // 0.
        EXPECT_LT(atZero, 1e-8) << ts;
        EXPECT_LT(EtternaFunctions::wife3(k.zero + 0.01, ts), 0) << ts;
        EXPECT_DOUBLE_EQ(EtternaFunctions::wife3(k.maxBoo, ts), -5.5) << ts;
        EXPECT_EQ(EtternaFunctions::wife3(k.maxBoo + 1, ts), -5.5) << ts;
        EXPECT_EQ(EtternaFunctions::wife3(1e9, ts), -5.5) << ts;
        // Halfway down the linear part.
        EXPECT_NEAR(EtternaFunctions::wife3((k.zero + k.maxBoo) / 2, ts), -2.75, 1e-9) << ts;
    }
}

TEST(EtternaFunctionsTest, PointsOfTypicalHits) {
    struct Case {
        double ms, ts, points, tolerance;
    };
    // The late hits lie on the straight part. At scale 1.7, 166.7 ms is 69.9 ms past the zero
    // point on a stretch of 209.2 ms, and -5.5 * 69.9 / 209.2 is about -1.84.
    const std::vector<Case> cases = {
        {50, 1.7, 0.95, 0.01},
        {1000.0 / 6, 1.7, -1.84, 0.01}, // the late end of the hit window
        {30, 1, 0.97, 0.01},
        {1000.0 / 6, 1, -4.86, 0.01},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EtternaFunctions::wife3(c.ms, c.ts), c.points, c.tolerance) << c.ms << " ms at " << c.ts;
    }
    // Points never rise as the error grows.
    double last = 2;
    // Starting above the maximum of 1 lets the first comparison pass. The range runs beyond 306
    // ms, so the flat end is covered too, where equal values are allowed.
    for (double ms = 0; ms < 400; ms += 0.5) {
        const double points = EtternaFunctions::wife3(ms, 1.7);
        EXPECT_LE(points, last) << ms;
        last = points;
    }
}

TEST(EtternaFunctionsTest, ChartStatisticsSplitEntriesByLane) {
    // Mixes normal entries with a negative lane, an entry without a lane, a string in place of an
    // entry and a section without notes.
    const json song = {{"notes",
                        {{{"sectionNotes", {{0, 0, 0}, {100, 1, 0}, {200, 5, 0}}}},
                         {{"sectionNotes", {{300, -1, 0}, {400}, "junk"}}},
                         {{"mustHitSection", true}}}}};
    std::vector<std::string> traces;
    flx::setTraceSink([&](const std::string& line) { traces.push_back(line); });
    EXPECT_EQ(EtternaFunctions::getNotes(song), 4); // lanes 0, -1 and the two without a lane
    EXPECT_TRUE(traces.empty());
    // The lane alone decides: lanes 1 and 5 are counted here although their third value is 0.
    EXPECT_EQ(EtternaFunctions::getHolds(song), 2);
    EXPECT_EQ(traces.size(), 3u + 6u); // every section and every entry
    // The sink holds a reference to the local vector, so it has to be removed before the test
    // returns.
    flx::setTraceSink({});
    EXPECT_EQ(EtternaFunctions::getMapMaxScore(song), 4 * 350);
    EXPECT_EQ(EtternaFunctions::getNotes(json::object()), 0);
    // The play state's chart, or none.
    PlayState::SONG = std::make_shared<json>(song);
    EXPECT_EQ(EtternaFunctions::getMapMaxScore(), 4 * 350);
    PlayState::SONG = nullptr;
    EXPECT_EQ(EtternaFunctions::getNotes(), 0);
    // A JSON value that is not an object counts as an empty chart.
    EXPECT_EQ(EtternaFunctions::getHolds(json("not a chart")), 0);
}

} // namespace
