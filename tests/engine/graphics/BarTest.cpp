/*
 * Drives a progress bar by value, by a source function and by range, and reads back its whole
 * percentage and filled length in pixels.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Bar.h"
#include "engine/core/Trace.h"

namespace flx {
namespace {

TEST(Bar, PercentIsWholeAndTheValueClamped) {
    Bar bar(0, 0, FillDirection::RIGHT_TO_LEFT, 100, 10, {}, 0, 2);
    const struct {
        // Percentages are cut, not rounded: 1.999 of 2 is 99.95 and gives 99, 0.03 is 1.5 and
        // gives 1.
        double value;
        int percent;
    } cases[] = {{1, 50}, {1.999, 99}, {0.0149, 0}, {0.03, 1}, {5, 100}, {-1, 0}};
    for (const auto& c : cases) {
        bar.setValue(c.value);
        EXPECT_EQ(bar.percent(), c.percent) << c.value;
    }
    bar.setValue(7);
    EXPECT_EQ(bar.value(), 2);
}

TEST(Bar, ReadsItsSourceOnlyInItsOwnUpdate) {
    double health = 1;
    Bar bar(0, 0, FillDirection::RIGHT_TO_LEFT, 100, 10, [&] { return health; }, 0, 2);
    bar.update(1.0 / 120);
    EXPECT_EQ(bar.percent(), 50);
    health = 1.5;
    EXPECT_EQ(bar.percent(), 50) << "lags until the bar updates";
    bar.update(1.0 / 120);
    EXPECT_EQ(bar.percent(), 75);
}

TEST(Bar, FillIsQuantisedToDivisionsAndRangeMustGrow) {
    Bar bar(0, 0, FillDirection::LEFT_TO_RIGHT, 200, 8, {}, 0, 90000);
    bar.setValue(45000);
    EXPECT_EQ(bar.filledLength(), 100);
    bar.numDivisions = 4;
    bar.setValue(44000);  // 0.489 of 4 steps: one step of 50 px
    EXPECT_EQ(bar.filledLength(), 50);

    std::vector<std::string> lines;
    // The sink writes to a local vector, so it is taken off again right after the one call it
    // listens to.
    setTraceSink([&](const std::string& line) { lines.push_back(line); });
    bar.setRange(0, -1000);  // a song shorter than a second
    setTraceSink({});
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(bar.max(), 90000) << "the old range stays";
    // The bar still holds 44000 here, far above the new maximum.
    bar.setRange(0, 1000);
    EXPECT_EQ(bar.value(), 1000) << "value clamped into the new range";
}

} // namespace
} // namespace flx
