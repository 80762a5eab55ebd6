/*
 * Pins down the numeric helpers: conversion and rounding with saturation at the int32 limits,
 * remainder, number to text, and list access by index. The inputs are mostly those where plain C++
 * is undefined or gives another answer, such as NaN, infinities, huge values and indexes outside a
 * list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Numbers.h"

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();

TEST(Numbers, TruncIntGoesTowardZeroAndSaturates) {
    // -20.0 / 16 is -1.25 and must give -1, where rounding down would give -2. 2147483646.5 lies
    // just below the limit and loses its fraction without saturating.
    const std::pair<double, std::int32_t> cases[] = {
        {2.9, 2},  {-2.9, -2}, {-20.0 / 16, -1}, {0.0, 0},          {nan, 0},
        {inf, int32Max}, {-inf, int32Min}, {1e12, int32Max}, {-1e12, int32Min}, {2147483646.5, 2147483646},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(flx::truncInt(value), expected) << value;
}

TEST(Numbers, RoundingHelpers) {
    EXPECT_EQ(flx::roundHalfUp(2.5), 3);
    // A tie goes up, toward positive infinity, so -2.5 gives -2; -2.6 is past the tie and gives
    // -3.
    EXPECT_EQ(flx::roundHalfUp(-2.5), -2);
    EXPECT_EQ(flx::roundHalfUp(-2.6), -3);
    EXPECT_EQ(flx::roundHalfUp(nan), 0);
    EXPECT_DOUBLE_EQ(flx::roundDecimal(1.25, 1), 1.3);
    EXPECT_DOUBLE_EQ(flx::roundDecimal(2.345, 2), 2.35);
    EXPECT_DOUBLE_EQ(flx::roundDecimal(7.6, 0), 8);
    // The value is rounded, not cut: 9345.6 hundredths become 9346. In the next case -0.5
    // hundredths is a tie and goes up to 0.
    EXPECT_DOUBLE_EQ(flx::truncateFloat(93.456, 2), 93.46);
    EXPECT_DOUBLE_EQ(flx::truncateFloat(-0.005, 2), 0);
    // Beyond the int32 range the value saturates instead of wrapping.
    EXPECT_DOUBLE_EQ(flx::truncateFloat(1e9, 2), int32Max / 100.0);
}

TEST(Numbers, IntModKeepsTheDividendsSignAndRefusesZero) {
    EXPECT_EQ(flx::intMod(7, 3), 1);
    EXPECT_EQ(flx::intMod(-7, 3), -1);
    // The quotient 2147483648 does not fit an int32, which makes the plain % operator undefined
    // for this pair.
    EXPECT_EQ(flx::intMod(int32Min, -1), 0);
    try {
        flx::intMod(5, 0);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Mod by 0 Error.");
    }
}

TEST(Numbers, ToTextIsTheShortestDecimalForm) {
    // A third stops after 15 significant digits.
    const std::pair<double, const char*> cases[] = {
        {120, "120"},     {12.5, "12.5"}, {3, "3"},           {0.1, "0.1"},
        {-0.25, "-0.25"}, {1e20, "1e+20"}, {1.0 / 3, "0.333333333333333"},
        {nan, "NaN"},     {inf, "Infinity"}, {-inf, "-Infinity"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(flx::toText(value), expected);
}

TEST(Numbers, IndexingOutsideTheListGivesTheMissingValue) {
    const std::vector<int> weeks{7, 8, 9};
    EXPECT_EQ(flx::itemAt(weeks, 2), 9);
    EXPECT_EQ(flx::itemAt(weeks, 3), 0);
    EXPECT_EQ(flx::itemAt(weeks, -1), 0);
    // The third argument replaces the default result, a value-initialized element.
    EXPECT_EQ(flx::itemAt(weeks, 5, -1), -1);
    EXPECT_EQ(flx::itemAt(std::vector<std::string>{}, 0), "");

    std::vector<int> lanes{1, 2};
    // findAt() points into the list itself, so a write through it changes the element; outside the
    // list it gives null.
    ASSERT_NE(flx::findAt(lanes, 1), nullptr);
    *flx::findAt(lanes, 1) = 5;
    EXPECT_EQ(lanes[1], 5);
    EXPECT_EQ(flx::findAt(lanes, -1), nullptr);
    EXPECT_EQ(flx::findAt(lanes, 2), nullptr);
}

} // namespace
